// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlatStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Classic 3D edge colours: fixed, so the look does not depend on the desktop.
const QColor highlight(0xFF, 0xFF, 0xFF);
const QColor light(0xE0, 0xE0, 0xE0);
const QColor shadow(0x80, 0x80, 0x80);
const QColor darkShadow(0x00, 0x00, 0x00);

void drawEdge(QPainter *painter, const QRect &r, const QColor &topLeftOuter,
              const QColor &bottomRightOuter, const QColor &topLeftInner,
              const QColor &bottomRightInner)
{
    auto frame = [painter](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
        painter->fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
        painter->fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
        painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        painter->fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    frame(r, topLeftOuter, bottomRightOuter);
    frame(r.adjusted(1, 1, -1, -1), topLeftInner, bottomRightInner);
}

} // namespace

FlatStyle::FlatStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void FlatStyle::install(QWidget *widget)
{
    widget->setStyle(instance());
}

FlatStyle *FlatStyle::instance()
{
    static QPointer<FlatStyle> style;
    if (!style) {
        style = new FlatStyle;
        style->setParent(qApp);
    }
    return style;
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    painter->save();
    const QRect r = button->rect;
    const bool sunken = button->state & (State_Sunken | State_On);
    painter->fillRect(r, button->palette.brush(QPalette::Button));
    if (sunken)
        drawEdge(painter, r, darkShadow, highlight, shadow, light);
    else
        drawEdge(painter, r, highlight, darkShadow, light, shadow);

    const QRect textRect = sunken ? r.translated(1, 1) : r;
    const QPalette::ColorGroup group =
        (button->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
    painter->setPen(button->palette.color(group, QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);

    if (button->state & State_HasFocus) {
        // A dotted rectangle inside the edge, as long as the button has focus.
        QPen pen(darkShadow, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(textRect.adjusted(3, 3, -4, -4));
    }
    painter->restore();
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        if (frame && frame->lineWidth > 0)
            drawEdge(painter, option->rect, shadow, highlight, darkShadow, light);
        return;
    }
    if (element == PE_FrameLineEdit)
        return; // drawn with the panel
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
    painter->setPen(shadow);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(highlight);
    painter->drawRect(frame.adjusted(1, 1, -1, -1));

    if (!box->text.isEmpty()) {
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        painter->fillRect(label, box->palette.brush(QPalette::Window));
        const QPalette::ColorGroup group =
            (box->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
        painter->setPen(box->palette.color(group, QPalette::WindowText));
        painter->drawText(label, Qt::AlignCenter | Qt::TextHideMnemonic, box->text);
    }
    painter->restore();
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl subControl, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    // The top edge runs through the middle of the caption.
    const QRect r = box->rect;
    const int textHeight = box->fontMetrics.height();
    const int textWidth = box->fontMetrics.horizontalAdvance(box->text);
    const QRect frame(r.left(), r.top() + textHeight / 2, r.width(), r.height() - textHeight / 2);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxContents:
        return frame.adjusted(2, textHeight / 2 + 2, -2, -2);
    case SC_GroupBoxLabel:
        return box->text.isEmpty() ? QRect()
                                   : QRect(r.left() + 8, r.top(), textWidth + 4, textHeight);
    default:
        return QRect();
    }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    // Captions have no access keys, so nothing is ever underlined.
    if (hint == SH_UnderlineShortcut)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
