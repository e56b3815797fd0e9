// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleInterfaces.h"

#include "AccessibleControls.h"
#include "AccessibleLineEdit.h"
#include "AccessibleRelations.h"
#include "AccessibleRole.h"

#include <QAccessible>

void installAccessibleInterfaces()
{
    // Qt skips a factory it has, so the order is that of the first call.
    QAccessible::installFactory(accessibleWithRole);
    QAccessible::installFactory(accessibleLineEdit);
    QAccessible::installFactory(accessibleControl);
    QAccessible::installFactory(accessibleLabel);
}
