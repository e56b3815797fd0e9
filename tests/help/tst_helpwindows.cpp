// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Form1.h"
#include "MainWindow.h"
#include "ProductGrid.h"
#include "tabaiuto.h"
#include "tabaiuto1.h"

#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

using Screen::control;
using Screen::settle;
using Screen::Window;
using Screen::windowsNamed;

template<class T>
T *helpWindow(const char *name)
{
    const auto found = windowsNamed(name);
    return found.size() == 1 ? qobject_cast<T *>(found.first()) : nullptr;
}

void clickCell(QWidget *window, int n)
{
    QTest::mouseClick(control(*window, QStringLiteral("Command%1").arg(n)), Qt::LeftButton);
}

} // namespace

class TestHelpWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tableHelpChargesAndDisablesItself();
    void tableHelpCellFillsAnswerAndHides();
    void tableHelpKeepsPlaceUntilClosed();
    void tableHelpDuringPause();
    void tableHelpPenaltyCountsWhenPauseEnds();
    void pickDuringCorrectPauseIsErased();

    void crossHelpShowsQuestion();
    void crossHelpThreeTimes();
    void staleCrossWindow();
    void crossClickLeavesTableOpen();

    void keyboardPickLeavesFocusInAnswerBox_data();
    void keyboardPickLeavesFocusInAnswerBox();
    void pickIsSaidOnce();
    void helpOneHandsItsFocusToTheAnswerBox();

    void escapeClosesAHelpAsItsCloseBox_data();
    void escapeClosesAHelpAsItsCloseBox();
    void closingMainWindowClosesHelps();
    void discardedWindowsAreDestroyed();

    void everyPointerTargetIsAtLeast24Pixels();
};

void TestHelpWindows::initTestCase()
{
    // CTest runs this test on an Italian desktop, as its decimal commas expect.
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
}

void TestHelpWindows::cleanup()
{
    settle();
    QVERIFY(windowsNamed("tabaiuto").isEmpty());
    QVERIFY(windowsNamed("tabaiuto1").isEmpty());
}

void TestHelpWindows::tableHelpChargesAndDisablesItself()
{
    Window w;
    w.click("Command2");
    QCOMPARE(w.text("Text6"), QStringLiteral("1"));
    QCOMPARE(w.text("Text17"), QStringLiteral("0,25"));
    QVERIFY(!w.enabled("Command2"));
    auto *table = helpWindow<tabaiuto>("tabaiuto");
    QVERIFY(table);
    QVERIFY(table->isVisible());
    QVERIFY(!table->isModal());

    // An "Ok" press, even with no answer, enables it again.
    w.click("Command1");
    QVERIFY(w.enabled("Command2"));
    w.click("Command2");
    QCOMPARE(w.text("Text6"), QStringLiteral("2"));
    QCOMPARE(w.text("Text17"), QStringLiteral("0,5"));
    QCOMPARE(helpWindow<tabaiuto>("tabaiuto"), table); // the same window
}

void TestHelpWindows::tableHelpCellFillsAnswerAndHides()
{
    Window w;
    w.answer(QStringLiteral("99"));
    w.click("Command2");
    auto *table = helpWindow<tabaiuto>("tabaiuto");
    QVERIFY(QTest::qWaitForWindowExposed(table));
    // A product that is wrong for the question: 5 x 8, or else 7 x 6.
    const bool fiveByEight = w.product() != 40;
    const int picked = fiveByEight ? 40 : 42;
    clickCell(table, fiveByEight ? 10 * (5 - 1) + 8 : 10 * (7 - 1) + 6);
    QCOMPARE(w.text("Text5"), QString::number(picked));
    QVERIFY(table->isHidden());
    settle();
    QCOMPARE(helpWindow<tabaiuto>("tabaiuto"), table);
    // Nothing is checked until "Ok"; then the picked number counts as usual.
    QCOMPARE(w.form->drill().errorTotal(), 0.25);
    w.click("Command1");
    QVERIFY(w.waitForFinish());
    QCOMPARE(w.text("Text17"), QStringLiteral("1,25"));
}

