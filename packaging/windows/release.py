# SPDX-FileCopyrightText: 2027 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a release is, for the Windows packaging: its version, the CMake
project's (the one place it is written; tests/lint/test_scripts.py holds
debian/changelog to it), and its time, for every date the packages carry.
"""

import os
import re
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
