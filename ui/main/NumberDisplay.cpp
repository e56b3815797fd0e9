// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberDisplay.h"

#include <cmath>

QString displayNumber(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    // Digits stay ASCII whatever the locale; only the separator is local.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}
