// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "Form1.h"
#include "MainWindow.h"

#include <QAccessible>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVersionNumber>

#include <cmath>
#include <memory>

namespace {

using Screen::Window;

int px(int twips)
{
    return qRound(twips / 15.0);
}

// Contrast as WCAG 2 defines it; 4.5 is its minimum for normal text (AA).
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void startUp();
    void tabCycle();
    void layout_data();
    void layout();
    void resultFrameBlocksInputKeepsLook();
    void textsReadableOnTheirFills_data();
    void textsReadableOnTheirFills();

    void correctAnswer();
    void wrongAnswer();
    void beepRingsOnceTheVerdictIsDrawn();
    void beepRingsOutOfSightToo();
    void facesAreDrawn_data();
    void facesAreDrawn();
    void realPauseLastsOneAndAHalfSeconds();
    void emptyAnswer();
    void enterAndEscapeDoNotPressOk();
    void okPressedThenLeftDoesNothing();
    void grade();
    void gradeDuringPauseUsesPreviousCheck();
    void exactPercentagesOnScreen();
    void closingDuringPause();

    void questionReadWithTheAnswerBox();
    void answerReadWholeByLine_data();
    void answerReadWholeByLine();
    void spokenVerdicts();
    void sameQuestionAgainIsSaid();
    void newQuestionComesWithTheFocusFromTheVerdict();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    void notificationShownAnew_data();
    void notificationShownAnew();
#endif
    void keyboardPressesChargeNothingByAccident_data();
    void keyboardPressesChargeNothingByAccident();
};

namespace {

QString lastSaid(const Window &w)
{
    return w.form->findChild<Announcer *>(QStringLiteral("Announcer"))->lastSaid();
}

QString question(const Window &w)
{
    return QStringLiteral("Quanto fa %1 per %2?")
        .arg(w.form->drill().factorA())
        .arg(w.form->drill().factorB());
}

} // namespace

void TestForm1::startUp()
{
    Window w;
    const int a = w.text("Text1").toInt(), b = w.text("Text2").toInt();
    QVERIFY(a >= 1 && a <= 10);
    QVERIFY(b >= 1 && b <= 10);
    QCOMPARE(a, w.form->drill().factorA());
    QCOMPARE(b, w.form->drill().factorB());
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Numerillo"));
    QCOMPARE(w.text("Text5"), QString());
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));

    for (const char *name : {"Text5", "Command1", "Command2", "Command3", "Text15"})
        QVERIFY2(w.enabled(name), name);
    for (const char *name :
         {"Text1", "Text2", "Text3", "Text4", "Command4", "Text8", "Text6", "Text7", "Frame1"})
        QVERIFY2(!w.enabled(name), name);
    for (const char *name : {"Text15", "Image12", "Image13", "Text8"})
        QVERIFY2(!w.shown(name), name);
    // Nothing else is written at start-up.
    for (const char *name :
         {"Text15", "Text16", "Text17", "Text18", "Text19", "Text6", "Text7", "Text8"})
        QVERIFY2(w.text(name).isEmpty(), name);
}

