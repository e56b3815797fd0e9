// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The lowest cost Qt allows: a bare widget of the main window's client size,
// quitting after its first paint.

#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(344, 391); // 5160 x 5865 twips
    FirstPaint firstPaint(&window);
    window.show();
    return app.exec();
}
