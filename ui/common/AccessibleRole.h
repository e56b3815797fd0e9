// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QAccessibleInterface;
class QObject;
class QString;

// Tells a screen reader what the widgets of a class are, where Qt would show
// them as anonymous fillers: the program's windows are windows, its pictures
// are images. Safe to call for the same class more than once. (HACKING.md's
// register of workarounds, row A12.)
void setAccessibleRole(const char *className, QAccessible::Role role);
// Qt's accessibility factory for those classes, installed by
// installAccessibleInterfaces().
QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object);
