# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Private desktops for driving Numerillo as a person would.

Session: a private environment (runtime directory, home, C locale) with its
own D-Bus session bus and AT-SPI accessibility bus. Desktop: a Session on a
private Xvfb with the openbox window manager, and the X tools to look at it
and to type and click on it. Everything started is stopped again.
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from processes import (OWNER, TOKEN, Processes, TimedOut, owner_mark, stop_orphans,  # noqa: F401
                       wait_for)


# How long a start-up may take on a loaded builder (a package build beside
# others, a first start that builds the font caches): the waits end as soon
# as what they wait for happens, so a long limit costs nothing otherwise.
LOADED = 60

class Session(Processes):
    def __init__(self, accessibility=True):
        super().__init__()
        self.accessibility = accessibility
        self.tmp = tempfile.TemporaryDirectory(prefix="numerillo-e2e-")

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        self.stop_processes()
        self.tmp.cleanup()

    def private_environment(self):
        """This process's environment without any desktop of the machine's:
        a private runtime directory and home, the token, the C locale. What
        an earlier test that was killed left running is stopped first."""
        stop_orphans()
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_RUNTIME", "DISPLAY",
                                     "WAYLAND", "PULSE"))}
        base[TOKEN] = self.token
        base[OWNER] = owner_mark()
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        base["XDG_RUNTIME_DIR"] = runtime
        base["HOME"] = self.tmp.name
        base["LC_ALL"] = "C.UTF-8"
        # The desktop's settings in a file of its own, read by the
        # accessibility bus's launcher as by every program: a screen reader
        # switched on with gsettings is switched on for the whole desktop.
        base["GSETTINGS_BACKEND"] = "keyfile"
        base["XDG_CONFIG_HOME"] = os.path.join(self.tmp.name, ".config")
        return base

    def start_buses(self, base):
        """The session bus, then (for a desktop with accessibility) the
        accessibility bus on it; sets self.env."""
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         env=base, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        base["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env = base
        if self.accessibility:
            self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def accessibility_client(self):
        """pyatspi, talking to this desktop's buses: the test's own screen
        reader's view of the program."""
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            if key in self.env:
                os.environ[key] = self.env[key]
            else:
                os.environ.pop(key, None)
        import pyatspi
        return pyatspi

    # -- commands ----------------------------------------------------------
    def breeze_dark(self):
        """The environment of a program on a Plasma desktop with KDE's Breeze
        Dark colours, which Qt's own KDE theme reads from kdeglobals."""
        config = tempfile.mkdtemp(dir=self.tmp.name)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "palettes",
                                 "BreezeDark.kdeglobals"), os.path.join(config, "kdeglobals"))
        return {"XDG_CONFIG_HOME": config, "XDG_CURRENT_DESKTOP": "KDE",
                "KDE_SESSION_VERSION": "5"}

    def run(self, argv, **kw):
        return subprocess.run(argv, env=self.env, capture_output=True, check=True, **kw).stdout

    def run_ok(self, argv, expect=None):
        try:
            out = subprocess.run(argv, env=self.env, capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return False
        return out.returncode == 0 and (expect is None or expect in out.stdout)

    # The Qt platform the program is started on; None: its own choice.
    platform = "xcb"
    scale = None

    def launch(self, program, extra_env=None, unset=(), always_accessible=True):
        """Starts the program. always_accessible: Qt's bridge on without a
        screen reader, for tests that read the program through AT-SPI;
        False: as a user starts it, the bridge on only for a screen reader."""
        env = {k: v for k, v in self.env.items() if k not in unset}
        if self.platform:
            env["QT_QPA_PLATFORM"] = self.platform
        if self.accessibility and always_accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            env["QT_ACCESSIBILITY"] = "1"
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(extra_env or {})
        return self.spawn([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


# Openbox's own Shift+Alt+arrow bindings send the active window to the next
# desktop. Those are Orca's table navigation keys (Orca 48 on), which the
# rounds press in the help windows: openbox took the cross to another
# desktop, and the main window, left behind, could not be given the focus
# back. The desktop's configuration is the distribution's, less those four.
OPENBOX_ORCA_KEYS = re.compile(r'\n\s*<keybind key="S-A-(Left|Right|Up|Down)">.*?</keybind>', re.S)


def write_openbox_configuration(config_home, system="/etc/xdg/openbox/rc.xml"):
    with open(system, encoding="utf-8") as f:
        configuration = OPENBOX_ORCA_KEYS.sub("", f.read())
    os.makedirs(os.path.join(config_home, "openbox"), exist_ok=True)
    with open(os.path.join(config_home, "openbox", "rc.xml"), "w", encoding="utf-8") as f:
        f.write(configuration)


class Desktop(Session):
    def __init__(self, width=1280, height=1024, scale=None, accessibility=True):
        super().__init__(accessibility)
        self.width = width
        self.height = height
        self.scale = scale

    def start_x_server(self, base, argv, **kw):
        """An X server that picks its own display (-displayfd); sets DISPLAY."""
        read_fd, write_fd = os.pipe()
        self.spawn(argv + ["-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset"],
                   env=base, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, **kw)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        if not display:
            raise RuntimeError(f"{argv[0]} did not start")
        base["DISPLAY"] = ":" + display

    def start_screens(self, base):
        self.start_x_server(base, ["Xvfb", "-screen", "0", f"{self.width}x{self.height}x24"])

    def start(self):
        base = self.private_environment()
        self.start_screens(base)
        self.start_buses(base)
        # Programs start once openbox runs its event loop, not as soon as it
        # has claimed the screen: what openbox reads from the X server while
        # it starts (a program's request to show its window among it) waits
        # in its own queue, which its loop looks at only when the next X
        # event comes. A window shown then was never mapped, one start in
        # ten or so on a loaded machine. Openbox runs its --startup command
        # just before its loop.
        write_openbox_configuration(base["XDG_CONFIG_HOME"])
        running = os.path.join(self.tmp.name, "window-manager-running")
        self.spawn(["openbox", "--sm-disable", "--startup", f"touch {running}"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(running), LOADED, "the window manager")

    # -- X windows, input and pixels ----------------------------------------
    def _search(self, title, visible):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + \
            ["--name", f"^{title}$"]
        return subprocess.run(args, env=self.env, capture_output=True).stdout.split()

    def find_window(self, title, timeout=LOADED, visible=True):
        """The X window of a caption (a regular expression), once it is there.
        Where it never comes, the failure says what the display has instead."""
        try:
            return wait_for(lambda: int(self._search(title, visible)[0])
                            if self._search(title, visible) else None, timeout,
                            f"window {title!r}")
        except TimedOut as gone:
            raise TimedOut(f"{gone}; {self.windows_named(title)}") from None

    def windows_named(self, title):
        """What the display says of the windows of a caption, shown or not:
        each one's map state, place and window manager's state, and each of
        its ancestors' map state, up to the root."""
        def ask(*argv):
            return subprocess.run(argv, env=self.env, capture_output=True, text=True).stdout

        def map_state(window):
            found = re.search(r"Map State: (\w+)", ask("xwininfo", "-id", window))
            return found.group(1) if found else "?"

        said = []
        for window in self._search(title, False):
            window = window.decode()
            place = re.search(r"geometry (\S+)", ask("xwininfo", "-id", window))
            wm = " ".join(ask("xprop", "-id", window, "WM_STATE", "_NET_WM_STATE").split())
            ancestors = []
            current = window
            for _ in range(8):
                parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?",
                                   ask("xwininfo", "-children", "-id", current))
                if not parent or parent.group(2):
                    break
                current = parent.group(1)
                ancestors.append(f"{current} {map_state(current)}")
            said.append(f"{window}: {map_state(window)} at {place.group(1) if place else '?'}, "
                        f"{wm or 'no window manager state'}, ancestors [{', '.join(ancestors)}]")
        wm_running = self.run_ok(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], expect=b"window id")
        return (f"this display ({self.env.get('DISPLAY')}) has, of that caption: "
                f"{'; '.join(said) or 'none'}; the window manager "
                f"{'is there' if wm_running else 'is not there'}; {self.processes_state()}")

    def processes_state(self):
        """What each process this desktop started is doing: running, and
        where in the kernel it waits, or its exit status."""
        states = []
        for proc in self.procs:
            name = os.path.basename(proc.args[0])
            if proc.poll() is not None:
                states.append(f"{name} exited with {proc.returncode}")
                continue
            try:
                with open(f"/proc/{proc.pid}/wchan") as f:
                    waits = f.read().strip() or "running"
                with open(f"/proc/{proc.pid}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                waits, state = "?", "?"
            states.append(f"{name} {state} in {waits}")
        return "processes: " + ", ".join(states)

    def window_exists(self, title, visible=True):
        return bool(self._search(title, visible))

    def accessibility_bus_address(self):
        """The accessibility bus's address, as the X display publishes it
        to every program (the AT_SPI_BUS property of the root window), or
        None where it is not there."""
        said = self.run(["xprop", "-root", "AT_SPI_BUS"]).decode()
        match = re.search(r'= "(.*)"', said)
        return match.group(1) if match else None

    def client_geometry(self, window):
        """Absolute position and size of a window's client area."""
        info = self.run(["xwininfo", "-id", str(window)]).decode()
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def close_window(self, window):
        """Alt+F4 on a window, as a user closes it: once the window manager has
        made it active and the X input focus is on it, so that the key reaches
        the window manager's binding for that window and no other; and with
        Alt held a moment before F4, as a hand does. Pressed together, as
        `xdotool key alt+F4` presses them, openbox let F4 through to the
        program as a plain key in one close of three to eight (the program's
        own X events showed it), and the window stayed."""
        self.run(["xdotool", "windowactivate", "--sync", str(window)])
        wait_for(lambda: self.run(["xdotool", "getwindowfocus"]).split() == [str(window).encode()],
                 5, "the input focus on the window")
        self.run(["xdotool", "keydown", "alt", "sleep", "0.1", "key", "F4", "keyup", "alt"])

    def wait_for_exit(self, proc, window, timeout=LOADED):
        """The status of a program whose window was closed; where it does not
        end, says whether its window is still there (the close never reached
        it) or gone (the program outlived its window)."""
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            still = str(window).encode() in self._search(".*", visible=False)
            raise AssertionError(f"the program had not ended {timeout} s after its window was "
                                 + ("asked to close: the window is still there" if still
                                    else "closed: the window is gone, the program is not"))

    def click(self, x, y):
        # --sync waits for the pointer to move, which it never does when it
        # is already there.
        where = self.run(["xdotool", "getmouselocation", "--shell"], text=True)
        if f"X={x}\nY={y}\n" in where:
            self.run(["xdotool", "click", "1"])
        else:
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def key(self, *keys):
        if keys:
            self.run(["xdotool", "key", "--delay", "30", *keys])

    def screenshot(self, path, window=None):
        self.run(["import", "-silent", "-window", str(window) if window else "root", path])

    def pixel(self, x, y):
        """The colour at a screen position, as #rrggbb."""
        out = self.run(["import", "-silent", "-window", "root", "-crop", f"1x1+{x}+{y}",
                        "-depth", "8", "txt:-"]).decode()
        for token in out.split():
            if token.startswith("#") and len(token) >= 7:
                return token[:7].lower()
        raise RuntimeError(out)


class DesktopTestCase(unittest.TestCase):
    """Tests that share one private desktop, started once for the class:
    desktop_class(**desktop_args). self.desk is the desktop, self.pyatspi the
    accessibility client on it."""

    desktop_class = Desktop
    desktop_args = {}

    @classmethod
    def setUpClass(cls):
        cls.desk = cls.desktop_class(**cls.desktop_args)
        cls.addClassCleanup(cls.desk.stop)  # also when the set-up fails
        cls.desk.start()
        cls.pyatspi = cls.desk.accessibility_client() if cls.desk.accessibility else None


# Xorg with its dummy driver, which, unlike Xvfb, has outputs that RandR can
# set side by side. VideoRam: enough for the screen's whole virtual size.
TWO_SCREENS_CONFIG = """\
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2048 1024
    EndSubSection
EndSection
"""


class TwoScreens(Desktop):
    """A Desktop on two screens side by side, as a classroom's computer with
    a projector has them: the first, 1024x768 at the origin; the second,
    PROJECTOR, to its right. Needs Xorg and its dummy driver."""

    PROJECTOR = (1024, 0, 800, 600)
    XORG = "/usr/lib/xorg/Xorg"
    DRIVER = "/usr/lib/xorg/modules/drivers/dummy_drv.so"

    @classmethod
    def missing(cls):
        """What this machine lacks for it, or None."""
        for path, package in ((cls.XORG, "xserver-xorg-core"),
                              (cls.DRIVER, "xserver-xorg-video-dummy")):
            if not os.path.exists(path):
                return f"{path} is missing (Debian's {package})"
        return None

    def start_screens(self, base):
        # Xorg run by a user takes its configuration only by a name relative
        # to the folder it starts in.
        with open(os.path.join(self.tmp.name, "two-screens.conf"), "w") as f:
            f.write(TWO_SCREENS_CONFIG)
        self.start_x_server(base, [self.XORG, "-config", "two-screens.conf", "-logfile",
                                   os.path.join(self.tmp.name, "xorg.log")], cwd=self.tmp.name)
        x, y, width, height = self.PROJECTOR
        mode = f"{width}x{height}"
        for argv in (["--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0"],
                     ["--addmode", "DUMMY1", mode],
                     ["--output", "DUMMY1", "--mode", mode, "--pos", f"{x}x{y}"]):
            subprocess.run(["xrandr"] + argv, env=base, check=True, capture_output=True)
        monitors = subprocess.run(["xrandr", "--listmonitors"], env=base, check=True,
                                  capture_output=True, text=True).stdout
        if f"{width}/" not in monitors or f"+{x}+{y}" not in monitors:
            raise RuntimeError(f"the second screen is not there: {monitors}")
