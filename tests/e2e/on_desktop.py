#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt Test program on a private desktop (desktop.py: Xvfb, openbox,
the session and accessibility buses) with Qt's accessibility bridge on, as
a screen reader finds a program: so that what Qt hands screen readers is
there to test, which it never is on Qt's offscreen platform.

    on_desktop.py PROGRAM [ARGUMENTS...]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402
from processes import install_signal_handlers  # noqa: E402

if len(sys.argv) < 2:
    sys.exit(__doc__.strip().splitlines()[-1].strip())
install_signal_handlers()
with Desktop() as desk:
    env = dict(desk.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    sys.exit(subprocess.run(sys.argv[1:], env=env).returncode)
