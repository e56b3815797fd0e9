// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one fixture for tests that drive the main window: the real Form1, shown,
// with a verdict pause of the test's choosing and a beep the test can count.
//
// A step that can fail returns false and is checked where it is called, so
// that the test stops there: QVERIFY(w.play(answer)). A QVERIFY inside a
// helper would return from the helper only, and the test would go on.

#include "Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace Screen {

template<class T = QWidget>
T *control(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

inline QList<QWidget *> windowsNamed(const char *name)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            found.append(w);
    return found;
}

// Lets discarded windows go and pending events run.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Window
{
    std::unique_ptr<Form1> form = std::make_unique<Form1>();
    int beeps = 0;

    // With no pause given (std::nullopt), the verdict stays as long as the
    // program itself keeps it.
    explicit Window(std::optional<std::chrono::milliseconds> pause = std::chrono::milliseconds(50))
    {
        if (pause)
            form->setPauseDuration(*pause);
        form->setBeep([this] { ++beeps; });
        form->show();
        // Without a window on screen no test of it means anything: the whole
        // run stops.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the main window was never shown");
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qFatal("the main window never became active");
    }

    QWidget *widget(const char *name) const { return control(*form, QLatin1String(name)); }
    QLineEdit *box(const char *name) const
    {
        return control<QLineEdit>(*form, QLatin1String(name));
    }
    QString text(const char *name) const { return box(name)->text(); }
    bool shown(const char *name) const { return widget(name)->isVisible(); }
    bool enabled(const char *name) const { return widget(name)->isEnabled(); }
    void click(const char *name) { QTest::mouseClick(widget(name), Qt::LeftButton); }
    int product() const { return form->drill().factorA() * form->drill().factorB(); }
    bool inFeedback() const { return shown("Text15"); }

    // Replaces the answer, typed key by key as a keyboard would.
    void answer(const QString &typed)
    {
        QLineEdit *answerBox = box("Text5");
        answerBox->clear();
        QTest::keyClicks(answerBox, typed);
    }
    // Types text as key events, one character at a time, also where no key
    // of a keyboard would make it.
    void type(const QString &text)
    {
        QLineEdit *answerBox = box("Text5");
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane comes as one key: both halves.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key = text.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(answerBox, &press);
            QApplication::sendEvent(answerBox, &release);
        }
    }
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QLineEdit *answerBox = box("Text5");
        answerBox->setFocus();
        QTest::keyClick(answerBox, Qt::Key_V, Qt::ControlModifier);
    }

    void clickOk() { click("Command1"); }
    // Waits for the "Ok" sequence under way to run to its end.
    [[nodiscard]] bool waitForFinish()
    {
        QSignalSpy finished(form.get(), &Form1::answerFinished);
        return finished.wait(5000);
    }
    // Presses "Ok" and waits for its sequence to end; an empty answer ends at once.
    [[nodiscard]] bool clickOkAndWaitForFinish()
    {
        QSignalSpy finished(form.get(), &Form1::answerFinished);
        clickOk();
        return finished.count() == 1 || finished.wait(5000);
    }
    // One whole "Ok" sequence with the given answer.
    [[nodiscard]] bool play(const QString &typed)
    {
        answer(typed);
        return clickOkAndWaitForFinish();
    }
};

} // namespace Screen
