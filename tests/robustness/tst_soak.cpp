// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenChecks.h"

#include <QDebug>
#include <QObject>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

using namespace Screen;

namespace {

// The memory the program holds. On Linux, what it holds in RAM. On Windows,
// the bytes in use in the process's heaps: its working set under Wine also
// counts the memory that Wine's server shares with every program of the
// session, which grows with every window any of them opens and outlives
// them (a new program starts with it).
double memoryHeldMiB()
{
#ifdef Q_OS_WIN
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
    std::size_t busy = 0;
    for (DWORD i = 0; i < count && i < std::size(heaps); ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return static_cast<double>(busy) / (1 << 20);
#else
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
#endif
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
    const double warmMemory = memoryHeldMiB();
    std::printf("after warm-up: %lld widgets, %.1f MiB held\n", static_cast<long long>(warmWidgets),
                warmMemory);

    std::vector<double> memory;
    for (int c = 1; c <= checkpoints; ++c) {
        for (int i = 0; i < (answerCycles - 1000) / checkpoints; ++i)
            cycle(1000 + i);
        const qsizetype widgets = QApplication::allWidgets().size();
        memory.push_back(memoryHeldMiB());
        std::printf("checkpoint %2d: %lld widgets, %.1f MiB held\n", c,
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
        QVERIFY2(secondHalf - firstHalf < 2.0, "the memory held keeps growing");
        QVERIFY2(memory.back() - warmMemory < 4.0, "the memory held grew after warm-up");
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
