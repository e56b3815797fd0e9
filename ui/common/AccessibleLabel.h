// SPDX-FileCopyrightText: 2026 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QLabel;
class QWidget;

// What a screen reader learns of the program's labels: each is the label of
// every control it stands before, and each of those is labelled by it. Qt's
// own labels tell of one control only, their buddy, where "Esatte :" labels
// both the count and the percentage of right answers. Installed before any
// label exists; a label said to label nothing reads as Qt's own.
void installAccessibleLabels();

void setLabelFor(QLabel *label, QWidget *control);

// The labels of a control, for the interface a screen reader reads it by.
QList<QWidget *> labelsOf(const QWidget *control);
