// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up that every platform shares; what a platform asks of its own
// desktop is in StartUpLinux.cpp and StartUpWindows.cpp.

#include "StartUp.h"

#include "Fonts.h"
#include "WindowIcon.h"

#include <QApplication>
#include <QLocale>
#include <QString>

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Numerillo"));
    // Every text is Italian, whatever the desktop's language: the program's
    // locale says so on the accessibility bus, where a screen reader picks
    // its voice by it. Numbers keep the desktop's own separator.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication::setDesktopFileName(QStringLiteral("it.numerillo.Numerillo"));
    // The program's own face as the default, so that no control ever loads
    // the desktop's default font on the way to its own.
    QApplication::setFont(Fonts::msSansSerif(8.25));
    // One icon for the main window and the help windows alike.
    QApplication::setWindowIcon(windowIcon());
}
