// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadLeadingNumber.h"

#include <QByteArray>
#include <QObject>
#include <QTest>

#include <cmath>
#include <string>

// Checks which part of a text is read as a number, and what comes of numbers too large or too
// small for a double. The table covers signs, blanks, points and the characters that end the
// reading; a text with no number at its start gives 0. The last test builds inputs of hundreds to
// a million digits, which must end in infinity or the nearest double.
class TestReadLeadingNumber : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void hugeNumbersAreInfiniteNeverNaN();
};

void TestReadLeadingNumber::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("plain") << QByteArray("12") << 12.0;
    QTest::newRow("letters after") << QByteArray("12abc") << 12.0;
    QTest::newRow("blanks before") << QByteArray("  \t\n12") << 12.0;
    QTest::newRow("blanks around") << QByteArray(" 12 ") << 12.0;
    QTest::newRow("blank between digits") << QByteArray("1 2") << 12.0;
    // Spaces, tabs and line feeds are skipped wherever they stand, even between the sign, the
    // digits and the point.
    QTest::newRow("blanks everywhere") << QByteArray(" -\t1 2 . 5\n") << -12.5;
    QTest::newRow("decimal zero") << QByteArray("12.0") << 12.0;
    QTest::newRow("decimal") << QByteArray("2.75") << 2.75;
    QTest::newRow("trailing point") << QByteArray("12.") << 12.0;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5;
    QTest::newRow("negative leading point") << QByteArray("-.5") << -0.5;
    QTest::newRow("plus then blanks") << QByteArray("+ 1 2") << 12.0;
    QTest::newRow("minus then blanks") << QByteArray("- 7") << -7.0;
    QTest::newRow("blanks after a number stop nothing") << QByteArray("7 ") << 7.0;
    QTest::newRow("blank before the point") << QByteArray("1 .5") << 1.5;
    QTest::newRow("second point stops") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("comma stops") << QByteArray("12,5") << 12.0;
    QTest::newRow("plus sign") << QByteArray("+12") << 12.0;
    QTest::newRow("minus sign") << QByteArray("-12") << -12.0;
    // A second sign cannot continue the number, and no digit has been read yet, so the result is
    // 0.
    QTest::newRow("two signs") << QByteArray("--12") << 0.0;
    QTest::newRow("sign after digits stops") << QByteArray("12-3") << 12.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("letters then digits") << QByteArray("x12") << 0.0;
    QTest::newRow("blanks only") << QByteArray("   ") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("no exponent") << QByteArray("1e3") << 1.0;
    // The 0 is read and the x ends the number.
    QTest::newRow("no hexadecimal") << QByteArray("0x1F") << 0.0;
    QTest::newRow("leading zeros") << QByteArray("00012") << 12.0;
    // A carriage return is not skipped as the other blanks are; if it were, this would be 12.
    QTest::newRow("carriage return stops") << QByteArray("1\r2") << 1.0;
    QTest::newRow("non-ASCII digits stop") << QByteArray("1\xd9\xa2") << 1.0;
    // The escape is \000 followed by the digit 2. The explicit length of 3 keeps the bytes from
    // the NUL on, which the constructor would otherwise drop.
    QTest::newRow("NUL stops") << QByteArray("4\0002", 3) << 4.0;
    // This is 1e-401, below the smallest double, so it becomes 0.
    QTest::newRow("tiny fraction") << QByteArray("0." + QByteArray(400, '0') + "1") << 0.0;
    QTest::newRow("long exact decimal") << QByteArray("12." + QByteArray(500, '0')) << 12.0;
}

void TestReadLeadingNumber::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    // Passing the size lets the row with a NUL reach the reader whole.
    QCOMPARE(readLeadingNumber(std::string_view(text.constData(), text.size())), expected);
}

void TestReadLeadingNumber::hugeNumbersAreInfiniteNeverNaN()
{
    // Nearly 1e400, beyond the largest double of about 1.8e308.
    const std::string digits(400, '9');
    QVERIFY(std::isinf(readLeadingNumber(digits)));
    QVERIFY(readLeadingNumber(digits) > 0);
    QVERIFY(std::isinf(readLeadingNumber("-" + digits)));
    QVERIFY(readLeadingNumber("-" + digits) < 0);

    const std::string million(1'000'000, '7');
    const double value = readLeadingNumber(million);
    QVERIFY(!std::isnan(value));
    QVERIFY(std::isinf(value));

    // Many digits that still fit a double are read to the nearest double.
    QCOMPARE(readLeadingNumber("1" + std::string(300, '0')), 1e300);
    // A blank after the first digit must not change the result, even in a long number.
    QCOMPARE(readLeadingNumber("1 " + std::string(300, '0')), 1e300);
    // Once the digits have reached infinity, a fraction after them must leave it so.
    QVERIFY(std::isinf(readLeadingNumber("+ 1" + std::string(400, '0') + " .5")));
}

QTEST_APPLESS_MAIN(TestReadLeadingNumber)
#include "tst_readleadingnumber.moc"
