// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a display server listens where the session says it does, asked
// before Qt's platform plugins try it: when none of them can connect, Qt
// aborts the program with a page of advice about reinstalling it. Each
// probe connects a socket and closes it again, before any protocol is
// spoken, which a server takes as a client that left.
namespace DisplayProbe {

enum class Answer {
    Listening,
    Absent,  // nothing listens at the address: no server to connect to
    Unknown, // not a local address, or the probe itself failed: Qt decides
};

// DISPLAY's X server where it is on this machine (":N", ":N.S", "unix:N"):
// the server's socket in Linux's abstract namespace or in /tmp/.X11-unix.
// A display on another host is Unknown.
Answer xServer(const char *display);

// WAYLAND_DISPLAY's compositor: a socket of that name in XDG_RUNTIME_DIR, or
// at that path where the name is absolute.
Answer waylandCompositor(const char *waylandDisplay, const char *runtimeDir);

} // namespace DisplayProbe
