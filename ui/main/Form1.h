// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Drill.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class Announcer;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StretchedPicture;
class tabaiuto;
class tabaiuto1;
class TextBox;

// The main window, which is the program: the question, the answer box, the
// verdict, the score and the help counters. It owns the one Drill of the run
// and opens the help windows.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // How long a verdict stays on screen.
    static constexpr std::chrono::duration<double> pauseSeconds{1.5};

    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    const Drill &drill() const { return m_drill; }

    // Seams for the tests: a shorter verdict pause, and a beep they can hear.
    void setPauseDuration(std::chrono::milliseconds pause);
    void setBeep(std::function<void()> beep);

signals:
    // An "Ok" sequence has run to its end, the controls are ready again.
    void answerFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QHash<QString, QWidget *> createControls();
    void bindControls(const QHash<QString, QWidget *> &byName);
    void Form_Load();

    void Command1_Click();
    void Command1_AfterWrongPause();
    void Command1_AfterCorrectPause();
    void Command1_Finish();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void HelpWindow_ProductPicked(int product);

    void showVerdict(StretchedPicture *face);
    void ringOnceDrawn();
    void ringPendingBeep();
    void hideVerdict(StretchedPicture *face);
    void writeQuestion();
    QString question() const;
    void disableKeepingFocus(QPushButton *button);
    void feedbackPause(void (Form1::*resume)());
    void writePercentages();
    void writeNumber(QLineEdit *box, double value);
    void closeHelpWindows();

    Drill m_drill;

    QTimer m_pauseTimer;
    void (Form1::*m_resume)() = nullptr;
    std::function<void()> m_beep;
    bool m_beepPending = false; // rung once the verdict is drawn

    QPointer<tabaiuto> m_tableHelp;
    QPointer<tabaiuto1> m_crossHelp;
    Announcer *m_announcer = nullptr; // what a screen reader says, and when

    // The controls keep the window's design names, which the layout table and
    // the tests use too.
    QLineEdit *Text1 = nullptr;          // first factor
    QLineEdit *Text2 = nullptr;          // second factor
    QLineEdit *Text3 = nullptr;          // multiplication sign
    QLineEdit *Text4 = nullptr;          // equals sign
    TextBox *Text5 = nullptr;            // answer box
    QLineEdit *Text15 = nullptr;         // verdict, "ESATTO!!" or "ERRATO!!"
    QPushButton *Command1 = nullptr;     // "Ok": checks the answer
    StretchedPicture *Image12 = nullptr; // crying face, after a wrong answer
    StretchedPicture *Image13 = nullptr; // laughing face, after a right answer
    QGroupBox *Frame1 = nullptr;         // "Esito", the score
    QLineEdit *Text16 = nullptr;         // right answers
    QLineEdit *Text17 = nullptr;         // error total
    QLineEdit *Text18 = nullptr;         // percentage right
    QLineEdit *Text19 = nullptr;         // percentage wrong
    QPushButton *Command4 = nullptr;     // "Giudizio": shows the grade
    QLineEdit *Text8 = nullptr;          // grade word
    QPushButton *Command2 = nullptr;     // help 1, the full table
    QPushButton *Command3 = nullptr;     // help 2, the cross
    QGroupBox *Frame2 = nullptr;         // "Aiuti", the help counters
    QLineEdit *Text6 = nullptr;          // uses of help 1
    QLineEdit *Text7 = nullptr;          // uses of help 2
};
