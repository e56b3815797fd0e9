// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// How a number is written into a text box: plain decimal digits with no
// thousands separator; whole values without a decimal part (7, 100); the
// quarters of the error total with the decimal separator of the locale
// (0,25 in Italian, 0.25 in English): by default the desktop's, not the
// program's own language.
QString displayNumber(double value, const QLocale &locale = QLocale::system());
