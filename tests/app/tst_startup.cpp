// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The choice of display server, made before Qt starts, from the environment
// and the command line: what the user names is obeyed whatever else the
// session has, and a display named but not there is said to be so. The
// servers are stand-ins: sockets that listen where an X server and a
// Wayland compositor would.

namespace {

using Value = std::optional<QByteArray>; // nullopt: unset

// Keeps unset apart from set but empty: qgetenv alone gives an empty array for both, and write
// could not then restore the difference.
Value read(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? Value(qgetenv(name)) : std::nullopt;
}

// The inverse of read: nullopt removes the variable, so a value saved by read and passed back here
// restores what was there.
void write(const char *name, const Value &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// A listening socket at path, in Linux's abstract namespace if abstract.
int listenAt(const QByteArray &path, bool abstract)
{
    // Zeroed, so that an abstract name keeps the leading NUL that marks it and a file path has its
    // terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.constData(), path.size());
    // An abstract name is exactly as long as this length says, so its leading NUL counts and no
    // terminator may; a file path counts its terminator instead. For /tmp/.X11-unix/X4000, 20
    // characters, both come to 21 bytes after the family field.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset
                                               + path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0
        || ::listen(fd, 4) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // The caller owns the descriptor, and the socket listens until it is closed. Closing frees an
    // abstract name but leaves a path's file behind, which has to be unlinked.
    return fd;
}

// A number counts as free when neither form of its address is taken. The trial socket is closed
// before returning, so nothing is reserved: the caller must take the address itself.
bool xDisplayFree(int number)
{
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    if (::access(path.constData(), F_OK) == 0)
        return false;
    // Binding is the test: it fails while another socket holds the abstract name. Failure for
    // another reason also counts as not free.
    const int fd = listenAt(path, true);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// Lets an optional value be a column of the test table. The macro has to stand outside the
// namespace.
Q_DECLARE_METATYPE(Value)

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, so the sockets and display names exist when
    // choosePlatform_data builds its rows from them.
    void initTestCase();
    void cleanupTestCase();
    void choosePlatform_data();
    void choosePlatform();

private:
    // Has a compositor at wayland-test but none at wayland-0, so looking for the default name here
    // finds nothing.
    QTemporaryDir runtimeDir;
    QTemporaryDir defaultRuntimeDir; // where a compositor listens at wayland-0
    Value savedRuntimeDir;
    int xServer = -1;
    int xServerFile = -1;
    int compositor = -1;
    int defaultCompositor = -1;
    QByteArray liveX; // ":N", with an X server's socket listening
    QByteArray deadX; // ":M", with nothing at its address
    QByteArray fileX; // ":K", an X server's socket in /tmp/.X11-unix only
};

void TestStartUp::initTestCase()
{
    // X servers listen in the abstract namespace too, where a test needs no
    // rights to /tmp/.X11-unix; an X server that only has the file there is
    // found by the same probe, which tries both.
    // And one with only the file, as a sandbox that refuses the abstract
    // namespace sees every X server.
    ::mkdir("/tmp/.X11-unix", 01777);
    // The first three free numbers become the live, the dead and the file-only display, in that
    // order: with 4000 to 4002 free, :4000, :4001 and :4002. If the range runs out, the members
    // keep -1 or empty and the checks after the loop fail.
    for (int number = 4000; number < 4100 && fileX.isEmpty(); ++number) {
        if (!xDisplayFree(number))
            continue;
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        if (liveX.isEmpty()) {
            xServer = listenAt(path, true);
            liveX = ":" + QByteArray::number(number);
        } else if (deadX.isEmpty()) {
            // Nothing is opened: a number just found free is what a dead display needs.
            deadX = ":" + QByteArray::number(number);
        } else {
            // Makes the file and leaves the abstract name unbound, so a probe of the abstract name
            // alone would miss this server.
            xServerFile = listenAt(path, false);
            fileX = ":" + QByteArray::number(number);
        }
    }
    QVERIFY(xServer >= 0);
    QVERIFY(!deadX.isEmpty());
    QVERIFY2(xServerFile >= 0, "no socket could be made in /tmp/.X11-unix");
    QVERIFY(runtimeDir.isValid());
    compositor = listenAt(QFile::encodeName(runtimeDir.filePath("wayland-test")), false);
    QVERIFY(compositor >= 0);
    QVERIFY(defaultRuntimeDir.isValid());
    defaultCompositor = listenAt(QFile::encodeName(defaultRuntimeDir.filePath("wayland-0")), false);
    QVERIFY(defaultCompositor >= 0);
    savedRuntimeDir = read("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
}

void TestStartUp::cleanupTestCase()
{
    write("XDG_RUNTIME_DIR", savedRuntimeDir);
    ::close(xServer);
    ::close(xServerFile);
    ::unlink(("/tmp/.X11-unix/X" + fileX.mid(1)).constData());
    ::close(compositor);
    ::close(defaultCompositor);
}

void TestStartUp::choosePlatform_data()
{
    // choosePlatform fetches the columns by name, but each row must stream its values in this
    // order and with these types.
    QTest::addColumn<Value>("platform");
    QTest::addColumn<Value>("display");
    QTest::addColumn<Value>("waylandDisplay");
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("starts");
    // What QT_QPA_PLATFORM must hold after the call; unset means that it must not have been set.
    QTest::addColumn<Value>("chosen");
    // WAYLAND_SOCKET, and whether XDG_RUNTIME_DIR has a compositor at
    // libwayland's default name, wayland-0.
    QTest::addColumn<Value>("waylandSocket");
    QTest::addColumn<bool>("atWaylandZero");

    const Value unset;
    const Value x(liveX);
    const Value xGone(deadX);
    const Value wayland("wayland-test");
    const Value waylandGone("wayland-gone");
    const Value waylandByPath(QFile::encodeName(runtimeDir.filePath("wayland-test")));
    const QList<QByteArray> none;
    // clang-format off
    QTest::newRow("X session")                    << unset << x     << unset   << none << true  << Value("xcb;wayland") << unset << false;
    // With liveX at :4000 this is unix:4000.0, so the number has to be found between a prefix and
    // a screen.
    QTest::newRow("X session, screen named")      << unset << Value("unix" + liveX + ".0") << unset << none << true << Value("xcb;wayland") << unset << false;
    QTest::newRow("Wayland session with Xwayland") << unset << x    << wayland << none << true  << Value("xcb;wayland") << unset << false;
    QTest::newRow("Wayland session without X")    << unset << unset << wayland << none << true  << unset << unset << false;
    QTest::newRow("Wayland socket by its path")   << unset << unset << waylandByPath << none << true << unset << unset << false;
    QTest::newRow("X gone, Wayland there")        << unset << xGone << wayland << none << true  << Value("wayland") << unset << false;
    QTest::newRow("X on another host")            << unset << Value("elsewhere:0") << unset << none << true << Value("xcb;wayland") << unset << false;
    QTest::newRow("user's wayland, X there too")  << Value("wayland") << x << wayland << none << true << Value("wayland") << unset << false;
    QTest::newRow("user's xcb")                   << Value("xcb") << unset << wayland << none << true << Value("xcb") << unset << false;
    // The user's own value must come back unchanged and the start be allowed, even with a dead
    // display.
    QTest::newRow("user's xcb, X gone")           << Value("xcb") << xGone << unset << none << true << Value("xcb") << unset << false;
    QTest::newRow("user's offscreen, no desktop") << Value("offscreen") << unset << unset << none << true << Value("offscreen") << unset << false;
    // The choice made on the command line must not be copied into the variable, nor replaced by
    // the X display that is there.
    QTest::newRow("-platform wayland")            << unset << x << wayland << QList<QByteArray>{"-platform", "wayland"} << true << unset << unset << false;
    QTest::newRow("--platform=offscreen")         << unset << unset << unset << QList<QByteArray>{"--platform=offscreen"} << true << unset << unset << false;
    QTest::newRow("no desktop")                   << unset << unset << unset << none << false << unset << unset << false;
    QTest::newRow("empty DISPLAY, no Wayland")    << unset << Value("") << unset << none << false << unset << unset << false;
    QTest::newRow("X gone")                       << unset << xGone << unset << none << false << unset << unset << false;
    QTest::newRow("Wayland gone")                 << unset << unset << waylandGone << none << false << unset << unset << false;
    QTest::newRow("X and Wayland gone")           << unset << xGone << waylandGone << none << false << unset << unset << false;
    QTest::newRow("a file named like the option") << unset << unset << unset << QList<QByteArray>{"platform"} << false << unset << unset << false;
    QTest::newRow("X gone, screen named")         << unset << Value(deadX + ".0") << unset << none << false << unset << unset << false;
    QTest::newRow("X at its file only")           << unset << Value(fileX) << unset << none << true << Value("xcb;wayland") << unset << false;
    // Unlike the rows with WAYLAND_DISPLAY set and DISPLAY unset, this one expects wayland to be
    // written to the variable: no variable names the compositor, and just its socket in
    // XDG_RUNTIME_DIR shows it.
    QTest::newRow("Wayland at wayland-0")         << unset << unset << unset << none << true << Value("wayland") << unset << true;
    // WAYLAND_SOCKET carries a descriptor number. The table prepares no connection on 7, so the
    // variable's presence has to be enough.
    QTest::newRow("Wayland socket handed over")   << unset << unset << unset << none << true << Value("wayland") << Value("7") << false;
    QTest::newRow("Wayland handed over, X gone")  << unset << xGone << unset << none << true << Value("wayland") << Value("7") << false;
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
    QFETCH(Value, waylandSocket);
    QFETCH(bool, atWaylandZero);

    const Value savedPlatform = read("QT_QPA_PLATFORM");
    const Value savedDisplay = read("DISPLAY");
    const Value savedWayland = read("WAYLAND_DISPLAY");
    const Value savedSocket = read("WAYLAND_SOCKET");
    write("QT_QPA_PLATFORM", platform);
    write("DISPLAY", display);
    write("WAYLAND_DISPLAY", waylandDisplay);
    write("WAYLAND_SOCKET", waylandSocket);
    // Not saved for each row: the next row sets it afresh, and cleanupTestCase puts the original
    // back.
    qputenv("XDG_RUNTIME_DIR",
            QFile::encodeName((atWaylandZero ? defaultRuntimeDir : runtimeDir).path()));

    QByteArray program("numerillo");
    // The list holds bare pointers; program and arguments own the bytes and must stay unchanged
    // until the call returns.
    QList<char *> argv{program.data()};
    for (QByteArray &argument : arguments)
        argv.append(argument.data());
    argv.append(nullptr);
    // The closing nullptr is not counted: for "-platform wayland" the list has 4 entries and the
    // count passed is 3. Without the leading :: the name would mean this test method, which takes
    // no arguments.
    const bool started = ::choosePlatform(static_cast<int>(argv.size() - 1), argv.data());
    const Value after = read("QT_QPA_PLATFORM");

    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the row's environment behind.
    write("QT_QPA_PLATFORM", savedPlatform);
    write("DISPLAY", savedDisplay);
    write("WAYLAND_DISPLAY", savedWayland);
    write("WAYLAND_SOCKET", savedSocket);
    QCOMPARE(started, starts);
    QCOMPARE(after, chosen);
}

// Runs the tests without creating an application object, as the choice is made before there is
// one.
QTEST_APPLESS_MAIN(TestStartUp)
#include "tst_startup.moc"