// Conformance: 11.1.3.2.1, 11.2.1.2, 11.2.4.3
void TestForm1::tabCycle()
{
    Window w;
    const char *cycle[] = {"Command1", "Command2", "Command3", "Text5", "Command1"};
    for (const char *next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    // With "Giudizio" enabled it joins the cycle after help 2.
    QVERIFY(w.play(QString()));
    w.widget("Text5")->setFocus();
    const char *withGrade[] = {"Command1", "Command2", "Command3", "Command4", "Text5"};
    for (const char *next : withGrade) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

void TestForm1::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("back"); // empty: the standard colour
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");

    auto row = [](const char *name, const char *parent, QRect twips, const char *back,
                  const char *text, double points, bool bold, const char *caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << twips
                            << QString::fromLatin1(back) << QString::fromLatin1(text) << points
                            << bold << QString::fromUtf8(caption);
    };
    // clang-format off
    row("Text1",    "Form1",  {533, 840, 975, 675},   "#ffc0c0", "",        24,   true,  "*");
    row("Text3",    "Form1",  {1613, 840, 375, 675},  "#c0c0ff", "",        24,   true,  "x");
    row("Text2",    "Form1",  {2093, 840, 975, 675},  "#c0ffff", "",        24,   true,  "*");
    row("Text4",    "Form1",  {3173, 840, 375, 675},  "#c0c0ff", "",        24,   true,  "=");
    row("Text5",    "Form1",  {3653, 840, 975, 675},  "#0000ff", "#ffff00", 24,   true,  "");
    row("Text15",   "Form1",  {1553, 120, 2055, 495}, "#0000ff", "#ffff00", 13.5, true,  "");
    row("Command1", "Form1",  {2093, 1800, 855, 495}, "#ff0000", "",        13.5, true,  "Ok");
    row("Image12",  "Form1",  {120, 1560, 1095, 1095}, "",       "",        0,    false, "");
    row("Image13",  "Form1",  {3960, 1560, 1095, 1095}, "",      "",        0,    false, "");
    row("Frame1",   "Form1",  {1080, 2520, 3015, 1335}, "",      "",        9.75, true,  "Esito");
    row("Label1",   "Frame1", {120, 360, 855, 255},   "",        "",        8.25, true,  "Esatte :");
    row("Label2",   "Frame1", {120, 720, 855, 255},   "",        "",        8.25, true,  "Errate :");
    row("Text16",   "Frame1", {960, 360, 615, 285},   "#c0ffc0", "",        9.75, true,  "");
    row("Text17",   "Frame1", {960, 720, 615, 285},   "#ffe0c0", "",        9.75, true,  "");
    row("Text18",   "Frame1", {1680, 360, 615, 285},  "#c0c0ff", "",        9.75, true,  "");
    row("Text19",   "Frame1", {1680, 720, 615, 285},  "#ffc0ff", "",        9.75, true,  "");
    row("Label3",   "Frame1", {2280, 360, 375, 255},  "",        "",        9.75, true,  "%");
    row("Label4",   "Frame1", {2280, 720, 375, 255},  "",        "",        9.75, true,  "%");
    row("Command4", "Form1",  {720, 4200, 1095, 375}, "#ffc080", "",        9.75, true,  "Giudizio");
    row("Text8",    "Form1",  {120, 4800, 2175, 495}, "",        "",        8.25, true,  "");
    row("Command2", "Form1",  {2520, 4320, 735, 375}, "#c0ffc0", "",        9.75, true,  "Aiuto");
    row("Command3", "Form1",  {2520, 4920, 735, 375}, "#c0c0ff", "",        9.75, true,  "Aiuto");
    row("Frame2",   "Form1",  {3360, 4080, 1695, 1455}, "",      "",        8.25, true,  "Aiuti");
    row("Text6",    "Frame2", {480, 360, 495, 285},   "#c0ffc0", "",        8.25, true,  "");
    row("Label6",   "Frame2", {1080, 360, 495, 495},  "",        "",        8.25, true,  "- 1/4");
    row("Text7",    "Frame2", {480, 840, 495, 285},   "#c0c0ff", "",        8.25, true,  "");
    row("Label7",   "Frame2", {1080, 840, 495, 495},  "",        "",        8.25, true,  "- 1/2");
    row("Label5",   "Form1",  {0, 5520, 1575, 255},   "",        "",        8.25, false, "?");
    // clang-format on
}

void TestForm1::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    QFETCH(QString, back);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, caption);

    Window w;
    QCOMPARE(w.form->size(), QSize(px(5160), px(5865)));
    QWidget *widget = w.widget(name.toLatin1().constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));

    // Colours as drawn: the fill role of a button or a text box.
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->palette().color(QPalette::Button).name(), back);
        QVERIFY2(!button->text().contains(u'&'), "a button has an access key");
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        if (!back.isEmpty())
            QCOMPARE(box->palette().color(QPalette::Base).name(), back);
        if (!text.isEmpty())
            QCOMPARE(box->palette().color(QPalette::Text).name(), text);
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(box->hasFrame(), name != QLatin1String("Text8"));
        if (caption == QLatin1String("*"))
            QVERIFY(!box->text().isEmpty());
        else
            QCOMPARE(box->text(), caption);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (caption != QLatin1String("?"))
            QCOMPARE(label->text(), caption);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 caption == QLatin1String("%") ? Qt::AlignHCenter : Qt::AlignLeft);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), caption);
    }

    if (points > 0) {
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
        // The design's face in its scalable form (Arial; Microsoft Sans
        // Serif for MS Sans Serif, whose own face is a bitmap one), or where
        // it is missing the metric-compatible stand-in that the install
        // script brings.
        const QString design =
            points == 24 ? QStringLiteral("Arial") : QStringLiteral("Microsoft Sans Serif");
        const QString expected =
            QFontDatabase::hasFamily(design) ? design : QStringLiteral("Liberation Sans");
        QCOMPARE(QFontInfo(widget->font()).family(), expected);
    }

    // Controls keep their places when the window is resized.
    const QRect before = widget->geometry();
    w.form->resize(w.form->size() * 2);
    QCOMPARE(widget->geometry(), before);
}

