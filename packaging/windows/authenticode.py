# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Authenticode signatures with Debian's osslsigncode, for make-zip and
make-installers: SHA-256, the program's name, and the signing time given
(the release's), so that the same file signed twice gives the same bytes.
No time-stamping server is asked: none is reachable from a build, and a
school's technician can add one's counter-signature later."""

import os
import subprocess


def command(certificate, key, stamp, source, target):
    return ["osslsigncode", "sign", "-certs", certificate, "-key", key, "-h", "sha256",
            "-n", "Numerillo", "-time", str(stamp), "-in", source, "-out", target]


def sign(path, certificate, key, stamp):
    """Signs the file in place."""
    signed = path + ".signed"
    subprocess.run(command(certificate, key, stamp, path, signed), check=True,
                   capture_output=True)
    os.replace(signed, path)


def shell_command(certificate, key, stamp):
    """The same, as the command line makensis runs on "%1"."""
    quoted = " ".join(f'"{a}"' if " " in a else a
                      for a in command(certificate, key, stamp, "%1", "%1.signed"))
    return f'{quoted} && mv "%1.signed" "%1"'