void TestHelpWindows::tableHelpKeepsPlaceUntilClosed()
{
    Window w;
    w.click("Command2");
    auto *table = helpWindow<tabaiuto>("tabaiuto");
    QCOMPARE(table->geometry().topLeft(), QPoint(371, 110));
    table->move(50, 60);
    const QPoint moved = table->pos();
    clickCell(table, 1);
    QVERIFY(table->isHidden());
    w.answer(QString()); // an empty "Ok" enables help 1 at once
    w.click("Command1");
    w.click("Command2");
    QCOMPARE(helpWindow<tabaiuto>("tabaiuto"), table);
    QVERIFY(table->isVisible());
    QCOMPARE(table->pos(), moved);

    // The close box discards it; the next opening is a new one at the fixed place.
    QPointer<tabaiuto> old(table);
    QVERIFY(table->close());
    settle();
    QVERIFY(!old);
    w.click("Command1");
    w.click("Command2");
    auto *fresh = helpWindow<tabaiuto>("tabaiuto");
    QVERIFY(fresh);
    QVERIFY(fresh->isVisible());
    QCOMPARE(fresh->geometry().topLeft(), QPoint(371, 110));
}

void TestHelpWindows::tableHelpDuringPause()
{
    Window w(std::chrono::milliseconds(800));
    w.answer(QStringLiteral("0"));
    w.click("Command1");
    QVERIFY(w.enabled("Command2"));
    w.click("Command2");
    QVERIFY(!w.enabled("Command2"));
    QVERIFY(w.waitForFinish());
    // Enabled again by the press whose pause it was opened in.
    QVERIFY(w.enabled("Command2"));
    w.click("Command2");
    QCOMPARE(w.text("Text6"), QStringLiteral("2"));
    QCOMPARE(w.text("Text17"), QStringLiteral("1,5"));
}

void TestHelpWindows::tableHelpPenaltyCountsWhenPauseEnds()
{
    Window w(std::chrono::milliseconds(800));
    w.answer(QString::number(w.product()));
    w.click("Command1");
    w.click("Command2");
    QCOMPARE(w.text("Text17"), QStringLiteral("0,25")); // at once
    QVERIFY(w.text("Text18").isEmpty());
    QVERIFY(w.waitForFinish());
    QCOMPARE(w.text("Text18"), QStringLiteral("80"));
    QCOMPARE(w.text("Text19"), QStringLiteral("20"));
}

void TestHelpWindows::pickDuringCorrectPauseIsErased()
{
    Window w(std::chrono::milliseconds(800));
    w.answer(QString::number(w.product()));
    w.click("Command1");
    w.click("Command3");
    auto *cross = helpWindow<tabaiuto1>("tabaiuto1");
    QVERIFY(cross);
    const int a = w.form->drill().factorA(), b = w.form->drill().factorB();
    clickCell(cross, 10 * (a - 1) + b);
    QCOMPARE(w.text("Text5"), QString::number(a * b));
    QVERIFY(w.waitForFinish());
    QVERIFY(w.text("Text5").isEmpty());
}

void TestHelpWindows::crossHelpShowsQuestion()
{
    Window w;
    const int a = w.form->drill().factorA(), b = w.form->drill().factorB();
    w.click("Command3");
    QCOMPARE(w.text("Text17"), QStringLiteral("0,5"));
    QCOMPARE(w.text("Text7"), QStringLiteral("1"));
    QVERIFY(w.enabled("Command3"));
    auto *cross = helpWindow<tabaiuto1>("tabaiuto1");
    QVERIFY(cross);
    QVERIFY(QTest::qWaitForWindowExposed(cross));
    int visible = 0;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) {
            const bool shown = cross->grid()->cell(r, c)->isVisible();
            QCOMPARE(shown, r == a || c == b);
            visible += shown;
        }
    QCOMPARE(visible, 19);

    clickCell(cross, 10 * (a - 1) + b);
    QCOMPARE(w.text("Text5"), QString::number(a * b));
    settle();
    QVERIFY(windowsNamed("tabaiuto1").isEmpty());
    w.click("Command1");
    QVERIFY(w.waitForFinish());
    QCOMPARE(w.text("Text16"), QStringLiteral("1"));
    QCOMPARE(w.text("Text18"), QStringLiteral("66"));
    QCOMPARE(w.text("Text19"), QStringLiteral("34"));
}

void TestHelpWindows::crossHelpThreeTimes()
{
    Window w;
    w.click("Command3");
    w.click("Command3");
    w.click("Command3");
    settle();
    QCOMPARE(w.text("Text17"), QStringLiteral("1,5"));
    QCOMPARE(w.text("Text7"), QStringLiteral("3"));
    QCOMPARE(windowsNamed("tabaiuto1").size(), 1);
}

