// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader reads of the program's text boxes. Orca 43 builds the
// line it speaks from the text's attribute runs, and Qt's own text boxes (6.4
// and 6.8 alike) answer that each offset is an empty run of its own: Orca 43
// read an answer of 36 as "3". The program's text boxes say that the whole
// text is one run, and answer line questions with the whole text, as a
// one-line box should; everything else they answer as Qt's own do.
// (HACKING.md's register of workarounds, row A7.)
// Qt's accessibility factory for them, installed by
// installAccessibleInterfaces().
QAccessibleInterface *accessibleLineEdit(const QString &className, QObject *object);
