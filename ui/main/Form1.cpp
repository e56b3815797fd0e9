// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"

#include "AccessibleInterfaces.h"
#include "AccessibleRelations.h"
#include "AccessibleRole.h"
#include "AlertSound.h"
#include "Announcer.h"
#include "Fonts.h"
#include "Form1Layout.h"
#include "GradeScale.h"
#include "NumberDisplay.h"
#include "Paint.h"
#include "StretchedPicture.h"
#include "TextBox.h"
#include "Twips.h"
#include "tabaiuto.h"
#include "tabaiuto1.h"

#include <QAccessible>
#include <QApplication>
#include <QChar>
#include <QCloseEvent>
#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The answer as the drill reads it. A lone surrogate (no keyboard types one;
// a paste or the accessibility bus can bring it) is a character that is not
// a digit: Qt before 6.11 writes it as "?", Qt 6.11 leaves it out of the
// UTF-8 altogether, which would join the digits on either side of it
// (HACKING.md's register of workarounds, row A13).
std::string answerOf(const QString &text)
{
    QString answer = text;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (answer.at(i).isHighSurrogate() && i + 1 < answer.size()
            && answer.at(i + 1).isLowSurrogate())
            ++i; // a whole pair: one character outside the basic plane
        else if (answer.at(i).isSurrogate())
            answer[i] = QChar::ReplacementCharacter;
    }
    return answer.toStdString();
}

QFont fontOf(Form1Layout::Font font)
{
    using F = Form1Layout::Font;
    switch (font) {
    case F::Mss825:
        return Fonts::msSansSerif(8.25);
    case F::Mss975:
        return Fonts::msSansSerif(9.75);
    case F::Mss135:
        return Fonts::msSansSerif(13.5);
    case F::Mss825Regular:
        return Fonts::msSansSerif(8.25, false);
    case F::Arial24:
        return Fonts::arial(24);
    case F::None:
        break;
    }
    return {};
}

QWidget *createControl(const Form1Layout::Control &row, QWidget *parent)
{
    using K = Form1Layout::Kind;
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case K::TextBox: {
        auto *box = new TextBox(caption, parent);
        box->setAlignment(Qt::AlignCenter);
        box->setFrame(!(row.flags & Form1Layout::NoBorder));
        return box;
    }
    case K::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case K::Label: {
        auto *label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(((row.flags & Form1Layout::Centred) ? Qt::AlignHCenter : Qt::AlignLeft)
                            | Qt::AlignTop);
        return label;
    }
    case K::Frame: {
        auto *frame = new QGroupBox(caption, parent);
        Paint::frame(frame);
        return frame;
    }
    case K::Picture:
        return new StretchedPicture(caption, parent);
    }
    return nullptr;
}

void applyColours(QWidget *control, const Form1Layout::Control &row)
{
    using C = Form1Layout::Colour;
    if (row.back.kind == C::Rgb) {
        Paint::fill(control, QColor::fromRgb(row.back.rgb));
    } else if (row.back.kind == C::ActiveBorder) {
        // Qt has no window-border role; the frame of an active window is
        // drawn in the window colour of the active group.
        Paint::fill(control, control->palette().color(QPalette::Active, QPalette::Window));
        control->setAutoFillBackground(true);
    }
    if (row.text.kind == C::Rgb)
        Paint::text(control, QColor::fromRgb(row.text.rgb));
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , m_beep(ringAlert)
{
    setObjectName(QStringLiteral("Form1"));
    setAccessibleRole(staticMetaObject.className(), QAccessible::Window);
    setWindowTitle(QStringLiteral("Numerillo"));
    resize(Twips::size(Form1Layout::clientWidth, Form1Layout::clientHeight));

    m_pauseTimer.setSingleShot(true);
    m_pauseTimer.setTimerType(Qt::PreciseTimer);
    m_pauseTimer.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(pauseSeconds));
    connect(&m_pauseTimer, &QTimer::timeout, this, [this] {
        const auto resume = std::exchange(m_resume, nullptr);
        if (resume)
            (this->*resume)();
    });

    // Before any text box or label exists: a screen reader is told of each
    // as it is made.
    installAccessibleInterfaces();
    buildControls();
    m_announcer = new Announcer(this, Text5);
    Form_Load();
}

Form1::~Form1()
{
    closeHelpWindows();
}

void Form1::setPauseDuration(std::chrono::milliseconds pause)
{
    m_pauseTimer.setInterval(pause);
}

void Form1::setBeep(std::function<void()> beep)
{
    m_beep = std::move(beep);
}

void Form1::buildControls()
{
    const QHash<QString, QWidget *> byName = createControls();
    bindControls(byName);

    // The verdict is the program's to write, not the pupil's.
    Text15->setReadOnly(true);
    Text15->installEventFilter(this); // the beep waits for its paint
    // Every answer is accepted as typed or pasted, however long: the box must
    // not cut it at Qt's default of 32767 characters.
    Text5->setMaxLength(std::numeric_limits<int>::max());
    // "Ok" checks the answer, and clears it once it is right.
    setControlledBy(Text5, Command1);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    Text5->setFocus();
}

