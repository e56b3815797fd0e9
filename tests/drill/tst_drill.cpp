// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drill.h"
#include "DrillFixture.h"

#include <QByteArray>
#include <QObject>
#include <QTest>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Tests the drill by itself, without windows or an event loop: which questions it draws, how it
// judges an answer, what a help costs and how the percentages follow. A test that depends on the
// question gets its drill from drillAt; the others seed one directly. Checks and helps move the
// counts at once, while the percentages stay put until recomputePercentages is called.
// AnswerOutcome is declared to the meta-type system because a test table keeps it in a column.
Q_DECLARE_METATYPE(AnswerOutcome)

class TestDrill : public QObject
{
    Q_OBJECT

private slots:
    void freshDrill();
    void sameSeedSameQuestions();
    void clockSeedsDiffer();
    void factorsAreUniformAndIndependent();

    void checkAnswer_data();
    void checkAnswer();
    void emptyAnswerChangesNothing();
    void wrongAnswerKeepsQuestion();
    void hundredsOfDigitsAreWrong();

    void percentages_data();
    void percentages();
    void percentagesLagBehindHelps();
    void helpsChargeAndCount();
};

void TestDrill::freshDrill()
{
    Drill drill;
    drill.start(42);
    // Before the first check there is no percentage at all, which is not the same as 0 %: a single
    // wrong answer gives a real 0.
    QVERIFY(!drill.percentCorrect().has_value());
    QVERIFY(!drill.percentWrong().has_value());
    QCOMPARE(drill.correctCount(), 0);
    QCOMPARE(drill.errorTotal(), 0.0);
    QCOMPARE(drill.tableHelpUses(), 0);
    QCOMPARE(drill.crossHelpUses(), 0.0);
    QCOMPARE(drill.product(), 0);
    QVERIFY(drill.factorA() >= 1 && drill.factorA() <= 10);
    QVERIFY(drill.factorB() >= 1 && drill.factorB() <= 10);
}

// The first pair is the question already current, since each is read before the next is drawn. The
// drill is taken by reference, so a second call continues the sequence instead of repeating it.
static std::vector<std::pair<int, int>> questions(Drill &drill, int count)
{
    std::vector<std::pair<int, int>> result;
    for (int i = 0; i < count; ++i) {
        result.emplace_back(drill.factorA(), drill.factorB());
        drill.newQuestion();
    }
    return result;
}

void TestDrill::sameSeedSameQuestions()
{
    Drill first, second, other;
    first.start(2026);
    second.start(2026);
    other.start(2027);
    const auto sequence = questions(first, 50);
    QCOMPARE(questions(second, 50), sequence);
    QVERIFY(questions(other, 50) != sequence);
}

void TestDrill::clockSeedsDiffer()
{
    // Each run seeds from the clock: two drills started apart ask different
    // questions (equal sequences of 40 questions would be a 1 in 10^80 event).
    Drill first, second;
    first.start();
    // Without the pause both drills could read the same clock value and ask the same questions.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    second.start();
    QVERIFY(questions(first, 40) != questions(second, 40));
}

void TestDrill::factorsAreUniformAndIndependent()
{
    // Chi-square tests on a fixed seed, so the result never changes from run
    // to run; the thresholds are the 0.1 % critical values.
    constexpr int draws = 200'000;
    std::array<double, 10> countA{}, countB{};
    std::array<std::array<double, 10>, 10> pairs{};
    int immediateRepeats = 0;

    Drill drill;
    drill.start(12345);
    // No question has a factor 0, so the first draw cannot count as a repeat.
    std::pair<int, int> previous{0, 0};
    for (int i = 0; i < draws; ++i) {
        const int a = drill.factorA(), b = drill.factorB();
        // A failed QVERIFY leaves the test here, before a factor out of range can index the
        // arrays.
        QVERIFY(a >= 1 && a <= 10 && b >= 1 && b <= 10);
        ++countA[a - 1];
        ++countB[b - 1];
        ++pairs[a - 1][b - 1];
        if (previous == std::pair{a, b})
            ++immediateRepeats;
        previous = {a, b};
        drill.newQuestion();
    }

    // With 20 000 expected, ten counts each off by 100 give 10 × 10 000 / 20 000 = 5, well below
    // 27.88, the limit for 9 degrees of freedom.
    auto chiSquare = [](const auto &counts, double expected) {
        double sum = 0;
        for (double observed : counts)
            sum += (observed - expected) * (observed - expected) / expected;
        return sum;
    };
    QVERIFY2(chiSquare(countA, draws / 10.0) < 27.88, "factorA is not uniform over 1..10");
    QVERIFY2(chiSquare(countB, draws / 10.0) < 27.88, "factorB is not uniform over 1..10");

    // Independence: every one of the 100 pairs as often as the product of
    // the two marginal frequencies predicts (81 degrees of freedom).
    double independence = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            // About 20 000 × 20 000 / 200 000 = 2000. It cannot be 0: a factor that never came up
            // would have added 20 000 to its sum and failed a check above.
            const double expected = countA[a] * countB[b] / draws;
            independence += (pairs[a][b] - expected) * (pairs[a][b] - expected) / expected;
        }
    QVERIFY2(independence < 124.84, "factorA and factorB are not drawn independently");

    // The same pair may come again at once, about one time in a hundred.
    QVERIFY(immediateRepeats > draws / 200 && immediateRepeats < draws / 50);
}

