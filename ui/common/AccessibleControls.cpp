// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleControls.h"

#include "AccessibleWidget.h"

#include <QAccessible>
#include <QGroupBox>
#include <QKeySequence>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <utility>

namespace {

// Wraps push buttons and group boxes in interfaces that answer a screen reader's questions from
// the live widget, reading it anew on each call. accessibleControl() picks the wrapper by class
// name; what a wrapper doesn't override is left to its base class. The button adds its default and
// pressed states, and the frame adds its title as a name and as the label of its children.
class AccessibleButton : public AccessiblePressable
{
public:
    explicit AccessibleButton(QPushButton *button)
        : AccessiblePressable(button, QAccessible::Button)
    {
        // What it controls, as Qt's own button tells it: what its clicks reach.
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QPushButton *pushButton() const { return static_cast<QPushButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A default button answers with the Enter key, even if its caption has a mnemonic of its
        // own.
        if (t == QAccessible::Accelerator && pushButton()->isDefault())
            return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        return AccessiblePressable::text(t);
    }

    QAccessible::State state() const override
    {
        // Built on AccessibleWidget's state directly, passing over AccessiblePressable.
        QAccessible::State state = AccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = pushButton()->isDefault();
        return state;
    }
};

class AccessibleGroupBox : public AccessibleWidget
{
public:
    explicit AccessibleGroupBox(QGroupBox *frame)
        : AccessibleWidget(frame, QAccessible::Grouping)
    { }

    QGroupBox *frame() const { return static_cast<QGroupBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        const QString text = AccessibleWidget::text(t);
        // The title stands in only where the base class has no name to give.
        if (text.isEmpty() && t == QAccessible::Name)
            return withoutMnemonic(frame()->title());
        return text;
    }

    // Its title labels what it holds.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = AccessibleWidget::relations(match);
        // match is a set of flags, so a request for several relations at once passes too. A frame
        // without a title labels nothing.
        if (!(match & QAccessible::Labelled) || frame()->title().isEmpty())
            return found;
        for (QObject *child : frame()->children()) {
            auto *kid = qobject_cast<QWidget *>(child);
            // children() also holds layouts and other objects that are no widgets, for which the
            // cast gives null. A window parented to the frame isn't inside it on screen.
            if (kid && !kid->isWindow())
                if (QAccessibleInterface *held = QAccessible::queryAccessibleInterface(kid))
                    found.append({held, QAccessible::Labelled});
        }
        return found;
    }
};

} // namespace

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name, then with those of its base classes, so a subclass
    // nobody else claimed arrives here as well.
    if (className == QLatin1String("QPushButton"))
        return new AccessibleButton(static_cast<QPushButton *>(object));
    if (className == QLatin1String("QGroupBox"))
        return new AccessibleGroupBox(static_cast<QGroupBox *>(object));
    return nullptr;
}
