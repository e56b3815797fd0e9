// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>

// What the screen reader's side is told, in place of Qt's bridge: the focus
// events that reach it, by the object they are about.
namespace {

QList<QPointer<QObject>> told;
QList<QPointer<QObject>> toldAnything; // every event's object

void screenReader(QAccessibleEvent *event)
{
    toldAnything.append(event->object());
    if (event->type() == QAccessible::Focus)
        told.append(event->object());
}

void focusOn(QWidget *widget)
{
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// A window with the answer box and another box, shown, the focus in the
// other one.
struct TwoBoxes
{
    QWidget window;
    QLineEdit *answer = new QLineEdit(QStringLiteral("56"), &window);
    QLineEdit *other = new QLineEdit(&window);

    [[nodiscard]] bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus();
        return true;
    }
};

} // namespace

class TestHeldFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heldFocusIsToldOnRelease();
    void nothingOfTheHeldControlUntilItsFocus();
    void noFocusToldOnceTheControlLostIt();
    void twoHoldersAtOnce_data();
    void twoHoldersAtOnce();
    void aHandlerInstalledMeanwhileStays();
};

void TestHeldFocus::initTestCase()
{
    // Qt hands nothing to an update handler while no screen reader's bridge
    // is active: run elsewhere, this test would test nothing.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                              "Qt's accessibility bridge is not active here", 20000);
}

void TestHeldFocus::init()
{
    told.clear();
    toldAnything.clear();
    QAccessible::installUpdateHandler(screenReader);
}

void TestHeldFocus::cleanup()
{
    // Whatever the holders did, the screen reader's handler is back.
    QVERIFY(QAccessible::installUpdateHandler(nullptr) == screenReader);
}

void TestHeldFocus::heldFocusIsToldOnRelease()
{
    // The focus moved as a user moves it, Qt telling the screen reader.
    QWidget window;
    auto *answer = new QWidget(&window);
    auto *other = new QWidget(&window);
    answer->setFocusPolicy(Qt::StrongFocus);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    HeldFocus held;
    held.hold(answer);
    told.clear();
    answer->setFocus();
    QVERIFY(held.holdsFocus());
    QVERIFY(told.isEmpty());
    other->setFocus(); // not held: told at once
    QCOMPARE(told, QList<QPointer<QObject>>{other});
    QVERIFY(!held.holdsFocus()); // the focus went on: nothing left to tell
    answer->setFocus();
    QCOMPARE(told.size(), 1);
    held.release();
    QCOMPARE(told, (QList<QPointer<QObject>>{other, answer}));
    // Let go, the holder holds nothing back.
    other->setFocus();
    QCOMPARE(told.size(), 3);
}

void TestHeldFocus::nothingOfTheHeldControlUntilItsFocus()
{
    // The answer box cleared while its focus is held: a screen reader told
    // of the change would take the box for the focus, and read nothing as
    // the focus is told.
    TwoBoxes boxes;
    QVERIFY(boxes.show());
    QLineEdit *answer = boxes.answer;
    QLineEdit *other = boxes.other;

    HeldFocus held;
    held.hold(answer);
    answer->setFocus();
    toldAnything.clear();
    answer->clear();
    other->setText(QStringLiteral("1")); // not held: told
    QVERIFY(!toldAnything.isEmpty());
    QVERIFY(!toldAnything.contains(answer));
    held.release();
    QCOMPARE(told.last(), answer);
    toldAnything.clear();
    answer->setText(QStringLiteral("7")); // let go: told again
    QVERIFY(toldAnything.contains(answer));
}

void TestHeldFocus::noFocusToldOnceTheControlLostIt()
{
    // The child went to another program during the pause: the answer box
    // has lost the focus by the time the hold ends, and a screen reader told
    // of its focus then would read a control of a window in the background.
    TwoBoxes boxes;
    QVERIFY(boxes.show());
    QLineEdit *answer = boxes.answer;

    HeldFocus held;
    held.hold(answer);
    answer->setFocus();
    QVERIFY(held.holdsFocus());
    QWidget elsewhere; // nothing in it takes the focus
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!answer->hasFocus());
    QVERIFY2(held.holdsFocus(), "the window's losing the focus was taken for a focus elsewhere");
    told.clear();
    held.release();
    QVERIFY(!told.contains(answer));
}

void TestHeldFocus::twoHoldersAtOnce_data()
{
    QTest::addColumn<bool>("firstGoesFirst");
    QTest::newRow("released in the order they held") << true;
    QTest::newRow("released the other way round") << false;
}

void TestHeldFocus::twoHoldersAtOnce()
{
    // Two windows, each with its own holder, as the program may have: a
    // second holder once took the first one's handler for the one to pass
    // events on to, and the next event recursed until the stack ran out.
    QFETCH(bool, firstGoesFirst);
    QWidget a, b, c;
    auto first = std::make_unique<HeldFocus>();
    auto second = std::make_unique<HeldFocus>();
    first->hold(&a);
    second->hold(&b);

    focusOn(&c);
    QCOMPARE(told, QList<QPointer<QObject>>{&c});
    focusOn(&a);
    focusOn(&b);
    QCOMPARE(told.size(), 1);
    QVERIFY(second->holdsFocus());
    QVERIFY(!first->holdsFocus()); // the focus went on from a to b

    if (firstGoesFirst) {
        first.reset();
        focusOn(&c);
        QCOMPARE(told, (QList<QPointer<QObject>>{&c, &c}));
        second.reset();
    } else {
        second.reset();
        first.reset();
    }
    focusOn(&a);
    QCOMPARE(told.last(), QPointer<QObject>(&a));
}

void TestHeldFocus::aHandlerInstalledMeanwhileStays()
{
    // Another handler put in front while one holds is not taken away when
    // the holder lets go, and events still reach the screen reader.
    static QAccessible::UpdateHandler behind = nullptr;
    static int seenInFront = 0;
    seenInFront = 0;
    QWidget a, c;
    HeldFocus held;
    held.hold(&a);
    behind = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        ++seenInFront;
        behind(event);
    });
    held.release();
    focusOn(&c);
    QCOMPARE(seenInFront, 1);
    QCOMPARE(told, QList<QPointer<QObject>>{&c});
    // Put back as it was, for cleanup() to find the screen reader's.
    QAccessible::installUpdateHandler(behind);
    held.hold(&a);
    held.release();
}

QTEST_MAIN(TestHeldFocus)
#include "tst_heldfocus.moc"
