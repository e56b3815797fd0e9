// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told when a child presses "Ok" with Space: where
// the focus went, what the answer box said of itself as it came there, and
// the verdict. Qt hands these to a screen reader's bridge only while one is
// active, so this runs on a desktop with the accessibility bus, the recorder
// below standing in for Qt's bridge.

#include "Announcer.h"
#include "MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QVersionNumber>

#include <chrono>

using Screen::Window;

namespace {

struct Told
{
    QPointer<QObject> object;
    QString name;           // the object's accessible name, as it was then
    QString description;    // and its description
    QString announced;      // the text said; the rest are focus events
    bool focusLeft = false; // told that it no longer has the focus
};

QList<Told> told;

void screenReader(QAccessibleEvent *event)
{
    // The text said: from Qt 6.8 on Qt's announcement, before the program's
    // notification shown with the text in it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        told.append({event->object(),
                     {},
                     {},
                     static_cast<QAccessibleAnnouncementEvent *>(event)->message()});
        return;
    }
#endif
    if (event->type() == QAccessible::ObjectShow
        && event->object()->objectName() == QLatin1String("Announcer")) {
        told.append(
            {event->object(), {}, {}, static_cast<Announcer *>(event->object())->lastSaid()});
        return;
    }
    QAccessibleInterface *about = event->accessibleInterface();
    if (event->type() == QAccessible::StateChanged
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().focused) {
        told.append({event->object(), {}, {}, {}, about && !about->state().focused});
        return;
    }
    if (event->type() != QAccessible::Focus)
        return;
    told.append({event->object(),
                 about ? about->text(QAccessible::Name) : QString(),
                 about ? about->text(QAccessible::Description) : QString(),
                 {}});
}

QList<Told> toldOf(QObject *object)
{
    QList<Told> found;
    for (const Told &t : told)
        if (t.announced.isNull() && !t.focusLeft && t.object == object)
            found.append(t);
    return found;
}

QString question(const Window &w)
{
    return QStringLiteral("Quanto fa %1 per %2?")
        .arg(w.form->drill().factorA())
        .arg(w.form->drill().factorB());
}

// Space on "Ok", as a child presses it with the focus there.
bool spaceOnOk(Window &w)
{
    QWidget *ok = w.widget("Command1");
    ok->setFocus();
    if (QApplication::focusWidget() != ok)
        return false;
    told.clear();
    QTest::keyClick(ok, Qt::Key_Space);
    return true;
}

} // namespace

class TestVerdictFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyAnswerTellsTheAnswerBox();
    void verdictThenTheQuestion_data();
    void verdictThenTheQuestion();
    void wrongVerdictKeptOnBrailleUntilAKey();
    void newQuestionOnANewAnswerBox_data();
    void newQuestionOnANewAnswerBox();
};

void TestVerdictFocus::initTestCase()
{
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                              "Qt's accessibility bridge is not active here", 20000);
}

void TestVerdictFocus::init()
{
    told.clear();
    QAccessible::installUpdateHandler(screenReader);
}

void TestVerdictFocus::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestVerdictFocus::emptyAnswerTellsTheAnswerBox()
{
    // Nothing to check: there is no pause, and the focus that "Ok" hands to
    // the answer box is told at once, or a screen reader says nothing of
    // where the child now is until the next "Ok".
    Window w(std::chrono::milliseconds(300));
    QVERIFY(spaceOnOk(w));
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QTRY_COMPARE(toldOf(w.box("Text5")).size(), 1);
    QVERIFY(toldOf(w.box("Text5"))[0].description.startsWith(question(w)));
    QVERIFY(w.enabled("Command1"));
}

void TestVerdictFocus::verdictThenTheQuestion_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("wrong answer") << false;
    QTest::newRow("right answer") << true;
}

