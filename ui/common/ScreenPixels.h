// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Places told to a screen reader in the screen's own pixels, where a
// magnifier or a screen reader's mouse review looks for them.
//
// Qt's AT-SPI bridge (6.4, 6.8 and 6.11 alike: GetExtents in
// atspiadaptor.cpp) hands on an accessible object's rect() as it is, and
// Qt's widgets give it in device-independent pixels. Scaled twice, by
// QT_SCALE_FACTOR or by Xft.dpi, every place on the bus was half the one
// drawn. On X11 the program's accessible objects scale their own places;
// elsewhere they are left as Qt gives them: UI Automation on Windows scales
// them itself, and Wayland has no places on the screen to give.
// (HACKING.md's register of workarounds, row A8.)
namespace ScreenPixels {

// A rectangle in the screen's coordinates as Qt gives them, in the
// screen's pixels: scaled about the origin of the widget's screen, which Qt
// keeps where the screen's own is.
QRect fromLogical(const QRect &rect, const QWidget *widget);
QPoint fromLogical(const QPoint &point, const QWidget *widget);

// And back: a point a screen reader gives, in Qt's coordinates.
QPoint toLogical(const QPoint &point, const QWidget *widget);

} // namespace ScreenPixels
