// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include "AccessibleRole.h"
#include "QtBehaviour.h"

#include <QAccessible>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include <utility>

namespace {

// What holds the notification: a status bar to a screen reader, so that
// Orca 43, which says "notifica" before a notification it is shown, says the
// text alone, as it does for a status bar's notification. It draws nothing
// and takes no input or focus. (HACKING.md's register, row A3.)
class MessageBar : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBar(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("MessageBar"));
        setAccessibleRole(staticMetaObject.className(), QAccessible::StatusBar);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
};

} // namespace

Announcer::Announcer(QWidget *window, QLineEdit *answerBox)
    : QWidget(new MessageBar(window))
    , m_window(window)
    , m_answerBox(answerBox)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("Announcer"));
    setAccessibleRole(staticMetaObject.className(), QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    // The text is a label inside the notification, not the notification's
    // name: Orca 43 puts a notification's labels on the braille display, and
    // only those that its name does not already hold.
    m_text->setObjectName(QStringLiteral("AnnouncerText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(0, 0, 0, 0);
    hide();
    window->installEventFilter(this);
    m_brailleFlashOver.setSingleShot(true);
    connect(&m_brailleFlashOver, &QTimer::timeout, this, &Announcer::releaseFocus);
}

void Announcer::questionAsked(const QString &question)
{
    describe(question);
}

void Announcer::newQuestionAsked(const QString &question)
{
    // Held, or elsewhere in the window (a Tab took it to the verdict), the
    // focus comes to the answer box next, and the new question with it.
    QWidget *focus = m_window->isActiveWindow() ? m_window->focusWidget() : nullptr;
    if (m_heldFocus.holdsFocus() || (m_answerBox && focus && focus != m_answerBox)) {
        describe(question); // heard as the focus is told
        renewAnswerBoxOnTheBus();
        return;
    }
    // Where the answer box keeps the focus and its new description is
    // spoken, that is the new question heard; saying it as well would say it
    // twice. A screen reader speaks a description only when it differs from
    // the one before, so the same question drawn again is said (HACKING.md's
    // register, row A5).
    const QString before = m_answerBox ? m_answerBox->accessibleDescription() : QString();
    describe(question);
    const bool heardAsDescription = m_answerBox && m_window->isActiveWindow()
                                    && m_window->focusWidget() == m_answerBox
                                    && m_answerBox->accessibleDescription() != before
                                    && QtBehaviour::bridgeSpeaksDescriptionChanges();
    if (!heardAsDescription)
        say(question);
}

void Announcer::answerSubmitted(QWidget *button)
{
    pauseOver();
    if (button->hasFocus() && m_answerBox)
        m_heldFocus.hold(m_answerBox);
}

void Announcer::wrongAnswer(const QString &question)
{
    say(QStringLiteral("ERRATO!! Riprova. ") + question);
    m_wrongVerdictSaid.start();
}

void Announcer::rightAnswer()
{
    const QString verdict = QStringLiteral("ESATTO!!");
    if (QtBehaviour::announces || !m_heldFocus.holdsFocus() || !m_answerBox) {
        say(verdict);
        return;
    }
    // Without announcements the new question after the pause is said as a
    // message, which the answer box, told later, would say again in its
    // description, and Orca 43 would show in braille only the message: the
    // box is told at once, the verdict ahead of its name, and without the
    // question answered (HACKING.md's register, row A4).
    m_text->setText(verdict);
    m_answerBoxName = m_answerBox->accessibleName();
    m_answerBox->setAccessibleName(verdict + QLatin1Char(' ') + m_answerBoxName);
    m_answerBox->setAccessibleDescription(QString());
    m_heldFocus.release();
}

void Announcer::pauseOver()
{
    // The held focus is told now, the new question with it after a right
    // answer, as on screen; after a wrong one, once the verdict has had its
    // braille flash time.
    const auto shown =
        std::chrono::milliseconds(m_wrongVerdictSaid.isValid() ? m_wrongVerdictSaid.elapsed() : 0);
    m_wrongVerdictSaid.invalidate();
    const auto left = brailleFlash + brailleFlashMargin - shown;
    if (shown.count() > 0 && left.count() > 0 && m_heldFocus.holdsFocus()) {
        m_brailleFlashOver.start(left);
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        releaseFocus();
    }
    // Qt before 6.8 sends a new name to screen readers as a reference, which
    // Orca does not speak: the answer box gets its name back unheard.
    if (m_answerBox && !m_answerBoxName.isNull())
        m_answerBox->setAccessibleName(std::exchange(m_answerBoxName, QString()));
}

void Announcer::gradeGiven(const QString &grade)
{
    say(QStringLiteral("Giudizio: ") + grade);
}

void Announcer::productPicked(int product)
{
    const QString picked = QStringLiteral("Hai scelto %1").arg(product);
    if (m_window->isActiveWindow())
        say(picked);
    else
        m_pending = picked;
}

QString Announcer::lastSaid() const
{
    return m_text->text();
}

void Announcer::releaseFocus()
{
    m_brailleFlashOver.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    m_heldFocus.release();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // The child goes on: the focus is told before the key or the click is
    // handled, so that what it does is heard of the answer box.
    if (m_brailleFlashOver.isActive()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        releaseFocus();
    if (watched == m_window && event->type() == QEvent::ActivationChange
        && m_window->isActiveWindow() && !m_pending.isEmpty())
        say(std::exchange(m_pending, QString()));
    return QWidget::eventFilter(watched, event);
}

void Announcer::say(const QString &text)
{
    QTimer::singleShot(0, this, [this, text] {
#if NUMERILLO_QT_ANNOUNCES
        m_text->setText(text);
        QAccessibleAnnouncementEvent announcement(m_window, text);
        announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
        QAccessible::updateAccessibility(&announcement);
#else
        hide();
        m_text->setText(text);
        show();
#endif
    });
}

void Announcer::renewAnswerBoxOnTheBus()
{
    // The box comes back to a screen reader as a new object, with nothing
    // of the old one's kept: Orca 48 and 51 keep what they read of an object
    // (its description, the question, among it) for up to two seconds under
    // its identity on the bus, and would read the question answered; and one
    // that dropped the focus on "Ok", told that it was lost before it read
    // it, takes the box for its focus still and reads nothing as the box's
    // focus is told. Qt makes the box's accessible object anew, under a new
    // identity, when next asked for it (HACKING.md's register, row A14).
    if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_answerBox))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(box));
}

void Announcer::describe(const QString &question)
{
    // The factor boxes are disabled and never get the focus: the answer box
    // carries the question, read whenever the focus comes to it.
    if (m_answerBox)
        m_answerBox->setAccessibleDescription(
            question + QStringLiteral(" Scrivi il prodotto, poi premi Ok"));
}

#include "Announcer.moc"
