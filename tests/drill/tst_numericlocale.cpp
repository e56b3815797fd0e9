// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadLeadingNumber.h"

#include <QObject>
#include <QTest>

#include <clocale>
#include <string>

// A test of its own: it needs a locale that writes 2,5, which the build makes
// with localedef into LOCPATH, and skips only where it could not; the
// reader's other cases run everywhere.
class TestNumericLocale : public QObject
{
    Q_OBJECT

private slots:
    void ignoresProcessLocale();
};

void TestNumericLocale::ignoresProcessLocale()
{
    // Italian writes 2,5: the reader must still take only the full stop.
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // glibc's name, then the Windows C runtime's.
    if (!std::setlocale(LC_NUMERIC, "it_IT.UTF-8")
        && !std::setlocale(LC_NUMERIC, "Italian_Italy.1252"))
        QSKIP("no Italian locale: localedef could not make one, nor is one installed");
    const char decimalPoint = *std::localeconv()->decimal_point;
    const double point = readLeadingNumber("2.5");
    const double comma = readLeadingNumber("2,5");
    std::setlocale(LC_NUMERIC, saved.c_str());
    QCOMPARE(decimalPoint, ',');
    QCOMPARE(point, 2.5);
    QCOMPARE(comma, 2.0);
}

QTEST_APPLESS_MAIN(TestNumericLocale)
#include "tst_numericlocale.moc"
