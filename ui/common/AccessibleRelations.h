// SPDX-FileCopyrightText: 2026 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QList>

#include <utility>

class QAccessibleInterface;
class QLabel;
class QObject;
class QString;
class QWidget;

// How the program's controls are tied to one another, for a screen reader.
//
// Labels: each control is labelled by every label it stands after. Qt's own
// labels tell of one control only, their buddy, where "Esatte :" labels both
// the count and the percentage of right answers. The labels do not say what
// they label, as Qt's would: Orca 51's flat review leaves out a label that
// says it labels a control on screen, taking the control to say it, which a
// text box does not, and the score would be read without its words. The
// factory is installed by installAccessibleInterfaces(), before any label
// exists. (HACKING.md's register of workarounds, row A9.)
QAccessibleInterface *accessibleLabel(const QString &className, QObject *object);
void setLabelFor(QLabel *label, QWidget *control);

// A control whose content another one acts on: "Ok" checks, and clears, the
// answer box. Told as the controlled one's relation, which a text box of the
// program gives (Qt's buttons keep their own interface). A screen reader
// that is speaking goes on when the focus moves between the two: Orca 48
// and later interrupt themselves on a focus change otherwise, and would cut
// short the verdict when the focus, held on the answer box for the pause
// after "Ok", is told. (Register row A10.)
void setControlledBy(QWidget *controlled, QWidget *controller);

// The relations of a label or a control that those above give, among those
// asked for: what its accessible interface adds to Qt's own.
QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
relationsOf(const QWidget *widget, QAccessible::Relation match);
