// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Paint.h"

#include "Contrast.h"
#include "FlatStyle.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void Paint::fill(QWidget *widget, const QColor &colour)
{
    FlatStyle::install(widget);
    setReadableFill(widget, colour);
}

void Paint::setReadableFill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    // The fill is the design's, the text colour the desktop's: a dark palette
    // brings light text, unreadable on these pale fills.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            const QColor system = palette.color(group, role);
            const QColor readable = Contrast::readableOn(colour, system);
            if (readable != system)
                palette.setColor(group, role, readable);
        }
    }
    // A disabled text box still shows what the child must read, the question
    // among them: the disabled grey of a light palette is all but invisible
    // on the pale fills. Disabled buttons keep the desktop's disabled look.
    if (qobject_cast<QLineEdit *>(widget)) {
        const QColor disabled = palette.color(QPalette::Disabled, QPalette::Text);
        const QColor readable =
            Contrast::readableGreyOn(colour, disabled, Contrast::minimumFor(widget->font()));
        if (readable != disabled)
            palette.setColor(QPalette::Disabled, QPalette::Text, readable);
    }
    widget->setPalette(palette);
}

void Paint::frame(QWidget *widget)
{
    FlatStyle::install(widget);
}

void Paint::text(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void Paint::keepEnabledLook(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    widget->setPalette(palette);
}
