// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "HeldFocus.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QLabel;
class QLineEdit;

// What a screen reader says of the game, and when: the question with the
// answer box, the verdicts, the new question, the grade and the picked
// product. The window tells it what happened; it decides what is said.
//
// Each text is said after the handler under way has run, so that a focus
// change does not cut it short. From Qt 6.8 on it is Qt's announcement to the
// screen reader; before, screen readers speak a notification when it appears,
// so each text is shown as a new one: this widget, with the text in a label
// inside it, is hidden and shown again. It draws nothing and takes no input
// or focus.
//
// HACKING.md's register of workarounds, rows A1 to A5.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // How long Orca shows a message on the braille display (its default
    // brailleFlashTime), and a little more, for Orca to have shown it
    // (register row A2).
    static constexpr std::chrono::milliseconds brailleFlash{5000};
    static constexpr std::chrono::milliseconds brailleFlashMargin{250};

    // window: the main window, which holds the answer box.
    Announcer(QWidget *window, QLineEdit *answerBox);

    // The question as the window opens: read whenever the focus comes to
    // the answer box.
    void questionAsked(const QString &question);
    // A new question after a right answer. Called before the window moves
    // the focus to the answer box.
    void newQuestionAsked(const QString &question);
    // "Ok" was pressed; its focus, if it had it, goes to the answer box.
    // The verdict is then the first thing a screen reader says, without a
    // role word, and the focus is told when the pause is over: told at once,
    // the answer box would be read over the verdict. A wrong answer's verdict
    // does not ride on the focus: a screen reader that has not yet read the
    // focus coming to "Ok", the child quicker than it, would take the answer
    // box for the focus it already has and read nothing. Before Qt 6.8 a
    // right answer's does: the answer box is told at once, "ESATTO!!" ahead
    // of its name.
    void answerSubmitted(QWidget *button);
    void wrongAnswer(const QString &question);
    void rightAnswer();
    // The pause after a verdict is over (or there was none): the answer box
    // has its own name again, and its focus is told where it was held. After
    // a wrong answer announced, the focus is told once a screen reader has
    // had the verdict on its braille display for as long as it shows a
    // message, or at the child's first key or click, if sooner: told, the
    // focus takes the verdict off the display, and the question in it with it.
    void pauseOver();
    void gradeGiven(const QString &grade);
    // A product picked in a help window, said once the main window is active
    // again: the focus coming back would cut it short.
    void productPicked(int product);

    QString lastSaid() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void say(const QString &text);
    void describe(const QString &question);
    void renewAnswerBoxOnTheBus();
    void releaseFocus();

    QWidget *m_window;
    QPointer<QLineEdit> m_answerBox;
    QLabel *m_text;
    QString m_pending; // said once the window is active again
    HeldFocus m_heldFocus;
    QString m_answerBoxName;          // its own, while a right answer's verdict heads it
    QElapsedTimer m_wrongVerdictSaid; // valid from a wrong answer announced to its pause's end
    QTimer m_brailleFlashOver;
};
