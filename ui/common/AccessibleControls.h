// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The program's push buttons and frames as a screen reader is told of them:
// as Qt's own tell them, name, role, state, action and the frame's labelling
// of what it holds, but with their places in the screen's pixels. Qt's
// accessibility factory for them, installed by installAccessibleInterfaces();
// a factory installed after it, as the help grid's is, is asked first.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object);
