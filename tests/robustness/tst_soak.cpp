// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenChecks.h"

#include <QDebug>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

using namespace Screen;

namespace {

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true; // its quarantine holds freed memory
#else
constexpr bool underAddressSanitizer = false;
#endif

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void thousandsOfCyclesLeakNothing();
};

void TestSoak::thousandsOfCyclesLeakNothing()
{
    // The pause is shortened here only; the program keeps its 1.5 s.
    Window w(std::chrono::milliseconds(0));
    constexpr int answerCycles = 10'000;
    constexpr int checkpoints = 10;
    int helpOpenings = 0;

    auto cycle = [&](int i) {
        w.box("Text5")->setText(i % 3 ? QString::number(w.product()) : QStringLiteral("0"));
        if (i % 2 == 0) {
            // Two help openings every other cycle: 10,000 in all.
            w.click(i % 4 == 0 ? "Command2" : "Command3");
            const auto helps = windowsNamed(i % 4 == 0 ? "tabaiuto" : "tabaiuto1");
            if (i % 8 == 0)
                helps.first()->close();
            else
                QTest::mouseClick(
                    helps.first()->findChild<QPushButton *>(
                        QStringLiteral("Command%1")
                            .arg(10 * (w.form->drill().factorA() - 1) + w.form->drill().factorB())),
                    Qt::LeftButton);
            w.click("Command3");
            helpOpenings += 2;
        }
        QVERIFY(w.clickOkAndWaitForFinish());
        settle();
    };

    for (int i = 0; i < 1000; ++i)
        cycle(i);
    const qsizetype warmWidgets = QApplication::allWidgets().size();
    const double warmMemory = residentMiB();
    std::printf("after warm-up: %lld widgets, %.1f MiB resident\n",
                static_cast<long long>(warmWidgets), warmMemory);

    std::vector<double> memory;
    for (int c = 1; c <= checkpoints; ++c) {
        for (int i = 0; i < (answerCycles - 1000) / checkpoints; ++i)
            cycle(1000 + i);
        const qsizetype widgets = QApplication::allWidgets().size();
        memory.push_back(residentMiB());
        std::printf("checkpoint %2d: %lld widgets, %.1f MiB resident\n", c,
                    static_cast<long long>(widgets), memory.back());
        QVERIFY(widgets <= warmWidgets);
        VERIFY_CONSISTENT(w);
    }
    std::printf("%d answer cycles, %d help openings; memory %.1f -> %.1f MiB\n", answerCycles,
                helpOpenings, warmMemory, memory.back());
    QCOMPARE(w.form->drill().tableHelpUses() + int(w.form->drill().crossHelpUses()), helpOpenings);
    QCOMPARE(helpOpenings, answerCycles);

    if (!underAddressSanitizer) {
        // No growth trend: the second half of the run holds no more than the
        // first, give or take the allocator's slack.
        const double firstHalf = *std::max_element(memory.begin(), memory.begin() + 5);
        const double secondHalf = *std::max_element(memory.begin() + 5, memory.end());
        QVERIFY2(secondHalf - firstHalf < 2.0, "resident memory keeps growing");
        QVERIFY2(memory.back() - warmMemory < 4.0, "resident memory grew after warm-up");
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