void TestDrill::checkAnswer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<AnswerOutcome>("outcome");

    // The question is 3 × 4.
    QTest::newRow("right") << QByteArray("12") << AnswerOutcome::Correct;
    QTest::newRow("decimal form") << QByteArray("12.0") << AnswerOutcome::Correct;
    QTest::newRow("surrounded by blanks") << QByteArray("  12\t") << AnswerOutcome::Correct;
    QTest::newRow("followed by a word") << QByteArray("12 dodici") << AnswerOutcome::Correct;
    // Blanks between digits are skipped, so this reads as 12, not as 1.
    QTest::newRow("digits split by a blank") << QByteArray("1 2") << AnswerOutcome::Correct;
    QTest::newRow("plus sign") << QByteArray("+12") << AnswerOutcome::Correct;
    // The reading stops at the comma and keeps the 12; after a full stop, as in the next row, the
    // fraction counts.
    QTest::newRow("comma decimal") << QByteArray("12,5") << AnswerOutcome::Correct;
    QTest::newRow("fraction") << QByteArray("12.5") << AnswerOutcome::Wrong;
    QTest::newRow("negative") << QByteArray("-12") << AnswerOutcome::Wrong;
    QTest::newRow("another number") << QByteArray("13") << AnswerOutcome::Wrong;
    QTest::newRow("letters") << QByteArray("dodici") << AnswerOutcome::Wrong;
    // Unlike an empty text, a blank is an answer and is charged as an error.
    QTest::newRow("blank") << QByteArray(" ") << AnswerOutcome::Wrong;
    QTest::newRow("sign alone") << QByteArray("-") << AnswerOutcome::Wrong;
    // The reading stops at the e and leaves 1.2, although 1.2e1 would be 12.
    QTest::newRow("exponent is not read") << QByteArray("1.2e1") << AnswerOutcome::Wrong;
}

void TestDrill::checkAnswer()
{
    QFETCH(QByteArray, text);
    QFETCH(AnswerOutcome, outcome);

    Drill drill = drillAt(3, 4);
    QCOMPARE(drill.checkAnswer(std::string_view(text.constData(), text.size())), outcome);
    // The product is set by a wrong answer too; the table holds both kinds.
    QCOMPARE(drill.product(), 12);
    QCOMPARE(drill.correctCount(), outcome == AnswerOutcome::Correct ? 1 : 0);
    QCOMPARE(drill.errorTotal(), outcome == AnswerOutcome::Wrong ? 1.0 : 0.0);
    // Checking neither draws a new question nor touches the percentages.
    QCOMPARE(drill.factorA(), 3);
    QCOMPARE(drill.factorB(), 4);
    QVERIFY(!drill.percentCorrect().has_value());
}

void TestDrill::emptyAnswerChangesNothing()
{
    Drill drill = drillAt(7, 3);
    QCOMPARE(drill.checkAnswer(""), AnswerOutcome::NoAnswer);
    QCOMPARE(drill.product(), 0);
    QCOMPARE(drill.correctCount(), 0);
    QCOMPARE(drill.errorTotal(), 0.0);

    // After a check the product stays that of the checked question.
    QCOMPARE(drill.checkAnswer("21"), AnswerOutcome::Correct);
    drill.newQuestion();
    QCOMPARE(drill.checkAnswer(""), AnswerOutcome::NoAnswer);
    QCOMPARE(drill.product(), 21);
}

// Conformance: 4.2.10
void TestDrill::wrongAnswerKeepsQuestion()
{
    Drill drill = drillAt(6, 8);
    QCOMPARE(drill.checkAnswer("46"), AnswerOutcome::Wrong);
    // The same wrong answer is charged again, so two tries cost 2.
    QCOMPARE(drill.checkAnswer("46"), AnswerOutcome::Wrong);
    QCOMPARE(drill.errorTotal(), 2.0);
    QCOMPARE(drill.checkAnswer("48"), AnswerOutcome::Correct);
    QCOMPARE(drill.correctCount(), 1);
}

