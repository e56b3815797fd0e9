// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenPixels.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

// Places in the screen's pixels, as a screen reader or a magnifier takes
// them, Qt scaling twice: against where the X server itself has the window,
// which xwininfo tells. On one screen (placesAsTheServerHasThem), and on a
// second one whose origin is not the desktop's (placesOnTheProjector, run
// on two screens side by side).
class TestScreenPixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placesAsTheServerHasThem();
    void placesOnTheProjector();
};

namespace {

// The window's place and size on the X server, in its pixels.
QRect onTheServer(const QWidget &window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window.winId())});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    const QString told = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    auto value = [&told](const char *what) {
        const QRegularExpression line(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(what)));
        return line.match(told).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// A frameless window at a place in Qt's coordinates, shown, and every place
// of it in the screen's pixels against the X server's.
void checkPlaces(const QRect &geometry)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.screen()->geometry().contains(geometry));

    // The window manager may still be placing it.
    QTRY_COMPARE(
        ScreenPixels::fromLogical(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()), &window),
        onTheServer(window));
    const QRect logical(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect real = onTheServer(window);
    QVERIFY(real.isValid());
    QCOMPARE(ScreenPixels::fromLogical(logical, &window), real);
    QCOMPARE(real.size(), window.size() * 2);
    QCOMPARE(ScreenPixels::fromLogical(logical.topLeft(), &window), real.topLeft());
    // A point a screen reader gives back, in Qt's own coordinates.
    QCOMPARE(ScreenPixels::toLogical(real.topLeft(), &window), logical.topLeft());
    QCOMPARE(ScreenPixels::toLogical(real.topLeft() + QPoint(100, 50), &window),
             logical.topLeft() + QPoint(50, 25));
}

} // namespace

void TestScreenPixels::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

void TestScreenPixels::placesAsTheServerHasThem()
{
    // Away from the screen's corner, so that a place scaled about the
    // wrong point is off.
    checkPlaces(QRect(QPoint(137, 83), QSize(151, 77)));
}

void TestScreenPixels::placesOnTheProjector()
{
    // The second screen, right of the first: Qt keeps its origin where the
    // X server has it and scales what is inside it about that origin.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    const QRect projector = screens.at(1)->geometry();
    QCOMPARE(projector.topLeft(), QPoint(1024, 0));
    checkPlaces(QRect(projector.topLeft() + QPoint(37, 43), QSize(151, 77)));
}

int main(int argc, char *argv[])
{
    // Scaled twice, as a HiDPI desktop scales it, before Qt starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScreenPixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenpixels.moc"
