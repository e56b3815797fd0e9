// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScreenPixels.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1Char>
#include <QRect>
#include <QString>
#include <QStringList>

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

// A caption as a screen reader says it: without the "&" that marks a
// shortcut letter, "&&" being one "&".
inline QString withoutMnemonic(QString caption)
{
    for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at < caption.size() - 1;
         at = caption.indexOf(QLatin1Char('&'), at + 1))
        caption.remove(at, 1); // "&&" leaves one "&", skipped as the next is looked for
    return caption;
}

// A button as a screen reader presses it: named by its caption, as Qt's own
// buttons are, and "Press", while it is enabled, clicks it as Space does,
// seen pressed for a moment.
class AccessiblePressable : public AccessibleWidget
{
public:
    AccessiblePressable(QAbstractButton *button, QAccessible::Role role)
        : AccessibleWidget(button, role)
    { }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return withoutMnemonic(button()->text());
        return AccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names + AccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction())
            AccessibleWidget::doAction(actionName);
        else if (button()->isEnabled())
            button()->animateClick();
    }
};
