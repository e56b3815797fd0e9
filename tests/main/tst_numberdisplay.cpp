// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberDisplay.h"

#include <QObject>
#include <QTest>

// Checks how displayNumber() writes a number: with the decimal separator of the locale it is
// given, no grouping of thousands and no decimals on a whole number. A table of values covers the
// calls that name a locale, and one more test the call that names none. That last one relies on
// initTestCase(), which has to set the environment before Qt first looks at the system locale.
class TestNumberDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void display_data();
    void display();
    void keepsTheDesktopsSeparator();
};

void TestNumberDisplay::initTestCase()
{
    // An English desktop, read by Qt at its first look at the system locale.
    qputenv("LC_ALL", "en_GB.UTF-8");
    // keepsTheDesktopsSeparator() needs a desktop whose point differs from the Italian comma: with
    // a comma here too, it could not tell one from the other.
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
}

void TestNumberDisplay::display_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale c = QLocale::c();
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    QTest::newRow("zero") << 0.0 << italian << "0";
    QTest::newRow("whole") << 7.0 << italian << "7";
    QTest::newRow("hundred") << 100.0 << italian << "100";
    QTest::newRow("no thousands separator") << 1234567.0 << italian << "1234567";
    QTest::newRow("no thousands separator, English") << 12345.0 << english << "12345";
    QTest::newRow("quarter, Italian") << 0.25 << italian << "0,25";
    QTest::newRow("quarter, C") << 0.25 << c << "0.25";
    QTest::newRow("half, Italian") << 1.5 << italian << "1,5";
    QTest::newRow("three quarters, English") << 2.75 << english << "2.75";
    // Eight significant digits: at six, Qt's usual precision, this would be rounded to 123457.
    QTest::newRow("large with quarters") << 123456.75 << italian << "123456,75";
    QTest::newRow("whole after quarters") << 3.0 << italian << "3";
}

void TestNumberDisplay::display()
{
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(displayNumber(value, locale), text);
}

// The program speaks Italian whatever the desktop (its default locale), but a
// number shows the separator the child's desktop uses.
void TestNumberDisplay::keepsTheDesktopsSeparator()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString shown = displayNumber(0.75);
    // Put back before the comparison: a QCOMPARE that fails returns at once and would leave
    // Italian as the default.
    QLocale::setDefault(saved);
    QCOMPARE(shown, QStringLiteral("0.75"));
}

QTEST_APPLESS_MAIN(TestNumberDisplay)
#include "tst_numberdisplay.moc"
