#pragma once

// The desktop's alert sound, for a wrong answer. Qt's beep rings the bell of
// an X display; on native Wayland it is silent, so there the freedesktop sound
// theme's "bell" event is played through the desktop's event-sound library,
// as desktop programs do.
void ringAlert();
