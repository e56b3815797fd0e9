// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a child sees while answering as fast as the program lets them,
// filmed from the X screen: no part of the window may flash more than three
// times in any one second, by the general or the red flash threshold.

#include "MainWindow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

class TestFlashes : public QObject
{
    Q_OBJECT

private slots:
    void thresholds_data();
    void thresholds();
    void fastestRoundFlashesAtMostThreeTimesASecond();
};

using Screen::Window;

namespace {

struct Frame
{
    qint64 at; // ms
    QImage image;
};

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb p)
{
    return 0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
}

// WCAG 2.1's "saturated red": red at least 80 % of the three channels.
bool saturatedRed(QRgb p)
{
    const double r = linear(qRed(p)), g = linear(qGreen(p)), b = linear(qBlue(p));
    return r + g + b > 0 && r / (r + g + b) >= 0.8;
}

double redness(QRgb p)
{
    return std::max(0.0, (linear(qRed(p)) - linear(qGreen(p)) - linear(qBlue(p))) * 320);
}

// A change a flash is made of, from a pixel's last settled colour to this
// one: relative luminance by a tenth or more, the darker below 0.80, or a
// change of 20 or more in red where one of the two is saturated red.
bool flashChange(QRgb from, QRgb to)
{
    const double a = luminance(from), b = luminance(to);
    if (std::abs(a - b) >= 0.1 && std::min(a, b) < 0.8)
        return true;
    return (saturatedRed(from) || saturatedRed(to)) && std::abs(redness(from) - redness(to)) >= 20;
}

// The most flashes any pixel makes in any one second, and how many pixels
// flash more than three times in some second. A flash is a pair of opposing
// changes: a pixel's changes, halved, count its flashes (never fewer).
struct Measure
{
    int mostFlashesInASecond = 0;
    qsizetype pixelsOverThree = 0;
};

Measure measure(const std::vector<Frame> &frames)
{
    Measure m;
    if (frames.empty())
        return m;
    const QImage &first = frames.front().image;
    const qsizetype pixels = qsizetype(first.width()) * first.height();
    std::vector<QRgb> settled(pixels);
    std::vector<std::vector<qint64>> changes(pixels);
    for (qsizetype i = 0; i < pixels; ++i)
        settled[i] = first.pixel(int(i % first.width()), int(i / first.width()));
    for (const Frame &frame : frames) {
        for (qsizetype i = 0; i < pixels; ++i) {
            const QRgb now = frame.image.pixel(int(i % first.width()), int(i / first.width()));
            if (now != settled[i] && flashChange(settled[i], now)) {
                changes[i].push_back(frame.at);
                settled[i] = now;
            }
        }
    }
    for (const auto &times : changes) {
        int most = 0;
        for (std::size_t start = 0; start < times.size(); ++start) {
            const auto end =
                std::lower_bound(times.begin() + start, times.end(), times[start] + 1000);
            most = std::max(most, int(end - (times.begin() + start)));
        }
        const int flashes = (most + 1) / 2;
        m.mostFlashesInASecond = std::max(m.mostFlashesInASecond, flashes);
        if (flashes > 3)
            ++m.pixelsOverThree;
    }
    return m;
}

QImage filled(QRgb colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The measure itself, on films whose flashes are known.
void TestFlashes::thresholds_data()
{
    QTest::addColumn<QRgb>("one");
    QTest::addColumn<QRgb>("other");
    QTest::addColumn<int>("framesApart");
    QTest::addColumn<int>("flashes");

    // Two seconds of 50 ms frames: swapped every frame is ten flashes a second,
    // every fourth frame three.
    QTest::newRow("black and white, 10 a second")
        << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 1 << 10;
    QTest::newRow("black and white, 3 a second") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 4 << 3;
    QTest::newRow("grey steps under a tenth")
        << qRgb(118, 118, 118) << qRgb(128, 128, 128) << 1 << 0;
    QTest::newRow("both lighter than 0.80") << qRgb(235, 235, 235) << qRgb(255, 255, 255) << 1 << 0;
    QTest::newRow("saturated red on its own dark") << qRgb(255, 0, 0) << qRgb(200, 0, 0) << 1 << 10;
}

// Conformance: 4.2.9, 11.2.3.1
void TestFlashes::thresholds()
{
    QFETCH(QRgb, one);
    QFETCH(QRgb, other);
    QFETCH(int, framesApart);
    QFETCH(int, flashes);
    std::vector<Frame> film;
    for (int i = 0; i < 40; ++i)
        film.push_back({i * 50, filled((i / framesApart) % 2 ? other : one)});
    const Measure m = measure(film);
    QCOMPARE(m.mostFlashesInASecond, flashes);
    QCOMPARE(m.pixelsOverThree, flashes > 3 ? 16 : 0); // the film's 4 x 4 pixels
}

// Conformance: 4.2.9, 11.2.3.1
void TestFlashes::fastestRoundFlashesAtMostThreeTimesASecond()
{
    Window w(std::nullopt);
    QScreen *screen = w.form->screen();
    const QRect area = w.form->frameGeometry();
    std::vector<Frame> film;
    QElapsedTimer clock;
    clock.start();
    int answered = 0;
    // Wrong, right, wrong...: each answer given the moment the last verdict
    // has gone, and "Ok" pressed at once, for five seconds.
    while (clock.elapsed() < 5000) {
        if (!w.inFeedback() && w.enabled("Command1")) {
            w.answer(QString::number(answered % 2 ? w.product() : w.product() + 1));
            w.clickOk();
            ++answered;
        }
        const qint64 at = clock.elapsed();
        const QImage image = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), "the screen could not be filmed");
        film.push_back({at, image});
        QTest::qWait(10);
    }
    QVERIFY2(answered >= 3, qPrintable(QString::number(answered)));
    QVERIFY2(film.size() >= 100, qPrintable(QString::number(film.size())));

    const Measure m = measure(film);
    qInfo("%d answers in 5 s, %zu frames of %d x %d px: at most %d flash(es) in a second "
          "in any pixel, %lld pixel(s) over three",
          answered, film.size(), area.width(), area.height(), m.mostFlashesInASecond,
          qlonglong(m.pixelsOverThree));
    // The film must have seen the verdicts come and go, or it measured nothing.
    QVERIFY(m.mostFlashesInASecond >= 1);
    QCOMPARE(m.pixelsOverThree, 0);
}

QTEST_MAIN(TestFlashes)
#include "tst_flashes.moc"
