// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <optional>

// The choice of display server, made before Qt starts, from the environment
// and the command line: what the user names is obeyed whatever else the
// session has.

namespace {

using Value = std::optional<QByteArray>; // nullopt: unset

Value read(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? Value(qgetenv(name)) : std::nullopt;
}

void write(const char *name, const Value &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

Q_DECLARE_METATYPE(Value)

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void choosePlatform_data();
    void choosePlatform();
};

void TestStartUp::choosePlatform_data()
{
    QTest::addColumn<Value>("platform");
    QTest::addColumn<Value>("display");
    QTest::addColumn<Value>("waylandDisplay");
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<Value>("chosen");

    const Value unset;
    const Value x(":0");
    const Value wayland("wayland-0");
    const QList<QByteArray> none;
    // clang-format off
    QTest::newRow("X session")                    << unset << x     << unset   << none << true  << Value("xcb;wayland");
    QTest::newRow("Wayland session with Xwayland") << unset << x    << wayland << none << true  << Value("xcb;wayland");
    QTest::newRow("Wayland session without X")    << unset << unset << wayland << none << true  << unset;
    QTest::newRow("user's wayland, X there too")  << Value("wayland") << x << wayland << none << true << Value("wayland");
    QTest::newRow("user's xcb")                   << Value("xcb") << unset << wayland << none << true << Value("xcb");
    QTest::newRow("user's offscreen, no desktop") << Value("offscreen") << unset << unset << none << true << Value("offscreen");
    QTest::newRow("-platform wayland")            << unset << x << wayland << QList<QByteArray>{"-platform", "wayland"} << true << unset;
    QTest::newRow("--platform=offscreen")         << unset << unset << unset << QList<QByteArray>{"--platform=offscreen"} << true << unset;
    QTest::newRow("no desktop")                   << unset << unset << unset << none << false << unset;
    QTest::newRow("empty DISPLAY, no Wayland")    << unset << Value("") << unset << none << false << unset;
    QTest::newRow("a file named like the option") << unset << unset << unset << QList<QByteArray>{"platform"} << false << unset;
    // clang-format on
}

void TestStartUp::choosePlatform()
{
    QFETCH(Value, platform);
    QFETCH(Value, display);
    QFETCH(Value, waylandDisplay);
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, starts);
    QFETCH(Value, chosen);

    const Value savedPlatform = read("QT_QPA_PLATFORM");
    const Value savedDisplay = read("DISPLAY");
    const Value savedWayland = read("WAYLAND_DISPLAY");
    write("QT_QPA_PLATFORM", platform);
    write("DISPLAY", display);
    write("WAYLAND_DISPLAY", waylandDisplay);

    QByteArray program("numerillo");
    QList<char *> argv{program.data()};
    for (QByteArray &argument : arguments)
        argv.append(argument.data());
    argv.append(nullptr);
    const bool started = ::choosePlatform(static_cast<int>(argv.size() - 1), argv.data());
    const Value after = read("QT_QPA_PLATFORM");

    write("QT_QPA_PLATFORM", savedPlatform);
    write("DISPLAY", savedDisplay);
    write("WAYLAND_DISPLAY", savedWayland);
    QCOMPARE(started, starts);
    QCOMPARE(after, chosen);
}

QTEST_APPLESS_MAIN(TestStartUp)
#include "tst_startup.moc"
