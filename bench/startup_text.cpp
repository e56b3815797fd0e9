// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The lowest cost of a window that shows any text at all: a bare widget of
// the main window's client size with one label. Every window with text pays
// for the font configuration, the face and its glyphs; a bare widget does not.

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(344, 391); // 5160 x 5865 twips
    QLabel label(QStringLiteral("Numerillo"), &window);
    label.move(8, 8);
    FirstPaint firstPaint(&window);
    window.show();
    return app.exec();
}
