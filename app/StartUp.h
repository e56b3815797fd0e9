// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Before the application object exists: which of the desktop's display
// servers to run on. Where the session offers X as well as Wayland, X: there
// the full table opens at its fixed place, which Wayland leaves to the
// compositor. A platform the user names (QT_QPA_PLATFORM, or Qt's own
// -platform option) is always obeyed. Returns false, having said so in one
// line on standard error, where there is no desktop at all to open a window
// on and the user named no platform.
bool choosePlatform(int argc, char *argv[]);

// Before the application object exists: a screen reader switched on while
// the program runs must find it. Qt before 6.8 asks the desktop once, as it
// starts, whether a screen reader is on, and never registers with the
// accessibility bus afterwards; with those Qts the program keeps the bridge
// on wherever the desktop has an accessibility bus, as Qt 6.8 does once a
// screen reader starts. A setting of the user's own is kept. (HACKING.md's
// register of workarounds, row A6.)
void keepScreenReadersWelcome();

// What the program sets on its application object before the main window
// opens; shared with the start-up benchmark so that it starts the same way.
void configureApplication();
