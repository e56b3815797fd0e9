// SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption of the three windows fits its control on one line, at the
// display scales a school's screens run at (100 %, 150 %, 200 %): measured
// with the font Qt asks the font engine for when it paints at that scale.
// A scalable face grows in proportion, and what fits at 100 % fits at
// every scale; a bitmap face jumps from one drawn size to the next, and a
// caption that fits at 100 % may wrap or lose its last letter at 150 %.
// The cross-built suite runs under Wine, with Wine's bitmap faces installed,
// as Windows has them.

#include "Form1.h"
#include "MainWindow.h"
#include "tabaiuto.h"
#include "tabaiuto1.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QSizeF>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

namespace {

// The size a text needs in the widget's own pixels when it is drawn at that
// display scale: measured with the font at the scale's size, as the font
// engine draws it, and brought back to the widget's pixels.
QSizeF needed(const QFont &font, const QString &text, qreal scale)
{
    QFont drawn(font);
    drawn.setPointSizeF(font.pointSizeF() * scale);
    const QFontMetricsF metrics(drawn);
    return {metrics.horizontalAdvance(text) / scale, metrics.height() / scale};
}

// Where a control draws its caption.
QRect captionArea(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    auto *label = qobject_cast<QLabel *>(widget);
    const QRect inside = label->contentsRect();
    const int margin = label->margin();
    return inside.adjusted(margin, margin, -margin, -margin);
}

QString caption(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QString();
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void captionsFit_data();
    void captionsFit();
};

void TestTextFit::captionsFit_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TestTextFit::captionsFit()
{
    QFETCH(qreal, scale);
    Screen::Window main;
    tabaiuto table;
    // The cross of the widest row and column, whose cells hold 100.
    tabaiuto1 cross(QStringLiteral("10"), QStringLiteral("10"));
    QStringList misfits;
    int measured = 0;
    for (QWidget *window : QList<QWidget *>{main.form.get(), &table, &cross}) {
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            if (!qobject_cast<QPushButton *>(control) && !qobject_cast<QLabel *>(control))
                continue;
            const QString text = caption(control);
            if (text.isEmpty())
                continue;
            ++measured;
            const QSizeF size = needed(control->font(), text, scale);
            const QRect area = captionArea(control);
            if (size.width() > area.width() || size.height() > area.height())
                misfits << QStringLiteral("%1 \"%2\" (%3): needs %4 x %5, has %6 x %7")
                               .arg(control->objectName(), text,
                                    QFontInfo(control->font()).family())
                               .arg(size.width(), 0, 'f', 1)
                               .arg(size.height(), 0, 'f', 1)
                               .arg(area.width())
                               .arg(area.height());
        }
    }
    qInfo("%d captions measured at %g", measured, scale);
    QVERIFY(measured > 100); // the three windows' labels and buttons, the 100 cells among them
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1String("\n"))));
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
