// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleRole.h"

#include "AccessibleInterfaces.h"
#include "AccessibleWidget.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role> &roles()
{
    static QHash<QString, QAccessible::Role> byClassName;
    return byClassName;
}

} // namespace

// Null means that no role was set for this class name, or that the object is not a widget.
QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    const auto found = roles().constFind(className);
    // The widget check is what makes the static cast below valid.
    if (found == roles().cend() || !object || !object->isWidgetType())
        return nullptr;
    return new AccessibleWidget(static_cast<QWidget *>(object), *found);
}

void setAccessibleRole(const char *className, QAccessible::Role role)
{
    installAccessibleInterfaces();
    // A second call for the same class replaces its role, and interfaces already created keep
    // theirs.
    roles().insert(QString::fromLatin1(className), role);
}
