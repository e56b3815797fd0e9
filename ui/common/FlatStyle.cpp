// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlatStyle.h"

#include "Contrast.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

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

constexpr char focusAsFillProperty[] = "numerilloFocusAsFill";

const QColor black(0, 0, 0);
const QColor white(0xFF, 0xFF, 0xFF);
constexpr double focusContrast = 3.0;

// Black or white, whichever stands out more on a colour.
QColor blackOrWhiteOn(const QColor &colour)
{
    return Contrast::ratio(black, colour) >= Contrast::ratio(white, colour) ? black : white;
}

// Where the edge's inner line is too close to what the focus drew next to it
// (white beside the light grey), that line is drawn black or white, the other
// way, while the focus is there.
void separateFromEdge(QPainter *painter, const QRect &r, const QColor &focus,
                      const QColor &topLeftInner, const QColor &bottomRightInner)
{
    const QColor apart = blackOrWhiteOn(focus);
    // Only alongside what the focus drew, so that the line does not run on
    // into the edge's other line where that is of its own colour.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const QRect along = r.adjusted(2, 2, -2, -2);
    if (Contrast::ratio(focus, topLeftInner) < focusContrast) {
        painter->fillRect(QRect(along.left(), inner.top(), along.width(), 1), apart);
        painter->fillRect(QRect(inner.left(), along.top(), 1, along.height()), apart);
    }
    if (Contrast::ratio(focus, bottomRightInner) < focusContrast) {
        painter->fillRect(QRect(along.left(), inner.bottom(), along.width(), 1), apart);
        painter->fillRect(QRect(inner.right(), along.top(), 1, along.height()), apart);
    }
}

// The keyboard focus: a solid ring, 3 pixels thick, just inside the edge, in
// black or white, whichever stands out more on the fill; both reach 3:1 on
// every fill of the design. A ring that thick covers more than a 2-pixel
// perimeter of the control, and it lies between the fill and the edge, whose
// colours are the program's own, so it stands out against what lies next to
// it on every desktop.
void drawFocusRing(QPainter *painter, const QRect &r, const QColor &fill,
                   const QColor &topLeftInner, const QColor &bottomRightInner)
{
    constexpr int inset = 2;
    constexpr int thickness = 3;
    const QColor ring = blackOrWhiteOn(fill);
    separateFromEdge(painter, r, ring, topLeftInner, bottomRightInner);
    const QRect outer = r.adjusted(inset, inset, -inset, -inset);
    const QRegion band =
        QRegion(outer) - QRegion(outer.adjusted(thickness, thickness, -thickness, -thickness));
    for (const QRect &part : band)
        painter->fillRect(part, ring);
}

} // namespace

FlatStyle::FlatStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void FlatStyle::install(QWidget *widget)
{
    widget->setStyle(instance());
}

void FlatStyle::showFocusAsFill(QWidget *button)
{
    button->setProperty(focusAsFillProperty, true);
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
    const QColor fill = button->palette.color(QPalette::Button);
    painter->fillRect(r, button->palette.brush(QPalette::Button));
    if (sunken)
        drawEdge(painter, r, darkShadow, highlight, shadow, light);
    else
        drawEdge(painter, r, highlight, darkShadow, light, shadow);

    const QRect textRect = sunken ? r.translated(1, 1) : r;
    const QPalette::ColorGroup group =
        (button->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
    QColor text = button->palette.color(group, QPalette::ButtonText);
    if (button->state & State_HasFocus) {
        const QColor topLeftInner = sunken ? shadow : light;
        const QColor bottomRightInner = sunken ? light : shadow;
        if (widget && widget->property(focusAsFillProperty).toBool()) {
            // Fill and caption change places: as readable as before, and the
            // whole face changes, however little room the caption leaves.
            painter->fillRect(r.adjusted(2, 2, -2, -2), text);
            separateFromEdge(painter, r, text, topLeftInner, bottomRightInner);
            text = fill;
        } else {
            drawFocusRing(painter, r, fill, topLeftInner, bottomRightInner);
        }
    }
    painter->setPen(text);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
    painter->restore();
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        if (frame && frame->lineWidth > 0) {
            drawEdge(painter, option->rect, shadow, highlight, darkShadow, light);
            // The text is drawn over the ring, and a read-only box that takes
            // the focus shows it as an editable one does.
            if (option->state & State_HasFocus)
                drawFocusRing(painter, option->rect, option->palette.color(QPalette::Base),
                              darkShadow, light);
        }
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
