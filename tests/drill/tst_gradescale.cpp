// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drill.h"
#include "GradeScale.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <limits>

// Checks the grade word at both ends of each band, and for a drill that has no percentage yet. The
// table passes percentages straight to gradeFor; the last test takes its value from a fresh Drill.
class TestGradeScale : public QObject
{
    Q_OBJECT

private slots:
    void gradeFor_data();
    void gradeFor();
    void unsetPercentageGradesAsZero();
};

void TestGradeScale::gradeFor_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("grade");

    QTest::newRow("0") << 0.0 << "NON SUFFICIENTE";
    QTest::newRow("59") << 59.0 << "NON SUFFICIENTE";
    QTest::newRow("59.99") << 59.99 << "NON SUFFICIENTE";
    QTest::newRow("60") << 60.0 << "SUFFICIENTE";
    QTest::newRow("70") << 70.0 << "SUFFICIENTE";
    // No gap between bands: whatever exceeds 70 already belongs to the next one.
    QTest::newRow("70.5") << 70.5 << "QUASI BUONO";
    QTest::newRow("71") << 71.0 << "QUASI BUONO";
    QTest::newRow("75") << 75.0 << "QUASI BUONO";
    QTest::newRow("76") << 76.0 << "BUONO";
    QTest::newRow("85") << 85.0 << "BUONO";
    QTest::newRow("86") << 86.0 << "DISTINTO";
    QTest::newRow("95") << 95.0 << "DISTINTO";
    QTest::newRow("96") << 96.0 << "OTTIMO";
    QTest::newRow("100") << 100.0 << "OTTIMO";
    QTest::newRow("negative") << -1.0 << "NON SUFFICIENTE";
    // NaN compares false with every number, so the order of the comparisons decides its word; the
    // lowest is required.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NON SUFFICIENTE";
}

void TestGradeScale::gradeFor()
{
    QFETCH(double, percent);
    QFETCH(QString, grade);
    const std::string_view word = GradeScale::gradeFor(percent);
    // A string_view need not end in NUL, so its size is passed along.
    QCOMPARE(QString::fromUtf8(word.data(), qsizetype(word.size())), grade);
}

void TestGradeScale::unsetPercentageGradesAsZero()
{
    Drill drill;
    drill.start(7);
    QVERIFY(!drill.percentCorrect().has_value());
    // The unset percentage becomes 0 here, which falls in the lowest band.
    QCOMPARE(GradeScale::gradeFor(drill.percentCorrect().value_or(0)), "NON SUFFICIENTE");
}

QTEST_APPLESS_MAIN(TestGradeScale)
#include "tst_gradescale.moc"
