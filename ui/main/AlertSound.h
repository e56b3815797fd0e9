// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's alert sound, for a wrong answer.
//
// On Windows it is the user's "Default Beep" sound (AlertSoundWindows.cpp).
// On Linux (AlertSoundLinux.cpp), Qt's beep rings the bell of an X display;
// on native Wayland it is silent, so there the freedesktop sound theme's
// "bell" event is played through the desktop's event-sound library,
// libcanberra, as desktop programs do. The library is loaded on the first
// sound it plays, and its failures are logged in the category
// "numerillo.alertsound".
void ringAlert();
