// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScreenPixels.h"

#include <QAccessibleWidget>
#include <QRect>

// The base of every accessible interface the program gives its widgets: Qt's
// own, with the widget's place in the screen's pixels (see ScreenPixels).
// Qt finds a child at a point by its children's places, so the points a
// screen reader gives in the screen's pixels find the right one.
class AccessibleWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override
    {
        return ScreenPixels::fromLogical(QAccessibleWidget::rect(), widget());
    }
};
