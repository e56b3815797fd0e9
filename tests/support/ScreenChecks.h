#pragma once

// Helpers for driving the real windows and checking that every number on
// screen is the drill's.

#include "Form1.h"
#include "NumberDisplay.h"
#include "tabaiuto.h"
#include "tabaiuto1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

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

inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Window
{
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    explicit Window(std::chrono::milliseconds pause)
    {
        form->setPauseDuration(pause);
        form->setBeep([] {});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QLineEdit *box(const char *name) const
    {
        return control<QLineEdit>(*form, QLatin1String(name));
    }
    QString text(const char *name) const { return box(name)->text(); }
    void click(const char *name)
    {
        QTest::mouseClick(control(*form, QLatin1String(name)), Qt::LeftButton);
    }
    int product() const { return form->drill().factorA() * form->drill().factorB(); }
    bool inFeedback() const { return control(*form, QStringLiteral("Text15"))->isVisible(); }

    // Types text as key events, one character at a time, also where no key
    // of a keyboard would make it.
    void type(const QString &text)
    {
        QLineEdit *answer = box("Text5");
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane comes as one key: both halves.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key = text.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(answer, &press);
            QApplication::sendEvent(answer, &release);
        }
    }
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QLineEdit *answer = box("Text5");
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    }
    // Presses "Ok" and lets its sequence run to the end.
    bool answerAndFinish()
    {
        QSignalSpy finished(form.get(), &Form1::answerFinished);
        click("Command1");
        return finished.count() == 1 || finished.wait(5000);
    }
};

// What a box should show for a count that is written only once it changes.
inline QString shownOrEmpty(double value)
{
    return value == 0 ? QString() : displayNumber(value);
}

// Every number on screen equals the drill's.
inline bool consistent(const Window &w, QString *why = nullptr)
{
    const Drill &drill = w.form->drill();
    auto fail = [why](const QString &what) {
        if (why)
            *why = what;
        return false;
    };
    if (w.text("Text1") != displayNumber(drill.factorA()))
        return fail(QStringLiteral("Text1 is %1").arg(w.text("Text1")));
    if (w.text("Text2") != displayNumber(drill.factorB()))
        return fail(QStringLiteral("Text2 is %1").arg(w.text("Text2")));
    if (w.text("Text16") != shownOrEmpty(static_cast<double>(drill.correctCount())))
        return fail(QStringLiteral("Text16 is %1").arg(w.text("Text16")));
    if (w.text("Text17") != shownOrEmpty(drill.errorTotal()))
        return fail(QStringLiteral("Text17 is %1").arg(w.text("Text17")));
    if (w.text("Text6") != shownOrEmpty(drill.tableHelpUses()))
        return fail(QStringLiteral("Text6 is %1").arg(w.text("Text6")));
    if (w.text("Text7") != shownOrEmpty(drill.crossHelpUses()))
        return fail(QStringLiteral("Text7 is %1").arg(w.text("Text7")));
    if (!w.inFeedback()) {
        const QString correct =
            drill.percentCorrect() ? displayNumber(*drill.percentCorrect()) : QString();
        const QString wrong =
            drill.percentWrong() ? displayNumber(*drill.percentWrong()) : QString();
        if (w.text("Text18") != correct || w.text("Text19") != wrong)
            return fail(QStringLiteral("percentages are %1 and %2")
                            .arg(w.text("Text18"), w.text("Text19")));
    }
    if (windowsNamed("tabaiuto").size() > 1 || windowsNamed("tabaiuto1").size() > 1)
        return fail(QStringLiteral("more than one help window of a kind"));
    return true;
}

} // namespace Screen

#define VERIFY_CONSISTENT(window)                                                                  \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(Screen::consistent(window, &why), qPrintable(why));                               \
    } while (false)