// Conformance: 11.4.1.3.1
void TestVerdictFocus::verdictThenTheQuestion()
{
    QFETCH(bool, right);
    Window w(std::chrono::milliseconds(300));
    const QString asked = question(w);
    const QString verdict =
        right ? QStringLiteral("ESATTO!!") : QStringLiteral("ERRATO!! Riprova. ") + asked;
    w.answer(right ? QString::number(w.product()) : QStringLiteral("0"));
    QVERIFY(spaceOnOk(w));
    QVERIFY(w.waitForFinish());
    QLineEdit *box = w.box("Text5");
    QCOMPARE(QApplication::focusWidget(), box);
    if (!right) {
        // The verdict, which holds the question, stays on a braille display
        // for the screen reader's flash time: the focus, which would take it
        // off, is told after it, not as the pause ends.
        QCOMPARE(toldOf(box).size(), 0);
        const int flash = int((Announcer::brailleFlash + Announcer::brailleFlashMargin).count());
        QTRY_COMPARE_WITH_TIMEOUT(toldOf(box).size(), 1, flash + 2000);
    }
    QCOMPARE(toldOf(box).size(), 1);
    const Told came = toldOf(box)[0];

    // First that "Ok" has lost the focus, so that a screen reader that has
    // not yet read it coming there drops it; then the verdict; the answer box
    // is told when the pause is over, with its own name and the question it
    // now asks.
    QCOMPARE(told[0].object, w.widget("Command1"));
    QVERIFY(told[0].focusLeft);
    if (right && QLibraryInfo::version() < QVersionNumber(6, 8)) {
        // Without announcements (asked of the Qt that runs the test), a right
        // answer's box is told at once, the verdict ahead of its name, and
        // without the question answered: the new one is said after the pause.
        QCOMPARE(told[1].object, box);
        QCOMPARE(came.name, verdict + QStringLiteral(" Risposta"));
        QCOMPARE(came.description, QString());
        QTRY_COMPARE(told.size(), 3);
        QCOMPARE(told[2].announced, question(w));
    } else {
        QCOMPARE(told[1].announced, verdict);
        QCOMPARE(told[2].object, box);
        QCOMPARE(came.name, QStringLiteral("Risposta"));
        QVERIFY2(came.description.startsWith(question(w)), qPrintable(came.description));
        QTest::qWait(50);
        QCOMPARE(told.size(), 3);
    }

    // After the pause the box is itself again, and asks the question of the
    // moment to whoever comes back to it.
    QTRY_COMPARE(box->accessibleName(), QStringLiteral("Risposta"));
    QVERIFY2(box->accessibleDescription().startsWith(question(w)),
             qPrintable(box->accessibleDescription()));
    if (!right)
        QCOMPARE(question(w), asked); // the same question, for another try
}

void TestVerdictFocus::wrongVerdictKeptOnBrailleUntilAKey()
{
    // The child who goes on before the flash time is over: the focus is told
    // as the key comes, ahead of what the key does in the answer box.
    Window w(std::chrono::milliseconds(300));
    w.answer(QStringLiteral("0"));
    QVERIFY(spaceOnOk(w));
    QVERIFY(w.waitForFinish());
    QLineEdit *box = w.box("Text5");
    QCOMPARE(toldOf(box).size(), 0);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(toldOf(box).size(), 1);
    QCOMPARE(box->text(), QString());
    // And the flash time's end tells nothing more.
    QTest::qWait(int((Announcer::brailleFlash + Announcer::brailleFlashMargin).count()));
    QCOMPARE(toldOf(box).size(), 1);
}

void TestVerdictFocus::newQuestionOnANewAnswerBox_data()
{
    verdictThenTheQuestion_data();
}

// Conformance: 11.4.1.3.1
void TestVerdictFocus::newQuestionOnANewAnswerBox()
{
    // A screen reader keeps what it read of an object, the question among
    // it, under the object's identity on the bus; one that dropped the focus
    // on "Ok" still takes the box for its focus. Where the box's focus is
    // held to the pause's end, a new question comes on a new object, whose
    // focus is told; the same question, after a wrong answer, on the same.
    QFETCH(bool, right);
    Window w(std::chrono::milliseconds(300));
    QLineEdit *box = w.box("Text5");
    const auto identity = [box] {
        return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box));
    };
    const QAccessible::Id before = identity();
    w.answer(right ? QString::number(w.product()) : QStringLiteral("0"));
    QVERIFY(spaceOnOk(w));
    QVERIFY(w.waitForFinish());
    QTRY_COMPARE_WITH_TIMEOUT(toldOf(box).size(), 1, 8000);
    // Without announcements (asked of the Qt that runs the test), a right
    // answer's box is told at once, and the new question said after it.
    const bool renewed = right && QLibraryInfo::version() >= QVersionNumber(6, 8);
    QCOMPARE(identity() != before, renewed);
    // The new object answers for the box, as the old one did.
    QAccessibleInterface *now = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(now->object(), box);
    QCOMPARE(now->text(QAccessible::Name), QStringLiteral("Risposta"));
    QVERIFY(now->text(QAccessible::Description).startsWith(question(w)));
    QVERIFY(now->state().focused);
}

QTEST_MAIN(TestVerdictFocus)
#include "tst_verdictfocus.moc"