void TestForm1::resultFrameBlocksInputKeepsLook()
{
    Window w;
    auto *correct = w.box("Text16");
    auto *factor = w.box("Text1");
    // No input and no focus through the disabled frame...
    QVERIFY(!correct->isEnabled());
    QTest::mouseClick(correct, Qt::LeftButton);
    QTest::keyClicks(correct, "99");
    QVERIFY(correct->text().isEmpty());
    QVERIFY(QApplication::focusWidget() != correct);
    // ...but drawn in the normal text colour, where a disabled box is grey.
    QCOMPARE(correct->palette().color(QPalette::Disabled, QPalette::Text),
             correct->palette().color(QPalette::Active, QPalette::Text));
    QVERIFY(factor->palette().color(QPalette::Disabled, QPalette::Text)
            != factor->palette().color(QPalette::Active, QPalette::Text));
}

void TestForm1::textsReadableOnTheirFills_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light default") << QColor() << QColor();
    // Breeze Dark's window and text colours.
    QTest::newRow("dark") << QColor(42, 46, 50) << QColor(252, 252, 252);
}

// Conformance: 4.2.2, 11.1.4.3
void TestForm1::textsReadableOnTheirFills()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    const QPalette original = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QPalette desktop = original;
    if (window.isValid()) {
        desktop = QPalette(window);
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            desktop.setColor(role, text);
        QApplication::setPalette(desktop);
    }

    // Yellow on blue, the design's own.
    const QStringList designTextColour{QStringLiteral("Text5"), QStringLiteral("Text15")};
    Window w;
    QList<QWidget *> filled;
    for (auto *button : w.form->findChildren<QPushButton *>())
        filled.append(button);
    for (auto *box : w.form->findChildren<QLineEdit *>())
        filled.append(box);
    int checked = 0;
    for (QWidget *control : filled) {
        const QPalette &p = control->palette();
        const bool button = qobject_cast<QPushButton *>(control);
        const QColor fill = p.color(button ? QPalette::Button : QPalette::Base);
        if (fill == desktop.color(button ? QPalette::Button : QPalette::Base))
            continue; // no fill of the design's
        if (designTextColour.contains(control->objectName()))
            continue; // the layout test checks these
        const QPalette::ColorRole role = button ? QPalette::ButtonText : QPalette::Text;
        // The main window is inactive whenever a help window is in front of
        // it, and Qt then draws with the inactive colours.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor drawn = p.color(group, role);
            const QColor system = desktop.color(group, role);
            const QString what =
                control->objectName() + u' ' + drawn.name() + u' ' + fill.name()
                + (group == QPalette::Inactive ? QStringLiteral(" inactive") : QString());
            QVERIFY2(contrast(drawn, fill) >= 4.5, qPrintable(what));
            // The desktop's own colour wherever it is readable: the light
            // default draws exactly as before.
            if (contrast(system, fill) >= 4.5)
                QCOMPARE(drawn, system);
        }
        const QString what = control->objectName() + u' ' + fill.name();
        // Disabled buttons keep the desktop's disabled colour. A disabled text
        // box keeps it where it is readable (3:1 for the question's 24-point
        // digits, 4.5:1 for the rest), and is a darker grey where it is not.
        // Controls of a disabled frame are drawn as enabled.
        const QColor disabled = p.color(QPalette::Disabled, role);
        const QColor systemDisabled = desktop.color(QPalette::Disabled, role);
        if (control->parentWidget() == w.form.get()) {
            if (button) {
                QCOMPARE(disabled, systemDisabled);
            } else {
                const double minimum = control->font().pointSizeF() >= 18 ? 3.0 : 4.5;
                QVERIFY2(contrast(disabled, fill) >= minimum, qPrintable(what));
                if (contrast(systemDisabled, fill) >= minimum) {
                    QCOMPARE(disabled, systemDisabled);
                } else {
                    QVERIFY2(disabled.red() == disabled.green()
                                 && disabled.green() == disabled.blue(),
                             qPrintable(what));
                    QVERIFY(disabled.lightness() < systemDisabled.lightness());
                }
            }
        }
        ++checked;
    }
    QVERIFY(checked >= 10);
}

