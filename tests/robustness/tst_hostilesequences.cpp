// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenChecks.h"

#include <random>

using namespace Screen;

// Presses the buttons faster, more often and in stranger orders than a pupil would, and checks
// that the counts, the percentages and the help windows still agree with the drill. The tests
// differ mainly in the length of the verdict pause: long enough to press during it, or so short
// that random presses fall both inside and outside it. Each test owns its main window, which is
// gone by the time cleanup() looks for help windows left behind.
class TestHostileSequences : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void okHammered();
    void helpsHammeredDuringPause();
    void randomClicksInEveryState_data();
    void randomClicksInEveryState();
    void closedDuringPauseWithHelpsOpen();
};

void TestHostileSequences::cleanup()
{
    // Windows waiting for their deferred deletion are still listed as top-level ones, so they have
    // to go before the count.
    settle();
    QVERIFY(windowsNamed("tabaiuto").isEmpty());
    QVERIFY(windowsNamed("tabaiuto1").isEmpty());
}

void TestHostileSequences::okHammered()
{
    Window w(std::chrono::milliseconds(600));
    w.box("Text5")->setText(QString::number(w.product() + 1));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    for (int i = 0; i < 50; ++i)
        w.click("Command1"); // only the first gets through: "Ok" is disabled meanwhile
    QCOMPARE(w.form->drill().errorTotal(), 1.0);
    VERIFY_CONSISTENT(w);
    QVERIFY(finished.wait(5000));
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i)
            w.click("Command1");
        // The 20 presses must be over before the 600 ms pause is: wait() sees only a signal
        // emitted after it is called.
        QVERIFY(finished.wait(5000));
        VERIFY_CONSISTENT(w);
    }
    // One answer from the first burst and one from each of the 5 rounds, however many presses were
    // made.
    QCOMPARE(finished.count(), 6);
    QCOMPARE(w.form->drill().errorTotal(), 6.0);
}

void TestHostileSequences::helpsHammeredDuringPause()
{
    // A pause that outlasts the hammering however slowly the platform opens
    // the windows (20 cross windows took longer than a second under Wine),
    // ended by the test once it is done.
    Window w(std::chrono::minutes(10));
    w.box("Text5")->setText(QString::number(w.product()));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.click("Command1");
    for (int i = 0; i < 20; ++i) {
        w.click("Command2"); // once: it disables itself
        w.click("Command3"); // every time, each replacing the last cross window
        w.click("Command4");
        VERIFY_CONSISTENT(w);
    }
    settle();
    QCOMPARE(w.form->drill().tableHelpUses(), 1);
    QCOMPARE(w.form->drill().crossHelpUses(), 20.0);
    // The answer was right, so all of this comes from the helps opened: 1 table and 20 crosses.
    QCOMPARE(w.form->drill().errorTotal(), 10.25);
    QCOMPARE(windowsNamed("tabaiuto1").size(), 1);
    QVERIFY(w.inFeedback());
    QCOMPARE(finished.count(), 0);
    w.form->setPauseDuration(std::chrono::milliseconds(0)); // restarts the pause's timer
    QVERIFY(finished.wait(5000));
    QVERIFY(!w.inFeedback());
    // With the pause over, the percentages are compared as well. 1 out of 11.25 is 8.88 %, which
    // shows as 8, cut and not rounded.
    VERIFY_CONSISTENT(w);
    // 1 right against 10.25 errors.
    QCOMPARE(w.text("Text18"), QStringLiteral("8"));
}

void TestHostileSequences::randomClicksInEveryState_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestHostileSequences::randomClicksInEveryState()
{
    // Random presses of everything a pupil can press, in any state, with the
    // numbers on screen checked after each one.
    QFETCH(unsigned, seed);
    Window w(std::chrono::milliseconds(3));
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be above zero. A plain remainder picks the same numbers with
    // every standard library, which std::uniform_int_distribution does not promise.
    auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };

    for (int step = 0; step < 1500; ++step) {
        switch (pick(12)) {
        case 0:
            w.box("Text5")->setText(QString::number(w.product()));
            break;
        case 1:
            w.box("Text5")->setText(QString::number(pick(101)));
            break;
        case 2:
            w.box("Text5")->clear();
            break;
        case 3:
        case 4:
            w.click("Command1");
            break;
        case 5:
            w.click("Command2");
            break;
        case 6:
            w.click("Command3");
            break;
        case 7:
            w.click("Command4");
            break;
        case 8:
        case 9: {
            const auto helps = windowsNamed(pick(2) ? "tabaiuto" : "tabaiuto1");
            if (!helps.isEmpty() && helps.first()->isVisible()) {
                // The cells are named Command1 to Command100, hence the 1 added to a pick of 0 to
                // 99.
                auto *cell = helps.first()->findChild<QPushButton *>(
                    QStringLiteral("Command%1").arg(1 + pick(100)));
                if (cell->isVisible())
                    QTest::mouseClick(cell, Qt::LeftButton);
            }
            break;
        }
        case 10:
            // The list is a copy, so closing windows does not disturb the loop.
            for (QWidget *help : windowsNamed(pick(2) ? "tabaiuto" : "tabaiuto1"))
                help->close();
            break;
        case 11:
            // Longer than the 3 ms pause, so that an answer under way can finish.
            QTest::qWait(5);
            break;
        }
        settle();
        QString why;
        // Calls consistent() itself, not VERIFY_CONSISTENT, to name the step in the message; the
        // row already names the seed.
        QVERIFY2(consistent(w, &why), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(why)));
    }
}

void TestHostileSequences::closedDuringPauseWithHelpsOpen()
{
    for (int round = 0; round < 20; ++round) {
        Window w(std::chrono::milliseconds(50));
        w.click("Command2");
        w.click("Command3");
        // Right in even rounds, wrong by one in odd ones: for a product of 12, 12 and then 13.
        w.box("Text5")->setText(QString::number(w.product() + round % 2));
        w.click("Command1");
        QVERIFY(w.form->close());
        settle();
        QVERIFY(windowsNamed("tabaiuto").isEmpty());
        QVERIFY(windowsNamed("tabaiuto1").isEmpty());
        if (round % 2)
            QTest::qWait(60); // the pause would have ended by now
        // In even rounds the form is destroyed without waiting for the 50 ms pause to run out, in
        // odd ones after it would have.
        w.form.reset();
    }
}

QTEST_MAIN(TestHostileSequences)
#include "tst_hostilesequences.moc"

#include <QObject>
