// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts exactly as Numerillo does and quits after the first paint of its
// main window.

#include "FirstPaint.h"
#include "Form1.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!choosePlatform(argc, argv))
        return 1;
    keepScreenReadersWelcome();
    QApplication app(argc, argv);
    configureApplication();

    Form1 window;
    FirstPaint firstPaint(&window);
    window.show();
    return app.exec();
}
