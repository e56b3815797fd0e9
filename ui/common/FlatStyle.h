// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>
#include <QRect>

class QPainter;
class QStyleHintReturn;
class QStyleOption;
class QStyleOptionComplex;
class QWidget;

// Draws push buttons and text boxes as flat fills of exactly their palette
// colour (Button for buttons, Base for text boxes) with a plain 3D edge, the
// same on every desktop: platform styles would otherwise draw the grey face,
// a gradient or a lightened shade. The keyboard focus is always shown, as a
// thick ring that stands out on every fill and on every desktop. Group
// frames are an etched rectangle with the caption on its top edge, drawn
// without the pictures some styles load for them.
class FlatStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Draws the widget in the flat style: the one instance, owned by the
    // application object.
    static void install(QWidget *widget);
    // The button shows the keyboard focus by swapping its fill and caption
    // colours instead of by a ring: for buttons whose caption leaves no room
    // for one.
    static void showFocusAsFill(QWidget *button);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    FlatStyle();
    static FlatStyle *instance();
};