// Conformance: 4.2.3, 11.1.4.1
void TestForm1::correctAnswer()
{
    Window w(std::chrono::milliseconds(800));
    const int a = w.form->drill().factorA(), b = w.form->drill().factorB();
    w.answer(QString::number(a * b));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.clickOk();

    // During the pause: the verdict, the count, nothing else yet.
    QVERIFY(!w.enabled("Command1"));
    QCOMPARE(w.text("Text16"), QStringLiteral("1"));
    QCOMPARE(w.text("Text15"), QStringLiteral("ESATTO!!"));
    QVERIFY(w.shown("Text15"));
    QVERIFY(w.shown("Image13"));
    QVERIFY(!w.shown("Image12"));
    QCOMPARE(w.text("Text1"), QString::number(a));
    QCOMPARE(w.text("Text5"), QString::number(a * b));
    QVERIFY(w.text("Text18").isEmpty());
    QTest::qWait(100);
    QVERIFY(w.shown("Text15"));
    QCOMPARE(finished.count(), 0);

    QVERIFY(finished.wait(5000));
    QCOMPARE(w.beeps, 0);
    QVERIFY(!w.shown("Text15"));
    QVERIFY(!w.shown("Image13"));
    QCOMPARE(w.text("Text1"), QString::number(w.form->drill().factorA()));
    QCOMPARE(w.text("Text2"), QString::number(w.form->drill().factorB()));
    QVERIFY(w.text("Text5").isEmpty());
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QCOMPARE(w.text("Text16"), QStringLiteral("1"));
    QVERIFY(w.text("Text17").isEmpty());
    QCOMPARE(w.text("Text18"), QStringLiteral("100"));
    QCOMPARE(w.text("Text19"), QStringLiteral("0"));
    for (const char *name : {"Command1", "Command2", "Command4"})
        QVERIFY2(w.enabled(name), name);
}

// Conformance: 4.2.3, 4.2.4, 4.2.5, 11.1.4.1, 11.3.3.1.1
void TestForm1::wrongAnswer()
{
    Window w(std::chrono::milliseconds(800));
    const int a = w.form->drill().factorA(), b = w.form->drill().factorB();
    const QString wrong = QString::number(a * b + 1);
    w.answer(wrong);
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.clickOk();

    QVERIFY(!w.enabled("Command1"));
    QTRY_COMPARE(w.beeps, 1); // once the verdict is drawn
    QCOMPARE(w.text("Text17"), QStringLiteral("1"));
    QCOMPARE(w.text("Text15"), QStringLiteral("ERRATO!!"));
    QVERIFY(w.shown("Text15"));
    QVERIFY(w.shown("Image12"));
    QVERIFY(!w.shown("Image13"));
    QVERIFY(w.text("Text19").isEmpty());

    QVERIFY(finished.wait(5000));
    QVERIFY(!w.shown("Text15"));
    QVERIFY(!w.shown("Image12"));
    // Same question, same answer in the box, with the focus.
    QCOMPARE(w.form->drill().factorA(), a);
    QCOMPARE(w.form->drill().factorB(), b);
    QCOMPARE(w.text("Text1"), QString::number(a));
    QCOMPARE(w.text("Text5"), wrong);
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QVERIFY(w.text("Text16").isEmpty());
    QCOMPARE(w.text("Text18"), QStringLiteral("0"));
    QCOMPARE(w.text("Text19"), QStringLiteral("100"));

    // The same answer again is another error.
    w.clickOk();
    QVERIFY(w.waitForFinish());
    QCOMPARE(w.beeps, 2);
    QCOMPARE(w.text("Text17"), QStringLiteral("2"));
}

