#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt Test program on a private desktop (desktop.py: Xvfb, openbox,
the session and accessibility buses) with Qt's accessibility bridge on, as
a screen reader finds a program: so that what Qt hands screen readers is
there to test, which it never is on Qt's offscreen platform.

    on_desktop.py [--two-screens] PROGRAM [ARGUMENTS...]

With --two-screens, on two screens side by side (desktop.TwoScreens); where
this machine cannot make them, it says why and exits 77, which CTest counts
as a skip.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, TwoScreens  # noqa: E402
from processes import install_signal_handlers  # noqa: E402

argv = sys.argv[1:]
kind = Desktop
if argv[:1] == ["--two-screens"]:
    argv = argv[1:]
    kind = TwoScreens
    if TwoScreens.missing():
        print(f"skipped: two screens: {TwoScreens.missing()}")
        sys.exit(77)
if not argv:
    sys.exit(__doc__.strip().splitlines()[2].strip())
install_signal_handlers()
with kind() as desk:
    env = dict(desk.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    sys.exit(subprocess.run(argv, env=env).returncode)
