// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up on a freedesktop system: X or Wayland, and the accessibility
// bus.

#include "StartUp.h"

#include "DisplayProbe.h"
#include "QtBehaviour.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool platformOptionGiven(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0
            || std::strncmp(arg, "-platform=", 10) == 0
            || std::strncmp(arg, "--platform=", 11) == 0)
            return true;
    }
    return false;
}

using DisplayProbe::Answer;

// "the X display :97 (DISPLAY)", "the Wayland display wayland-1 (WAYLAND_DISPLAY)"
std::string named(const char *kind, const QByteArray &name, const char *variable)
{
    return std::string("the ") + kind + " display " + name.toStdString() + " (" + variable + ")";
}

} // namespace

bool choosePlatform(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || platformOptionGiven(argc, argv))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    // Where libwayland connects, as it looks: a socket its parent handed the
    // program (WAYLAND_SOCKET), the display named, or else "wayland-0".
    const bool waylandSocketGiven = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    const QByteArray waylandNamed = qgetenv("WAYLAND_DISPLAY");
    const QByteArray waylandDisplay =
        waylandNamed.isEmpty() ? QByteArray("wayland-0") : waylandNamed;
    // X through Xwayland where there is an X display, with Qt's own choice
    // behind it should that display not answer; native Wayland without one.
    if (!display.isEmpty() && DisplayProbe::xServer(display.constData()) != Answer::Absent) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        return true;
    }
    const bool compositor =
        waylandSocketGiven
        || DisplayProbe::waylandCompositor(waylandDisplay.constData(),
                                           qgetenv("XDG_RUNTIME_DIR").constData())
               != Answer::Absent;
    if (compositor) {
        // Named, Qt finds it itself where there is no X display; by
        // libwayland's defaults only, it would look for X first.
        if (!display.isEmpty() || waylandNamed.isEmpty())
            qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    if (display.isEmpty() && waylandNamed.isEmpty()) {
        std::fputs("numerillo: no graphical desktop to open a window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set, and no Wayland compositor at wayland-0)\n",
                   stderr);
        return false;
    }
    std::string unanswered;
    if (!display.isEmpty())
        unanswered = named("X", display, "DISPLAY");
    if (!waylandNamed.isEmpty())
        unanswered +=
            (unanswered.empty() ? "" : " nor ") + named("Wayland", waylandNamed, "WAYLAND_DISPLAY");
    std::fprintf(stderr, "numerillo: cannot open %s: nothing answers there\n", unanswered.c_str());
    return false;
}

void keepScreenReadersWelcome()
{
    if (!QtBehaviour::bridgeFollowsScreenReaderStart()
        && !qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}