// Conformance: 4.2.4, 4.2.5
void TestForm1::beepRingsOnceTheVerdictIsDrawn()
{
    // The first alert sound of a run may wait for the sound server: the
    // verdict is on screen before it rings.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } verdictPaints, facePaints;
    Window w;
    w.widget("Text15")->installEventFilter(&verdictPaints);
    w.widget("Image12")->installEventFilter(&facePaints);
    bool drawnBeforeBeep = false;
    w.form->setBeep([&] {
        drawnBeforeBeep = w.shown("Text15") && w.text("Text15") == QLatin1String("ERRATO!!")
                          && verdictPaints.paints > 0 && facePaints.paints > 0;
        ++w.beeps;
    });
    w.answer(QStringLiteral("0"));
    // Listening from the click on: the pause is as short as QTRY's poll, so
    // the sequence may end before a wait that began after the beep.
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.clickOk();
    QCOMPARE(w.beeps, 0); // not before the handler has returned and the verdict is drawn
    QTRY_COMPARE(w.beeps, 1);
    QVERIFY(drawnBeforeBeep);
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(w.beeps, 1);
}

void TestForm1::beepRingsOutOfSightToo()
{
    // A window that is not drawn (hidden, or out of sight) still beeps.
    Window w(std::chrono::milliseconds(500));
    w.answer(QStringLiteral("0"));
    w.form->hide();
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    qobject_cast<QPushButton *>(w.widget("Command1"))->click();
    QTRY_COMPARE(w.beeps, 1);
    QVERIFY(finished.wait(5000));
    QCOMPARE(w.beeps, 1);
}

void TestForm1::facesAreDrawn_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QPointF>("inside"); // a point of the face's own fill
    QTest::addColumn<QColor>("fill");
    QTest::newRow("laughing") << true << "Image13" << QPointF(0.5, 0.51) << QColor(0xFFD8D0);
    QTest::newRow("crying") << false << "Image12" << QPointF(0.5, 0.54) << QColor(0xFFB8C0);
}

void TestForm1::facesAreDrawn()
{
    // The pictures are read from the program's resources when first shown,
    // by Qt's own PNG reader: a verdict must never show an empty face.
    QFETCH(bool, right);
    QFETCH(QString, face);
    QFETCH(QPointF, inside);
    QFETCH(QColor, fill);
    Window w(std::chrono::milliseconds(500));
    w.answer(right ? QString::number(w.product()) : QStringLiteral("0"));
    w.clickOk();
    QWidget *picture = w.widget(face.toLatin1().constData());
    QVERIFY(picture->isVisible());
    const QImage drawn = picture->grab().toImage();
    const QPoint at(qRound(inside.x() * drawn.width()), qRound(inside.y() * drawn.height()));
    QCOMPARE(drawn.pixelColor(at).name(), fill.name());
    QVERIFY(w.waitForFinish());
}

// Conformance: 11.2.2.1
void TestForm1::realPauseLastsOneAndAHalfSeconds()
{
    QElapsedTimer clock;
    qint64 finishedAt = -1;
    Window w(std::nullopt);
    w.answer(QString::number(w.product()));
    connect(w.form.get(), &Form1::answerFinished, this, [&] { finishedAt = clock.elapsed(); });
    clock.start();
    w.clickOk();
    QTest::qWait(1100);
    QVERIFY2(w.shown("Text15"), "the verdict went away before 1.5 s");
    QVERIFY(w.waitForFinish());
    QVERIFY(!w.shown("Text15"));
    // A second and a half, as the design has it: never less, and no later
    // than an idle event loop lets a precise timer be late.
    QVERIFY2(finishedAt >= 1500, qPrintable(QString::number(finishedAt)));
    QVERIFY2(finishedAt < 1800, qPrintable(QString::number(finishedAt)));
}

