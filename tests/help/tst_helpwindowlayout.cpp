// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tabaiuto.h"
#include "tabaiuto1.h"

#include "ProductGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <set>

// Tests the full table and the cross as windows of their own, without the main form: what each
// shows on opening, the way Tab walks through its cells, and the signal a click sends. Cells are
// found by object name, Command1 to Command100, counted row by row, so that the product r × c sits
// in number 10 × (r - 1) + c. After a pick the full table is merely hidden, whereas the cross is
// destroyed, so the two need different clean-up.
Q_DECLARE_METATYPE(std::set<int>)

namespace {

QPushButton *cellNamed(const QWidget &window, int n)
{
    return window.findChild<QPushButton *>(QStringLiteral("Command%1").arg(n));
}

// Asks isHidden, not isVisible: as long as the window itself has not been shown, isVisible is
// false for all its cells.
std::set<int> visibleCells(const QWidget &window)
{
    std::set<int> visible;
    for (int n = 1; n <= 100; ++n)
        if (!cellNamed(window, n)->isHidden())
            visible.insert(n);
    return visible;
}

} // namespace

// The two help windows on their own: caption, place, cells, keyboard order
// and what a click hands on.
class TestHelpWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void fullTableWindow();
    void fullTableKeyboardOrder();
    void crossWindow_data();
    void crossWindow();
    void crossKeyboardOrder();
    void crossWithoutAQuestionShowsNothing();
    void cellClicks();
};

void TestHelpWindowLayout::fullTableWindow()
{
    tabaiuto window;
    QCOMPARE(window.objectName(), QStringLiteral("tabaiuto"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Aiuto (Seleziona la risposta giusta!)"));
    QCOMPARE(window.geometry(), QRect(371, 110, 300, 279));
    QCOMPARE(window.grid()->pos(), QPoint(30, 19));
    QVERIFY(!window.isModal());
    QCOMPARE(window.parentWidget(), nullptr);
    QCOMPARE(visibleCells(window).size(), 100u);

    window.show();
    // The application's focus widget belongs to the active window, so it can be read only once
    // this one has been activated.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), cellNamed(window, 1));
}

// Conformance: 11.2.1.2, 11.2.4.3
void TestHelpWindowLayout::fullTableKeyboardOrder()
{
    tabaiuto window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Cell 1 has the focus at the start. Each Tab goes to whichever cell has the focus now, so a
    // wrong step fails at its own n.
    for (int n = 2; n <= 100; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cellNamed(window, n));
    }
    // From the last cell Tab goes round to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cellNamed(window, 1));
}

void TestHelpWindowLayout::crossWindow_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<std::set<int>>("visible");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("crossing");

    // Row 7 is cells 61 to 70 and column 3 is 3, 13 and so on up to 93. They share cell 63, so 10
    // + 10 - 1 = 19 are visible, and the focus falls on the highest number, 93.
    QTest::newRow("7 x 3") << "7"
                           << "3" << std::set<int>{3,  13, 23, 33, 43, 53, 61, 62, 63, 64,
                                                   65, 66, 67, 68, 69, 70, 73, 83, 93}
                           << 93 << "21";
    QTest::newRow("4 x 4") << "4"
                           << "4" << std::set<int>{4,  14, 24, 31, 32, 33, 34, 35, 36, 37,
                                                   38, 39, 40, 44, 54, 64, 74, 84, 94}
                           << 94 << "16";
    QTest::newRow("1 x 10") << "1"
                            << "10" << std::set<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                     20, 30, 40, 50, 60, 70, 80, 90, 100}
                            << 100 << "10";
    // Row 10 holds the highest numbers, so the focus is at the end of the row, on 100, and not on
    // the column's last cell, 93.
    QTest::newRow("10 x 3") << "10"
                            << "3" << std::set<int>{3,  13, 23, 33, 43, 53, 63, 73, 83, 91,
                                                    92, 93, 94, 95, 96, 97, 98, 99, 100}
                            << 100 << "30";
}

// Conformance: 4.2.3
void TestHelpWindowLayout::crossWindow()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(std::set<int>, visible);
    QFETCH(int, focus);
    QFETCH(QString, crossing);

    tabaiuto1 window(a, b);
    QCOMPARE(window.objectName(), QStringLiteral("tabaiuto1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form2"));
    // The caption says nothing to a screen reader's user; the name does.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("Aiuto: la riga e la colonna della domanda"));
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(window.size(), QSize(312, 289));
    QCOMPARE(window.grid()->pos(), QPoint(36, 24));
    QCOMPARE(window.parentWidget(), nullptr);
    QCOMPARE(visibleCells(window), visible);
    QCOMPARE(window.grid()->cell(a.toInt(), b.toInt())->text(), crossing);

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), cellNamed(window, focus));
}

// Conformance: 11.2.1.2, 11.2.4.3
void TestHelpWindowLayout::crossKeyboardOrder()
{
    // Backwards from the highest visible cell, hidden cells skipped.
    tabaiuto1 window(QStringLiteral("7"), QStringLiteral("3"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The 19 visible cells, then 93 once more for the step round from the lowest to the highest.
    const int expected[] = {93, 83, 73, 70, 69, 68, 67, 66, 65, 64,
                            63, 62, 61, 53, 43, 33, 23, 13, 3,  93};
    QCOMPARE(QApplication::focusWidget(), cellNamed(window, expected[0]));
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        // Plain Tab, not Shift+Tab, goes to the lower numbers in this window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cellNamed(window, expected[i]));
    }
}

void TestHelpWindowLayout::crossWithoutAQuestionShowsNothing()
{
    // Braces, because round brackets here would declare a function.
    tabaiuto1 empty{QString(), QString()};
    QVERIFY(visibleCells(empty).empty());
    // 0 and 11 lie just outside 1 to 10, one on each side, and neither may leave a row or column
    // showing.
    tabaiuto1 outOfRange(QStringLiteral("0"), QStringLiteral("11"));
    QVERIFY(visibleCells(outOfRange).empty());
}

void TestHelpWindowLayout::cellClicks()
{
    auto *full = new tabaiuto;
    QPointer<tabaiuto> fullAlive(full);
    full->show();
    QVERIFY(QTest::qWaitForWindowExposed(full));
    QSignalSpy fullPicked(full, &tabaiuto::productPicked);
    QTest::mouseClick(cellNamed(*full, 36), Qt::LeftButton); // 4 x 6
    QCOMPARE(fullPicked.count(), 1);
    QCOMPARE(fullPicked.at(0).at(0).toInt(), 24);
    QVERIFY(full->isHidden());
    // Runs the event loop, so that a deletion merely put off would have happened before the next
    // check.
    QTest::qWait(10);
    QVERIFY(fullAlive); // hidden, not discarded

    auto *cross = new tabaiuto1(QStringLiteral("6"), QStringLiteral("2"));
    QPointer<tabaiuto1> crossAlive(cross);
    cross->show();
    QVERIFY(QTest::qWaitForWindowExposed(cross));
    QSignalSpy crossPicked(cross, &tabaiuto1::productPicked);
    QTest::mouseClick(cellNamed(*cross, 59), Qt::LeftButton); // 6 x 9
    QCOMPARE(crossPicked.count(), 1);
    QCOMPARE(crossPicked.at(0).at(0).toInt(), 54);
    // The cross may go only after its click has been handled, so the check keeps the event loop
    // running until the pointer is null.
    QTRY_VERIFY(!crossAlive); // discarded
    // Hidden but alive, and without a parent to delete it, the full table is the test's to free.
    delete full;
}

QTEST_MAIN(TestHelpWindowLayout)
#include "tst_helpwindowlayout.moc"