QHash<QString, QWidget *> Form1::createControls()
{
    QHash<QString, QWidget *> byName;
    std::vector<std::pair<int, QWidget *>> tabOrder;

    for (const auto &row : Form1Layout::controls()) {
        QWidget *parent = row.parent ? byName.value(QString::fromLatin1(row.parent)) : this;
        QWidget *control = createControl(row, parent);
        const QString name = QString::fromLatin1(row.name);
        control->setObjectName(name);
        control->setGeometry(Twips::rect(row.x, row.y, row.width, row.height));
        if (row.font != Form1Layout::Font::None)
            control->setFont(fontOf(row.font));
        applyColours(control, row);
        if (row.flags & Form1Layout::Disabled)
            control->setEnabled(false);
        if (row.flags & Form1Layout::Hidden)
            control->hide();
        // A disabled frame blocks its controls without greying them: the frame
        // and each control in it draw their disabled state as the enabled one,
        // the controls with their own text colours, readable on their fills.
        const bool disabledFrame =
            row.kind == Form1Layout::Kind::Frame && (row.flags & Form1Layout::Disabled);
        if (disabledFrame || !parent->isEnabled())
            Paint::keepEnabledLook(control);
        byName.insert(name, control);
        if (row.tab >= 0)
            tabOrder.emplace_back(row.tab, control);
    }

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    for (const auto &entry : Form1Layout::accessibility()) {
        QWidget *control = byName.value(QString::fromLatin1(entry.name));
        if (entry.accessibleName)
            control->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        if (entry.description)
            control->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
    for (const auto &entry : Form1Layout::labels())
        setLabelFor(qobject_cast<QLabel *>(byName.value(QString::fromLatin1(entry.label))),
                    byName.value(QString::fromLatin1(entry.control)));
    return byName;
}

void Form1::bindControls(const QHash<QString, QWidget *> &byName)
{
    auto bind = [&byName](auto *&member, const char *name) {
        member = qobject_cast<std::remove_reference_t<decltype(*member)> *>(
            byName.value(QString::fromLatin1(name)));
        Q_ASSERT(member);
    };
    bind(Text1, "Text1");
    bind(Text2, "Text2");
    bind(Text3, "Text3");
    bind(Text4, "Text4");
    bind(Text5, "Text5");
    bind(Text15, "Text15");
    bind(Command1, "Command1");
    bind(Image12, "Image12");
    bind(Image13, "Image13");
    bind(Frame1, "Frame1");
    bind(Text16, "Text16");
    bind(Text17, "Text17");
    bind(Text18, "Text18");
    bind(Text19, "Text19");
    bind(Command4, "Command4");
    bind(Text8, "Text8");
    bind(Command2, "Command2");
    bind(Command3, "Command3");
    bind(Frame2, "Frame2");
    bind(Text6, "Text6");
    bind(Text7, "Text7");
}

void Form1::Form_Load()
{
    m_drill.start();
    writeQuestion();
    m_announcer->questionAsked(question());
}

void Form1::Command1_Click()
{
    if (m_pauseTimer.isActive())
        return; // "Ok" is disabled throughout the pause
    m_announcer->answerSubmitted(Command1);
    disableKeepingFocus(Command1);
    switch (m_drill.checkAnswer(answerOf(Text5->text()))) {
    case AnswerOutcome::NoAnswer:
        m_announcer->pauseOver();
        Command1_Finish();
        break;
    case AnswerOutcome::Wrong:
        writeNumber(Text17, m_drill.errorTotal());
        Text15->setText(QStringLiteral("ERRATO!!"));
        showVerdict(Image12);
        ringOnceDrawn();
        m_announcer->wrongAnswer(question());
        feedbackPause(&Form1::Command1_AfterWrongPause);
        break;
    case AnswerOutcome::Correct:
        writeNumber(Text16, static_cast<double>(m_drill.correctCount()));
        Text15->setText(QStringLiteral("ESATTO!!"));
        showVerdict(Image13);
        m_announcer->rightAnswer();
        feedbackPause(&Form1::Command1_AfterCorrectPause);
        break;
    }
}

void Form1::Command1_AfterWrongPause()
{
    // The wrong answer and the question stay, for another try.
    m_announcer->pauseOver();
    Text5->setFocus();
    hideVerdict(Image12);
    writePercentages();
    Command1_Finish();
}

void Form1::Command1_AfterCorrectPause()
{
    Text1->clear();
    Text2->clear();
    // Where a Tab took the focus to the verdict meanwhile, the box hears of
    // the focus only after this (row A15).
    Text5->clearUnheard();
    m_drill.newQuestion();
    writeQuestion();
    m_announcer->newQuestionAsked(question());
    m_announcer->pauseOver();
    Text5->setFocus();
    hideVerdict(Image13);
    writePercentages();
    Command1_Finish();
}

void Form1::Command1_Finish()
{
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Command4->setEnabled(true);
    emit answerFinished();
}

void Form1::Command4_Click()
{
    disableKeepingFocus(Command4);
    const std::string_view grade = GradeScale::gradeFor(m_drill.percentCorrect().value_or(0));
    Text8->setText(QString::fromUtf8(grade.data(), static_cast<qsizetype>(grade.size())));
    Text8->show();
    m_announcer->gradeGiven(Text8->text());
}

void Form1::Command2_Click()
{
    m_drill.useTableHelp();
    writeNumber(Text6, m_drill.tableHelpUses());
    writeNumber(Text17, m_drill.errorTotal());
    if (!m_tableHelp) {
        m_tableHelp = new tabaiuto;
        connect(m_tableHelp, &tabaiuto::productPicked, this, &Form1::HelpWindow_ProductPicked);
    }
    if (m_tableHelp->isVisible())
        m_tableHelp->raise(); // already open, perhaps under the main window
    m_tableHelp->show();
    m_tableHelp->activateWindow();
    disableKeepingFocus(Command2);
}

void Form1::Command3_Click()
{
    m_drill.useCrossHelp();
    writeNumber(Text17, m_drill.errorTotal());
    writeNumber(Text7, m_drill.crossHelpUses());
    delete m_crossHelp.data();
    m_crossHelp = new tabaiuto1(Text1->text(), Text2->text());
    connect(m_crossHelp, &tabaiuto1::productPicked, this, &Form1::HelpWindow_ProductPicked);
    m_crossHelp->show();
    m_crossHelp->activateWindow();
}

void Form1::HelpWindow_ProductPicked(int product)
{
    Text5->setText(QString::number(product));
    // Back to the main window, in the answer box, where the keyboard goes on
    // to "Ok"; never on the help button, where one more Space would pay again.
    Text5->setFocus();
    m_announcer->productPicked(product);
    activateWindow();
}

void Form1::showVerdict(StretchedPicture *face)
{
    Text15->show();
    face->show();
}

// The beep rings once the verdict is on screen: the first alert sound of a
// run may wait for the sound server, and the verdict must not wait for it.
// Where nothing is drawn (a window out of sight), it rings all the same.
void Form1::ringOnceDrawn()
{
    m_beepPending = true;
    QTimer::singleShot(std::chrono::milliseconds(100), this, &Form1::ringPendingBeep);
}

void Form1::ringPendingBeep()
{
    if (std::exchange(m_beepPending, false))
        m_beep();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // After the verdict's paint and its flush to the screen.
    if (watched == Text15 && event->type() == QEvent::Paint && m_beepPending)
        QTimer::singleShot(0, this, &Form1::ringPendingBeep);
    return QWidget::eventFilter(watched, event);
}

void Form1::hideVerdict(StretchedPicture *face)
{
    Text15->hide();
    face->hide();
}

void Form1::feedbackPause(void (Form1::*resume)())
{
    // The rest of the sequence runs from the event loop once the pause is
    // over; the window keeps handling input meanwhile. The timer belongs to
    // the window, so nothing resumes on a window that is gone.
    m_resume = resume;
    m_pauseTimer.start();
}

void Form1::writePercentages()
{
    // After the pause, so that a help used meanwhile is counted too.
    m_drill.recomputePercentages();
    writeNumber(Text18, m_drill.percentCorrect().value_or(0));
    writeNumber(Text19, m_drill.percentWrong().value_or(0));
}

void Form1::writeNumber(QLineEdit *box, double value)
{
    box->setText(displayNumber(value));
}

void Form1::writeQuestion()
{
    writeNumber(Text1, m_drill.factorA());
    writeNumber(Text2, m_drill.factorB());
}

QString Form1::question() const
{
    return QStringLiteral("Quanto fa %1 per %2?").arg(Text1->text(), Text2->text());
}

// A button that disables itself while it has the focus would hand it on to the
// next control in the chain, a help button among them, where the child's next
// Space would pay for a help never chosen: the focus goes to the answer box.
void Form1::disableKeepingFocus(QPushButton *button)
{
    if (focusWidget() == button)
        Text5->setFocus();
    button->setEnabled(false);
}

void Form1::closeHelpWindows()
{
    delete m_tableHelp.data();
    delete m_crossHelp.data();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program: the pending end of an "Ok"
    // sequence is dropped and the help windows go with it.
    m_pauseTimer.stop();
    m_resume = nullptr;
    m_beepPending = false;
    closeHelpWindows();
    QWidget::closeEvent(event);
}
