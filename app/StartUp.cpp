// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include "Fonts.h"
#include "WindowIcon.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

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

} // namespace

bool choosePlatform(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || platformOptionGiven(argc, argv))
        return true;
    // X through Xwayland where there is an X display, with Qt's own choice
    // behind it should that display not answer; native Wayland without one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        return true;
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fputs("numerillo: no graphical desktop to open a window on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)\n",
               stderr);
    return false;
}

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Numerillo"));
    QApplication::setDesktopFileName(QStringLiteral("it.numerillo.Numerillo"));
    // The program's own face as the default, so that no control ever loads
    // the desktop's default font on the way to its own.
    QApplication::setFont(Fonts::msSansSerif(8.25));
    // One icon for the main window and the help windows alike.
    QApplication::setWindowIcon(windowIcon());
}
