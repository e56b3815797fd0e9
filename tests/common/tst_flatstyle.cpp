// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the flat style puts the keyboard focus on a control, pixel by pixel
// across it: the edge, then the focus, then the fill, from each side in. A
// ring or a swapped fill a pixel off leaves a line of fill between the edge
// and the focus, or draws over the edge, and a child sees a thinner focus or
// a broken edge.

#include "FlatStyle.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRgb>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

using Colours = QList<QColor>;

const QColor white(0xFF, 0xFF, 0xFF);
const QColor light(0xE0, 0xE0, 0xE0);
const QColor grey(0x80, 0x80, 0x80);
const QColor black(0x00, 0x00, 0x00);

constexpr int width = 57;
constexpr int height = 33;

QImage drawnFocused(const QString &kind, const QColor &fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta); // what nothing drew shows as such
    QPainter painter(&image);
    if (kind == QLatin1String("text box")) {
        QLineEdit box;
        FlatStyle::install(&box);
        QStyleOptionFrame option;
        option.initFrom(&box);
        option.rect = image.rect();
        option.lineWidth = 1;
        option.state |= QStyle::State_HasFocus | QStyle::State_Enabled;
        option.palette.setColor(QPalette::Base, fill);
        box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);
        return image;
    }
    QPushButton button;
    FlatStyle::install(&button);
    if (kind == QLatin1String("fill"))
        FlatStyle::showFocusAsFill(&button);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = image.rect();
    option.state |= QStyle::State_HasFocus | QStyle::State_Enabled;
    option.palette.setColor(QPalette::Button, fill);
    option.palette.setColor(QPalette::ButtonText, black);
    button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    return image;
}

QString hex(QRgb rgb)
{
    return QColor(rgb).name();
}

} // namespace

class TestFlatStyle : public QObject
{
    Q_OBJECT

private slots:
    void focusDrawnInsideTheEdge_data();
    void focusDrawnInsideTheEdge();
};

void TestFlatStyle::focusDrawnInsideTheEdge_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("focus");
    // From the outside in, on the left and top sides, and on the right and
    // bottom.
    QTest::addColumn<Colours>("nearEdge");
    QTest::addColumn<Colours>("farEdge");
    QTest::addColumn<int>("focusWidth"); // 0: the focus fills the whole inside

    const QColor paleGreen(0xC0, 0xFF, 0xC0);
    // A raised button: white and light grey on the top left, black and grey
    // on the bottom right; a 3-pixel black ring on a pale fill.
    QTest::newRow("ring") << "ring" << paleGreen << black << Colours{white, light}
                          << Colours{black, grey} << 3;
    // The cells of the help windows: fill and caption change places, up to
    // the edge.
    QTest::newRow("fill") << "fill" << paleGreen << black << Colours{white, light}
                          << Colours{black, grey} << 0;
    // The blue answer box, sunken: a white ring, and the light grey inner
    // line beside it drawn black, so that the ring stands apart from it.
    QTest::newRow("text box") << "text box" << QColor(0x00, 0x00, 0xFF) << white
                              << Colours{grey, black} << Colours{white, black} << 3;
}

void TestFlatStyle::focusDrawnInsideTheEdge()
{
    QFETCH(QString, kind);
    QFETCH(QColor, fill);
    QFETCH(QColor, focus);
    QFETCH(Colours, nearEdge);
    QFETCH(Colours, farEdge);
    QFETCH(int, focusWidth);
    const QImage image = drawnFocused(kind, fill);

    // Across the middle row, then down the middle column.
    for (const bool across : {true, false}) {
        const int length = across ? width : height;
        QList<QRgb> expected(length, (focusWidth ? fill : focus).rgb());
        for (int i = 0; i < 2; ++i) {
            expected[i] = nearEdge[i].rgb();
            expected[length - 1 - i] = farEdge[i].rgb();
        }
        for (int i = 0; i < focusWidth; ++i) {
            expected[2 + i] = focus.rgb();
            expected[length - 3 - i] = focus.rgb();
        }
        for (int i = 0; i < length; ++i) {
            const int x = across ? i : width / 2;
            const int y = across ? height / 2 : i;
            const QRgb seen = image.pixel(x, y) & 0xFFFFFF;
            const QRgb wanted = expected[i] & 0xFFFFFF;
            const QString what = wanted == (focus.rgb() & 0xFFFFFF) && i > 1 && i < length - 2
                                     ? QStringLiteral("the focus")
                                 : i < 2 || i >= length - 2 ? QStringLiteral("the edge")
                                                            : QStringLiteral("the fill");
            QVERIFY2(seen == wanted, qPrintable(QStringLiteral("at %1,%2: %3, not %4 (%5)")
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(hex(seen), what, hex(wanted))));
        }
    }
}

QTEST_MAIN(TestFlatStyle)
#include "tst_flatstyle.moc"
