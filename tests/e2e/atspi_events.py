#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the AT-SPI events of the desktop, one a line:
TYPE<TAB>DETAIL1<TAB>ROLE<TAB>NAME."""

import sys

import pyatspi


def on_event(event):
    try:
        role = event.source.getRoleName()
        name = event.source.name
    except Exception:  # the source may be gone already
        role, name = "?", "?"
    sys.stdout.write(f"{event.type}\t{event.detail1}\t{role}\t{name}\n")
    sys.stdout.flush()


pyatspi.Registry.registerEventListener(on_event, "object:", "window:")
sys.stdout.write("ready\n")
sys.stdout.flush()
pyatspi.Registry.start()