void TestForm1::emptyAnswer()
{
    Window w;
    const QString a = w.text("Text1");
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.clickOk();
    // Finished at once, with nothing shown or counted.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!w.shown("Text15"));
    QCOMPARE(w.beeps, 0);
    QCOMPARE(w.text("Text1"), a);
    for (const char *name : {"Text16", "Text17", "Text18", "Text19"})
        QVERIFY2(w.text(name).isEmpty(), name);
    QVERIFY(w.enabled("Command1"));
    QVERIFY(w.enabled("Command4"));
    QCOMPARE(w.form->drill().product(), 0);
}

// Conformance: 11.3.2.2
void TestForm1::enterAndEscapeDoNotPressOk()
{
    Window w;
    auto *box = w.box("Text5");
    w.answer(QString::number(w.product()));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::qWait(20);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!w.shown("Text15"));
    QCOMPARE(w.form->drill().correctCount(), 0);
    QCOMPARE(box->text(), QString::number(w.product()));
}

// A child who presses "Ok" and slides off it before letting go has
// changed their mind: nothing is checked.
// Conformance: 11.2.5.2
void TestForm1::okPressedThenLeftDoesNothing()
{
    Window w;
    w.answer(QString::number(w.product()));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    QWidget *ok = w.widget("Command1");
    QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(ok->width() + 20, ok->height() + 20));
    QTest::qWait(20);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(w.form->drill().correctCount(), 0);
    QVERIFY(!w.shown("Text15"));
    // Pressed and let go on it, the answer is checked.
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(w.form->drill().correctCount(), 1);
}

void TestForm1::grade()
{
    Window w;
    // An empty "Ok" enables the grade before any answer was checked.
    QVERIFY(w.play(QString()));
    w.click("Command4");
    QCOMPARE(w.text("Text8"), QStringLiteral("NON SUFFICIENTE"));
    QVERIFY(w.shown("Text8"));
    QVERIFY(!w.enabled("Text8"));
    QVERIFY(!w.enabled("Command4"));

    QVERIFY(w.play(QString::number(w.product())));
    QVERIFY(w.enabled("Command4"));
    w.click("Command4");
    QCOMPARE(w.text("Text8"), QStringLiteral("OTTIMO"));

    // 3 right, 1 wrong: 75 %.
    QVERIFY(w.play(QString::number(w.product())));
    QVERIFY(w.play(QString::number(w.product())));
    QVERIFY(w.play(QStringLiteral("0")));
    w.click("Command4");
    QCOMPARE(w.text("Text18"), QStringLiteral("75"));
    QCOMPARE(w.text("Text8"), QStringLiteral("QUASI BUONO"));
    QVERIFY(w.shown("Text8"));
}

void TestForm1::gradeDuringPauseUsesPreviousCheck()
{
    Window w(std::chrono::milliseconds(800));
    QVERIFY(w.play(QString::number(w.product()))); // 100 %
    w.answer(QStringLiteral("0"));
    w.clickOk();
    QVERIFY(w.shown("Text15"));
    QVERIFY(w.enabled("Command4"));
    w.click("Command4");
    QCOMPARE(w.text("Text8"), QStringLiteral("OTTIMO"));
    QVERIFY(w.waitForFinish());
    QCOMPARE(w.text("Text18"), QStringLiteral("50"));
}

void TestForm1::exactPercentagesOnScreen()
{
    // 29 right and 71 wrong: 29 % and 71 %, not the 28 % of double rounding.
    Window w(std::chrono::milliseconds(0));
    for (int i = 0; i < 71; ++i)
        QVERIFY(w.play(QStringLiteral("0")));
    for (int i = 0; i < 29; ++i)
        QVERIFY(w.play(QString::number(w.product())));
    QCOMPARE(w.text("Text16"), QStringLiteral("29"));
    QCOMPARE(w.text("Text17"), QStringLiteral("71"));
    QCOMPARE(w.text("Text18"), QStringLiteral("29"));
    QCOMPARE(w.text("Text19"), QStringLiteral("71"));
}

void TestForm1::closingDuringPause()
{
    Window w(std::chrono::milliseconds(800));
    const QString a = w.text("Text1");
    w.answer(QString::number(w.product()));
    QSignalSpy finished(w.form.get(), &Form1::answerFinished);
    w.clickOk();
    QVERIFY(w.shown("Text15"));
    QVERIFY(w.form->close());
    QTest::qWait(1000);
    // The rest of the sequence never ran on the closed window.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(w.text("Text1"), a);
    w.form.reset();
    QTest::qWait(10);
}

