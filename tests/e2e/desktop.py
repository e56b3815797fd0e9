"""A private X desktop for driving Numerillo as a person would.

Starts Xvfb, the openbox window manager, a private D-Bus session and the
AT-SPI accessibility bus, each by PID, and stops them all again. Every process
started here carries a token in its environment, so that anything they spawn
in turn can be found and stopped too: nothing is left running.
"""

import os
import signal
import subprocess
import tempfile
import time
import uuid

TWIPS_PER_PIXEL = 15


def px(twips, scale=1.0):
    """Logical twips to device pixels, as the program converts them."""
    return round(round(twips / TWIPS_PER_PIXEL) * scale)


class Desktop:
    def __init__(self, width=1024, height=768, scale=None, accessibility=True):
        self.width = width
        self.height = height
        self.scale = scale
        self.accessibility = accessibility
        self.token = uuid.uuid4().hex
        self.tmp = tempfile.TemporaryDirectory(prefix="numerillo-e2e-")
        self.procs = []
        self.stop_hooks = []  # for processes that leave the group they were started in
        self.env = None

    # -- lifecycle ---------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, argv, env=None, **kw):
        proc = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                start_new_session=True, **kw)
        self.procs.append(proc)
        return proc

    def _private_environment(self):
        """This process's environment without any desktop of the machine's:
        a private runtime directory and home, the token, the C locale."""
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_RUNTIME", "DISPLAY",
                                     "WAYLAND", "PULSE"))}
        base["NUMERILLO_E2E_TOKEN"] = self.token
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        base["XDG_RUNTIME_DIR"] = runtime
        base["HOME"] = self.tmp.name
        base["LC_ALL"] = "C.UTF-8"
        return base

    def start(self):
        base = self._private_environment()

        read_fd, write_fd = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                     f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                    env=base, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        base["DISPLAY"] = ":" + display

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          env=base, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        base["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env = base

        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        if self.accessibility:
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.run_ok(["xdotool", "getactivewindow"]) or
                      self.run_ok(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                  expect=b"window id"), 10, "the window manager")

    def stop(self):
        for hook in reversed(self.stop_hooks):
            hook()
        self.stop_hooks.clear()
        for proc in reversed(self.procs):
            self._kill_group(proc)
        self._kill_leftovers()
        self.procs.clear()
        self.tmp.cleanup()

    def _kill_group(self, proc):
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, signal.SIGTERM)
                proc.wait(5)
            except ProcessLookupError:
                pass
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        # Only once the process is gone: a thread may still be reading its
        # output, and closing under it would wait for that read forever.
        for stream in (proc.stdout, proc.stderr):
            if stream:
                try:
                    stream.close()
                except OSError:
                    pass

    def _kill_leftovers(self):
        marker = f"NUMERILLO_E2E_TOKEN={self.token}".encode()
        for _ in range(50):
            left = []
            for pid in os.listdir("/proc"):
                if not pid.isdigit() or int(pid) == os.getpid():
                    continue
                try:
                    with open(f"/proc/{pid}/environ", "rb") as f:
                        if marker in f.read().split(b"\0"):
                            left.append(int(pid))
                except OSError:
                    pass
            if not left:
                return
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.1)
        raise RuntimeError(f"processes left running: {left}")

    def share_with_this_process(self):
        """Points this process's own X and D-Bus clients (pyatspi) at the desktop."""
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            if key in self.env:
                os.environ[key] = self.env[key]
            else:
                os.environ.pop(key, None)

    # -- helpers -----------------------------------------------------------
    def run(self, argv, **kw):
        return subprocess.run(argv, env=self.env, capture_output=True, check=True, **kw).stdout

    def run_ok(self, argv, expect=None):
        try:
            out = subprocess.run(argv, env=self.env, capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return False
        return out.returncode == 0 and (expect is None or expect in out.stdout)

    @staticmethod
    def wait_for(condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise TimeoutError(f"timed out waiting for {what}")

    # The Qt platform the program is started on; None: Qt's own choice.
    platform = "xcb"

    def launch(self, program, extra_env=None, unset=()):
        env = {k: v for k, v in self.env.items() if k not in unset}
        if self.platform:
            env["QT_QPA_PLATFORM"] = self.platform
        if self.accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            env["QT_ACCESSIBILITY"] = "1"
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(extra_env or {})
        return self._spawn([program], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)

    def find_window(self, title, timeout=10, visible=True):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + \
            ["--name", f"^{title}$"]

        def found():
            out = subprocess.run(args, env=self.env, capture_output=True).stdout.split()
            return int(out[0]) if out else None
        return self.wait_for(found, timeout, f"window {title!r}")

    def window_exists(self, title, visible=True):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + \
            ["--name", f"^{title}$"]
        return bool(subprocess.run(args, env=self.env, capture_output=True).stdout.split())

    def client_geometry(self, window):
        """Absolute position and size of a window's client area."""
        info = self.run(["xwininfo", "-id", str(window)]).decode()
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def key(self, *keys):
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