void TestHelpWindows::staleCrossWindow()
{
    Window w;
    const int a = w.form->drill().factorA(), b = w.form->drill().factorB();
    w.click("Command3");
    auto *cross = helpWindow<tabaiuto1>("tabaiuto1");
    w.answer(QString::number(a * b));
    w.click("Command1");
    QVERIFY(w.waitForFinish());
    // The window still shows the old question's cross.
    QCOMPARE(helpWindow<tabaiuto1>("tabaiuto1"), cross);
    QVERIFY(cross->grid()->cell(a, b)->isVisible());
    clickCell(cross, 10 * (a - 1) + b);
    QCOMPARE(w.text("Text5"), QString::number(a * b));
}

void TestHelpWindows::crossClickLeavesTableOpen()
{
    Window w;
    w.click("Command2");
    w.click("Command3");
    auto *table = helpWindow<tabaiuto>("tabaiuto");
    auto *cross = helpWindow<tabaiuto1>("tabaiuto1");
    QVERIFY(table && cross);
    clickCell(cross, 10 * (w.form->drill().factorA() - 1) + 1);
    settle();
    QVERIFY(windowsNamed("tabaiuto1").isEmpty());
    QCOMPARE(helpWindow<tabaiuto>("tabaiuto"), table);
    QVERIFY(table->isVisible());
}

void TestHelpWindows::keyboardPickLeavesFocusInAnswerBox_data()
{
    QTest::addColumn<QString>("help");
    QTest::newRow("full table") << "Command2";
    QTest::newRow("cross") << "Command3";
}

// Conformance: 11.2.1.1.1
void TestHelpWindows::keyboardPickLeavesFocusInAnswerBox()
{
    // Space on the help button, Space on the cell the help window opens on:
    // the product is in the answer box and said, the focus is there too, and
    // one more Space pays for nothing.
    QFETCH(QString, help);
    Window w;
    QWidget *button = w.widget(help.toLatin1().constData());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QPointer<QWidget> helpWindow;
    QTRY_VERIFY((helpWindow = QApplication::activeWindow()) && helpWindow != w.form.get());
    QWidget *cell = QApplication::focusWidget();
    QVERIFY(cell && cell->window() == helpWindow);
    const QString product = static_cast<QPushButton *>(cell)->text();
    QTest::keyClick(cell, Qt::Key_Space);

    QTRY_COMPARE(QApplication::activeWindow(), w.form.get());
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QCOMPARE(w.text("Text5"), product);
    auto *announcer = w.form->findChild<Announcer *>(QStringLiteral("Announcer"));
    QTRY_COMPARE(announcer->lastSaid(), QStringLiteral("Hai scelto ") + product);

    const double charged = w.form->drill().errorTotal();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    QCOMPARE(w.form->drill().errorTotal(), charged);
    delete helpWindow.data(); // the full table is only hidden
}

void TestHelpWindows::pickIsSaidOnce()
{
    // "Hai scelto N" waits for the main window to be active again, and is said
    // then, once: not again each later time the child comes back to it.
    Window w;
    w.click("Command3");
    QPointer<QWidget> cross;
    QTRY_VERIFY((cross = QApplication::activeWindow()) && cross != w.form.get());
    const QString product = QString::number(w.product());
    QTest::mouseClick(cross->findChild<QPushButton *>(QStringLiteral("Command%1")
                                                          .arg(10 * (w.form->drill().factorA() - 1)
                                                               + w.form->drill().factorB())),
                      Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), w.form.get());
    auto *announcer = w.form->findChild<Announcer *>(QStringLiteral("Announcer"));
    QTRY_COMPARE(announcer->lastSaid(), QStringLiteral("Hai scelto ") + product);

    // Something else said (a wrong answer's verdict, after which nothing
    // more is said), then the main window left and come back to.
    w.answer(QStringLiteral("0"));
    QVERIFY(w.clickOkAndWaitForFinish());
    QTRY_VERIFY(announcer->lastSaid().startsWith(QStringLiteral("ERRATO!!")));
    QTest::qWait(50);
    const QString before = announcer->lastSaid();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &elsewhere);
    w.form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.form.get());
    QTest::qWait(50); // what is said is said after the handler under way
    QCOMPARE(announcer->lastSaid(), before);
}

void TestHelpWindows::helpOneHandsItsFocusToTheAnswerBox()
{
    // Help 1 disables itself; the focus it leaves must not land on help 2.
    Window w;
    w.widget("Command2")->setFocus();
    QTest::keyClick(w.widget("Command2"), Qt::Key_Space);
    QVERIFY(!w.enabled("Command2"));
    QCOMPARE(w.form->focusWidget(), w.widget("Text5"));
    delete helpWindow<tabaiuto>("tabaiuto");
}

