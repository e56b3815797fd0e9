// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenChecks.h"

using namespace Screen;

// Puts odd text into the answer box, typed or pasted, and checks that "Ok" counts it as one right
// answer or one error and leaves the screen in step with the drill. Each row gives the text, the
// way it goes in and the outcome; answerBox() fills in the product of the question on screen,
// since that is known only once the window is up. The outcome's type is made known to Qt's
// meta-type system so that it can be a column.
Q_DECLARE_METATYPE(AnswerOutcome)

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void answerBox_data();
    void answerBox();
};

void TestHostileInput::answerBox_data()
{
    QTest::addColumn<QString>("text"); // "{p}" stands for the right product
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<AnswerOutcome>("outcome");

    const auto W = AnswerOutcome::Wrong;
    const auto C = AnswerOutcome::Correct;
    // More than the 32767 characters a QLineEdit takes by default, so the long rows also need the
    // box to have a higher limit.
    const QString digits(100'000, u'9');

    QTest::newRow("blanks only") << "   " << false << W;
    QTest::newRow("letters") << "dodici" << false << W;
    QTest::newRow("minus alone") << "-" << false << W;
    QTest::newRow("plus alone") << "+" << false << W;
    QTest::newRow("signs") << "+-" << false << W;
    QTest::newRow("exponent") << "1e999" << false << W;
    QTest::newRow("right answer with exponent") << "{p}e999" << false << C;
    QTest::newRow("100000 digits") << digits << true << W;
    // Zeros after the point leave the value equal to the product; in the next row the same zeros
    // make it far larger.
    QTest::newRow("right answer then 100000 zeros") << "{p}." + QString(100'000, u'0') << true << C;
    QTest::newRow("right answer times 10^100000") << "{p}" + QString(100'000, u'0') << true << W;
    QTest::newRow("multi-line, answer first") << "{p}\nciao\nmondo" << true << C;
    QTest::newRow("multi-line, answer framed") << "\n\t{p}\n" << true << C;
    // A newline does not end the number, so 12 with a 7 on the next line must not pass for 12. A
    // carriage return, in the next row, does end it.
    QTest::newRow("multi-line, digits on two lines") << "{p}\n7" << true << W;
    QTest::newRow("carriage return") << "{p}\r\n5" << true << C;
    QTest::newRow("right-to-left mark before") << QString(QChar(0x200F)) + "{p}" << false << W;
    QTest::newRow("right-to-left mark after") << "{p}" + QString(QChar(0x200F)) << false << C;
    QTest::newRow("right-to-left override") << QString(QChar(0x202E)) + "{p}" << true << W;
    // Wrong whatever the question: these digits read 21, and even a product of 21 does not make
    // them right.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0662\u0661") << false << W;
    QTest::newRow("full-width digits") << QString::fromUtf8("\uFF12\uFF11") << false << W;
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F600") << false << W;
    QTest::newRow("answer then emoji") << QString::fromUtf8("{p}\U0001F600") << false << C;
    // Pasted, the control characters stay in front of the number and spoil it. Typed, as in the
    // next row, the line edit drops them and only the product is left.
    QTest::newRow("control characters pasted") << QString::fromUtf8("\x01\x07{p}") << true << W;
    QTest::newRow("control characters typed") << QString::fromUtf8("\x01\x07{p}") << false << C;
    // The NUL ends the number: 12, NUL, 9 counts as 12 and not as 129.
    QTest::newRow("NUL after the answer") << "{p}" + QString(QChar(0)) + "9" << true << C;
    QTest::newRow("a lone newline") << "\n" << true << W;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "{p}" << true << W;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + "{p}" << true << W;
    QTest::newRow("lone surrogate after") << "{p}" + QString(QChar(0xD800)) << true << C;
}

void TestHostileInput::answerBox()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(AnswerOutcome, outcome);

    Window w(std::chrono::milliseconds(0));
    // 1 x 1 would make "1e999" right: move on to another question.
    while (w.product() == 1) {
        w.box("Text5")->setText(QStringLiteral("1"));
        QVERIFY(w.clickOkAndWaitForFinish());
    }
    // Read after the loop above, whose answers of 1 have already raised the count of right ones.
    const auto correctBefore = w.form->drill().correctCount();
    const double errorsBefore = w.form->drill().errorTotal();

    text.replace(QLatin1String("{p}"), QString::number(w.product()));
    // Neither paste() nor type() empties the box first, as answer() does.
    w.box("Text5")->clear();
    if (pasted)
        w.paste(text);
    else
        w.type(text);
    if (pasted)
        QCOMPARE(w.text("Text5"), text); // accepted whole, however long

    QVERIFY(w.clickOkAndWaitForFinish());
    const Drill &drill = w.form->drill();
    // Both totals are compared, so an answer counted on both sides, or on neither, fails too.
    QCOMPARE(drill.correctCount(), correctBefore + (outcome == AnswerOutcome::Correct ? 1 : 0));
    QCOMPARE(drill.errorTotal(), errorsBefore + (outcome == AnswerOutcome::Wrong ? 1 : 0));
    VERIFY_CONSISTENT(w);
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"

#include <QChar>
#include <QObject>