// Conformance: 4.2.10, 11.1.3.3, 11.3.3.2
void TestForm1::questionReadWithTheAnswerBox()
{
    // The factor boxes never get the focus, so the answer box carries the
    // question, with "per" where the window shows "x".
    Window w;
    QVERIFY(w.box("Text5")->accessibleDescription().startsWith(question(w)));
    QVERIFY(w.play(QString::number(w.product())));
    QVERIFY(w.box("Text5")->accessibleDescription().startsWith(question(w)));
}

void TestForm1::answerReadWholeByLine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("offset");
    // Orca reads a text box by asking for the line at its last character.
    QTest::newRow("36, at the last digit") << "36" << 1;
    QTest::newRow("36, at the first") << "36" << 0;
    QTest::newRow("36, at the end") << "36" << 2;
    QTest::newRow("36, at the caret") << "36" << -2;
    QTest::newRow("100, at the last digit") << "100" << 2;
    QTest::newRow("7, at its digit") << "7" << 0;
}

void TestForm1::answerReadWholeByLine()
{
    QFETCH(QString, answer);
    QFETCH(int, offset);
    Window w;
    w.answer(answer);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w.box("Text5"));
    QVERIFY(box && box->textInterface() && box->editableTextInterface());
    int start = -1, end = -1;
    QCOMPARE(box->textInterface()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
             answer);
    QCOMPARE(start, 0);
    QCOMPARE(end, answer.size());
    // One run of text attributes, the whole answer: Orca speaks the line
    // from the runs.
    start = end = -1;
    box->textInterface()->attributes(offset == -2 ? 0 : offset, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, answer.size());
    // Words and characters as before.
    QCOMPARE(box->textInterface()->textAtOffset(0, QAccessible::CharBoundary, &start, &end),
             answer.left(1));
    // And the box can still be written through it, as a screen reader's
    // user may.
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(),
                                              QStringLiteral("42"));
    QCOMPARE(w.text("Text5"), QStringLiteral("42"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("42"));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Risposta"));
    QVERIFY(box->state().editable);
}

void TestForm1::spokenVerdicts()
{
    Window w(std::chrono::milliseconds(300));
    w.answer(QStringLiteral("0"));
    w.clickOk();
    QTRY_COMPARE(lastSaid(w), QStringLiteral("ERRATO!! Riprova. ") + question(w));
    QVERIFY(w.waitForFinish());

    w.answer(QString::number(w.product()));
    w.clickOk();
    QTRY_COMPARE(lastSaid(w), QStringLiteral("ESATTO!!"));
    QVERIFY(w.waitForFinish());
    // The new question, once the pause is over: said, or where Qt's bridge
    // speaks it as the focused answer box's new description, only that.
    QTRY_VERIFY(w.box("Text5")->accessibleDescription().startsWith(question(w)));
    QCOMPARE(QApplication::focusWidget(), w.box("Text5"));
    // Qt's bridge speaks a new description from 6.8 on: asked of the Qt that
    // runs the test, not of the program.
    if (QLibraryInfo::version() >= QVersionNumber(6, 8)) {
        QTest::qWait(50);
        QCOMPARE(lastSaid(w), QStringLiteral("ESATTO!!"));
    } else {
        QTRY_COMPARE(lastSaid(w), question(w));
    }

    w.click("Command4");
    QTRY_COMPARE(lastSaid(w), QStringLiteral("Giudizio: ") + w.text("Text8"));
}

void TestForm1::sameQuestionAgainIsSaid()
{
    // The drill may draw the question just answered. Its description does
    // not change then, and a screen reader speaks none: it must be said.
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *announcer = new Announcer(&window, box);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QCOMPARE(window.focusWidget(), box);

    const QString question = QStringLiteral("Quanto fa 8 per 4?");
    announcer->questionAsked(question);
    announcer->rightAnswer();
    QTRY_COMPARE(announcer->lastSaid(), QStringLiteral("ESATTO!!"));
    announcer->newQuestionAsked(question);
    QTRY_COMPARE(announcer->lastSaid(), question);
    QVERIFY(box->accessibleDescription().startsWith(question));
}

