// SPDX-FileCopyrightText: 2026 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleRelations.h"

#include "AccessibleWidget.h"

#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

namespace {

using Targets = QMultiHash<const QObject *, QPointer<QWidget>>;

// Keyed by the control, not the label, and a multi-hash because one control may have several
// labels. The same pair stored twice is also told twice.
Targets &labelsOfControl()
{
    static Targets byControl;
    return byControl;
}

Targets &controllersOfControl()
{
    static Targets byControlled;
    return byControlled;
}

// The keys are bare addresses: an entry that outlived its object could pass its relations to a new
// widget at the same address.
void forgetWhenDestroyed(Targets &targets, QObject *key)
{
    // The key serves here only as an address, since its widget part is already gone when
    // destroyed() is emitted. The hash is a function's static, so the captured reference stays
    // valid.
    QObject::connect(key, &QObject::destroyed, [&targets, key] { targets.remove(key); });
}

// A target may die before its key. Its QPointer then turns null but stays in the hash, so it is
// skipped here.
QList<QWidget *> alive(const QList<QPointer<QWidget>> &targets)
{
    QList<QWidget *> found;
    for (const QPointer<QWidget> &target : targets)
        if (target)
            found.append(target);
    return found;
}

// A plain-text label as Qt's own reads it.
class AccessibleLabel : public AccessibleWidget
{
public:
    explicit AccessibleLabel(QLabel *label)
        : AccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel *>(widget())->text();
        return AccessibleWidget::text(t);
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return AccessibleWidget::relations(match) + relationsOf(widget(), match);
    }
};

} // namespace

QAccessibleInterface *accessibleLabel(const QString &className, QObject *object)
{
    // The program's labels are plain text; a subclass of Qt's (a tooltip's)
    // keeps Qt's interface.
    auto *label = className == QLatin1String("QLabel") ? qobject_cast<QLabel *>(object) : nullptr;
    return label ? new AccessibleLabel(label) : nullptr;
}

void setLabelFor(QLabel *label, QWidget *control)
{
    // Neither widget is owned here: the label is held weakly and the control's entries go with it.
    labelsOfControl().insert(control, label);
    forgetWhenDestroyed(labelsOfControl(), control);
}

void setControlledBy(QWidget *controlled, QWidget *controller)
{
    controllersOfControl().insert(controlled, controller);
    forgetWhenDestroyed(controllersOfControl(), controlled);
}

QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
relationsOf(const QWidget *widget, QAccessible::Relation match)
{
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> found;
    const auto add = [&](const Targets &targets, QAccessible::Relation relation) {
        // The match is a set of flags: asked for Label alone, this skips the controllers; asked
        // for both, it lets both tables answer.
        if (!(match & relation))
            return;
        // A widget that is in neither table has no values, so the list stays empty.
        for (QWidget *target : alive(targets.values(widget)))
            if (QAccessibleInterface *related = QAccessible::queryAccessibleInterface(target))
                found.append({related, relation});
    };
    add(labelsOfControl(), QAccessible::Label);
    add(controllersOfControl(), QAccessible::Controller);
    return found;
}
