// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleRole.h"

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

QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    const auto found = roles().constFind(className);
    if (found == roles().cend() || !object || !object->isWidgetType())
        return nullptr;
    return new AccessibleWidget(static_cast<QWidget *>(object), *found);
}

} // namespace

void setAccessibleRole(const char *className, QAccessible::Role role)
{
    QAccessible::installFactory(accessibleWithRole); // once: Qt skips a factory it has
    roles().insert(QString::fromLatin1(className), role);
}