void TestDrill::hundredsOfDigitsAreWrong()
{
    // 300 nines still fit in a double, whose range ends near 1.8 × 10^308; 400 do not, and 100 000
    // go far past it.
    for (const std::size_t length : {300u, 400u, 100'000u}) {
        Drill drill = drillAt(10, 10);
        QCOMPARE(drill.checkAnswer(std::string(length, '9')), AnswerOutcome::Wrong);
        QCOMPARE(drill.checkAnswer("100" + std::string(length, '0')), AnswerOutcome::Wrong);
        // Zeros after the full stop leave the value at exactly 100, however many there are, and
        // the x ends the number.
        QCOMPARE(drill.checkAnswer("100." + std::string(length, '0') + "x"),
                 AnswerOutcome::Correct);
        QCOMPARE(drill.errorTotal(), 2.0);
    }
}

// The percentage is 100 × correct / (correct + errors), rounded down, where a wrong answer adds 1
// to the errors, a table help 0.25 and a cross help 0.5. One right answer after a table help gives
// 100 / 1.25 = 80; after a cross help, 100 / 1.5 = 66.67, cut to 66.
void TestDrill::percentages_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("tableHelps");
    QTest::addColumn<int>("crossHelps");
    QTest::addColumn<double>("percentCorrect");

    QTest::newRow("one correct") << 1 << 0 << 0 << 0 << 100.0;
    QTest::newRow("one wrong") << 0 << 1 << 0 << 0 << 0.0;
    QTest::newRow("table help then correct") << 1 << 0 << 1 << 0 << 80.0;
    QTest::newRow("cross help then correct") << 1 << 0 << 0 << 1 << 66.0;
    // Exact percentages where double precision would fall below the integer.
    QTest::newRow("29 of 100") << 29 << 71 << 0 << 0 << 29.0;
    // 57 / 100 * 100 in doubles is 56.99999999999999, which rounding down would turn into 56.
    QTest::newRow("57 of 100") << 57 << 43 << 0 << 0 << 57.0;
    QTest::newRow("29 of 50") << 29 << 21 << 0 << 0 << 58.0;
    QTest::newRow("rounded down") << 2 << 1 << 0 << 0 << 66.0;
    QTest::newRow("quarters") << 3 << 0 << 3 << 1 << 70.0; // 3 / 4.25
    QTest::newRow("only helps and a wrong") << 0 << 1 << 2 << 2 << 0.0;
}

void TestDrill::percentages()
{
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(int, tableHelps);
    QFETCH(int, crossHelps);
    QFETCH(double, percentCorrect);

    // The question stays 5 × 9, since checking draws no new one, so the loops can repeat the same
    // two answers.
    Drill drill = drillAt(5, 9);
    for (int i = 0; i < tableHelps; ++i)
        drill.useTableHelp();
    for (int i = 0; i < crossHelps; ++i)
        drill.useCrossHelp();
    for (int i = 0; i < wrong; ++i)
        QCOMPARE(drill.checkAnswer("44"), AnswerOutcome::Wrong);
    for (int i = 0; i < correct; ++i)
        QCOMPARE(drill.checkAnswer("45"), AnswerOutcome::Correct);
    drill.recomputePercentages();

    QCOMPARE(drill.percentCorrect(), std::optional<double>(percentCorrect));
    // The wrong share is what the rounded figure leaves up to 100: 2 right and 1 wrong give 66 and
    // 34, not 66 and 33.
    QCOMPARE(drill.percentWrong(), std::optional<double>(100.0 - percentCorrect));
}

void TestDrill::percentagesLagBehindHelps()
{
    Drill drill = drillAt(2, 2);
    QCOMPARE(drill.checkAnswer("4"), AnswerOutcome::Correct);
    drill.recomputePercentages();
    QCOMPARE(drill.percentCorrect(), std::optional<double>(100.0));

    drill.useTableHelp();
    drill.useCrossHelp();
    // 0.25 for the table and 0.5 for the cross, charged at once while both percentages keep their
    // old values.
    QCOMPARE(drill.errorTotal(), 0.75);
    QCOMPARE(drill.percentCorrect(), std::optional<double>(100.0));
    QCOMPARE(drill.percentWrong(), std::optional<double>(0.0));

    drill.recomputePercentages();
    QCOMPARE(drill.percentCorrect(), std::optional<double>(57.0)); // 1 / 1.75
    QCOMPARE(drill.percentWrong(), std::optional<double>(43.0));
}

void TestDrill::helpsChargeAndCount()
{
    Drill drill;
    drill.start(3);
    drill.useTableHelp();
    drill.useTableHelp();
    drill.useCrossHelp();
    QCOMPARE(drill.tableHelpUses(), 2);
    QCOMPARE(drill.crossHelpUses(), 1.0);
    // Two table helps and one cross help cost 2 × 0.25 + 0.5 = 1.
    QCOMPARE(drill.errorTotal(), 1.0);
    QCOMPARE(drill.correctCount(), 0);
    // Helps alone set no percentage: nothing has been checked.
    QVERIFY(!drill.percentCorrect().has_value());
}

QTEST_APPLESS_MAIN(TestDrill)
#include "tst_drill.moc"