void TestHelpWindows::escapeClosesAHelpAsItsCloseBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("errors");
    QTest::newRow("full table") << "Command2"
                                << "tabaiuto"
                                << "0,25";
    QTest::newRow("cross") << "Command3"
                           << "tabaiuto1"
                           << "0,5";
}

// Conformance: 4.2.7, 5.9, 11.2.1.2
void TestHelpWindows::escapeClosesAHelpAsItsCloseBox()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, errors);
    Window w;
    w.answer(QStringLiteral("7"));
    w.click(button.toLatin1().constData());
    const QList<QWidget *> opened = windowsNamed(window.toLatin1().constData());
    QCOMPARE(opened.size(), 1);
    QPointer<QWidget> help(opened.first());
    QWidget *cell = help->focusWidget();
    QVERIFY(cell);
    // Not with a modifier: Shift+Escape is no way out.
    QTest::keyClick(cell, Qt::Key_Escape, Qt::ShiftModifier);
    settle();
    QVERIFY(help);
    QTest::keyClick(cell, Qt::Key_Escape);
    settle();
    QVERIFY(!help);
    // No pick: the answer stays, and the help costs what it cost as it opened.
    QCOMPARE(w.text("Text5"), QStringLiteral("7"));
    QCOMPARE(w.text("Text17"), errors);
}

void TestHelpWindows::closingMainWindowClosesHelps()
{
    Window w(std::chrono::milliseconds(800));
    w.click("Command2");
    w.click("Command3");
    w.answer(QString::number(w.product()));
    w.click("Command1"); // and close during the pause
    QPointer<QWidget> table(helpWindow<tabaiuto>("tabaiuto"));
    QPointer<QWidget> cross(helpWindow<tabaiuto1>("tabaiuto1"));
    QVERIFY(table && cross);
    QVERIFY(w.form->close());
    settle();
    QVERIFY(!table);
    QVERIFY(!cross);
    QTest::qWait(1000);
    w.form.reset();
}

void TestHelpWindows::discardedWindowsAreDestroyed()
{
    Window w;
    const auto before = QApplication::allWidgets().size();
    for (int i = 0; i < 300; ++i) {
        w.click("Command3");
        if (i % 3 == 0)
            helpWindow<tabaiuto1>("tabaiuto1")->close();
        w.click("Command2");
        if (i % 2 == 0)
            helpWindow<tabaiuto>("tabaiuto")->close();
        w.click("Command1");
        settle();
    }
    settle();
    // At most one window of each kind is alive, with its 100 cells.
    QVERIFY(windowsNamed("tabaiuto").size() <= 1);
    QVERIFY(windowsNamed("tabaiuto1").size() <= 1);
    QVERIFY(QApplication::allWidgets().size() <= before + 2 * 102);
    QCOMPARE(w.form->drill().crossHelpUses(), 300.0);
    QCOMPARE(w.form->drill().tableHelpUses(), 300);
}

// Every button and text box a child may click, in the three windows, leaves
// at least 24 x 24 pixels to the pointer at the normal scale, where the
// controls above it leave it uncovered: the product cells overlap their
// neighbours by a pixel.
// Conformance: 4.2.7
void TestHelpWindows::everyPointerTargetIsAtLeast24Pixels()
{
    Form1 main;
    tabaiuto table;
    tabaiuto1 cross(QStringLiteral("3"), QStringLiteral("7"));
    QStringList tooSmall;
    int targets = 0;
    for (QWidget *window : std::initializer_list<QWidget *>{&main, &table, &cross}) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const auto *box = qobject_cast<QLineEdit *>(control);
            if (control->isHidden() || !(qobject_cast<QPushButton *>(control) || box)
                || (box && (box->isReadOnly() || !box->isEnabled())))
                continue;
            QRegion uncovered(control->geometry());
            const QObjectList &siblings = control->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i)
                if (auto *above = qobject_cast<QWidget *>(siblings.at(i));
                    above && !above->isHidden())
                    uncovered -= above->geometry();
            ++targets;
            if (!(QRegion(QRect(control->pos(), QSize(24, 24))) - uncovered).isEmpty())
                tooSmall << window->objectName() + u'/' + control->objectName();
        }
    }
    QCOMPARE(targets, 5 + 100 + 19); // the answer box and four buttons, the table, the cross
    QCOMPARE(tooSmall, QStringList());
}

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