// A Tab during the pause takes the focus to the verdict; when the pause is
// over the focus comes back to the answer box, which reads the new question
// in its description: said as well, it would be heard twice.
void TestForm1::newQuestionComesWithTheFocusFromTheVerdict()
{
    Window w(std::chrono::milliseconds(300));
    w.answer(QString::number(w.product()));
    w.clickOk();
    QTRY_COMPARE(lastSaid(w), QStringLiteral("ESATTO!!"));
    w.box("Text15")->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.box("Text15"));
    QVERIFY(w.waitForFinish());
    QCOMPARE(QApplication::focusWidget(), w.box("Text5"));
    QVERIFY(w.box("Text5")->accessibleDescription().startsWith(question(w)));
    QTest::qWait(50);
    QCOMPARE(lastSaid(w), QStringLiteral("ESATTO!!"));
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
void TestForm1::notificationShownAnew_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("wrong answer") << "wrong";
    QTest::newRow("right answer") << "right";
    QTest::newRow("grade") << "grade";
}

void TestForm1::notificationShownAnew()
{
    // Before Qt 6.8 a screen reader hears a notification when it appears: the
    // text is put in its label and the notification hidden and shown again,
    // also when it is showing already. (From Qt 6.8 on the text is Qt's
    // announcement, which only a screen reader's bridge receives: the Orca
    // test hears it.)
    struct Appearances : QObject
    {
        QStringList seen; // "hide", or the label's text as it is shown
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                seen.append(QStringLiteral("hide"));
            if (event->type() == QEvent::Show)
                seen.append(watched->findChild<QLabel *>()->text());
            return false;
        }
    } appearances;
    QFETCH(QString, act);
    Window w(std::chrono::milliseconds(200));
    QVERIFY(w.play(QStringLiteral("0"))); // "Giudizio" enabled, the notification shown
    auto *announcer = w.form->findChild<Announcer *>(QStringLiteral("Announcer"));
    QTRY_VERIFY(announcer->isVisible());
    announcer->installEventFilter(&appearances);
    QString expected;
    if (act == QLatin1String("grade")) {
        w.click("Command4");
        expected = QStringLiteral("Giudizio: NON SUFFICIENTE");
    } else if (act == QLatin1String("right")) {
        w.answer(QString::number(w.product()));
        w.clickOk();
        expected = QStringLiteral("ESATTO!!");
    } else {
        w.answer(QStringLiteral("0"));
        w.clickOk();
        expected = QStringLiteral("ERRATO!! Riprova. ") + question(w);
    }
    QTRY_COMPARE(appearances.seen.mid(0, 2), (QStringList{QStringLiteral("hide"), expected}));
    QVERIFY(announcer->accessibleName().isEmpty()); // the text only in the label
    if (act != QLatin1String("grade"))
        QVERIFY(w.waitForFinish());
}
#endif

void TestForm1::keyboardPressesChargeNothingByAccident_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("right");
    QTest::newRow("Ok, wrong answer") << "Command1" << false;
    QTest::newRow("Ok, right answer") << "Command1" << true;
    QTest::newRow("Giudizio") << "Command4" << false;
}

// Conformance: 5.5.2, 11.3.2.1
void TestForm1::keyboardPressesChargeNothingByAccident()
{
    // A button that disables itself while focused hands the focus to the
    // answer box, not to the help button next in the chain: the second Space
    // of a double press must not open a help.
    QFETCH(QString, button);
    QFETCH(bool, right);
    Window w(std::chrono::milliseconds(300));
    QVERIFY(w.play(QStringLiteral("0"))); // "Giudizio" enabled
    w.answer(right ? QString::number(w.product()) : QStringLiteral("0"));
    QWidget *pressed = w.widget(button.toLatin1().constData());
    pressed->setFocus();
    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY(!pressed->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    if (button == QLatin1String("Command1"))
        QVERIFY(w.waitForFinish());
    QCOMPARE(QApplication::focusWidget(), w.widget("Text5"));
    QCOMPARE(w.form->drill().tableHelpUses(), 0);
    QCOMPARE(w.form->drill().crossHelpUses(), 0.0);
    QVERIFY(w.text("Text6").isEmpty());
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
