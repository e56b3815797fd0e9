// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenPixels.h"

#include <QGuiApplication>
#include <QLatin1String>
#include <QPointF>
#include <QScreen>
#include <QWidget>

namespace {

// The screen's pixels to each of Qt's, or 1 where places stay Qt's own.
qreal ratioOf(const QWidget *widget, QPoint *origin)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !widget || !widget->screen())
        return 1.0;
    const QScreen *screen = widget->screen();
    *origin = screen->geometry().topLeft();
    return screen->devicePixelRatio();
}

} // namespace

namespace ScreenPixels {

QPoint fromLogical(const QPoint &point, const QWidget *widget)
{
    QPoint origin;
    const qreal ratio = ratioOf(widget, &origin);
    if (ratio == 1.0)
        return point;
    return origin + (QPointF(point - origin) * ratio).toPoint();
}

QRect fromLogical(const QRect &rect, const QWidget *widget)
{
    if (rect.isNull())
        return rect;
    // Both corners scaled, so that neighbours meet on the screen as they do
    // in Qt's coordinates.
    const QPoint topLeft = fromLogical(rect.topLeft(), widget);
    const QPoint bottomRight =
        fromLogical(rect.topLeft() + QPoint(rect.width(), rect.height()), widget);
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QPoint toLogical(const QPoint &point, const QWidget *widget)
{
    QPoint origin;
    const qreal ratio = ratioOf(widget, &origin);
    if (ratio == 1.0)
        return point;
    return origin + (QPointF(point - origin) / ratio).toPoint();
}

} // namespace ScreenPixels
