# SPDX-FileCopyrightText: 2027 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a release is, for the Windows packaging: its version, the CMake
project's (the one place it is written; tests/lint/test_scripts.py holds
debian/changelog to it), and its time, for every date the packages carry.
"""

import os
import re
import struct
import subprocess

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def version():
    """The project's version, as CMakeLists.txt's project() gives it."""
    with open(os.path.join(TOP, "CMakeLists.txt")) as f:
        return re.search(r"project\(Numerillo\s+VERSION (\S+)", f.read()).group(1)


def release_time():
    """SOURCE_DATE_EPOCH, else the time of debian/changelog's last entry."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(TOP, "debian", "changelog"),
                               "-S", "Timestamp"], check=True, capture_output=True,
                              text=True).stdout)


def homepage():
    """The project's home, as debian/control gives it."""
    with open(os.path.join(TOP, "debian", "control")) as f:
        return re.search(r"^Homepage:\s*(\S+)", f.read(), re.M).group(1)


def help_link():
    """Where a user asks for help: the project's list of issues, as
    debian/upstream/metadata gives it."""
    with open(os.path.join(TOP, "debian", "upstream", "metadata")) as f:
        return re.search(r"^Bug-Database:\s*(\S+)", f.read(), re.M).group(1)


def file_version(path):
    """A PE file's version, "a.b.c.d", from the fixed part of its version
    resource (VS_FIXEDFILEINFO), as Windows Installer reads it; None for a
    file that has none."""
    with open(path, "rb") as f:
        data = f.read()
    # Its signature, then the structure's version, 1.0.
    found = data.find(struct.pack("<II", 0xFEEF04BD, 0x00010000))
    if found < 0:
        return None
    most, least = struct.unpack_from("<II", data, found + 8)
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
