"""A private Wayland desktop: the weston compositor, headless, with Xwayland as
GNOME and KDE Plasma sessions have it, a private D-Bus session with the AT-SPI bus, and a PulseAudio server
whose only sink is a null sink that can be recorded.
"""

import os
import re
import signal
import subprocess
import tempfile

from desktop import Desktop


class WaylandDesktop(Desktop):
    def __init__(self, width=1280, height=1024):
        super().__init__(width=width, height=height, accessibility=True)

    def start(self):
        base = self._private_environment()
        # As GNOME and Plasma sessions say it; Qt picks native Wayland on it.
        base["XDG_SESSION_TYPE"] = "wayland"

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          env=base, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        base["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env = base

        self.weston_log = os.path.join(self.tmp.name, "weston.log")
        argv = ["weston", "--backend=headless-backend.so", "--socket=numerillo-wayland",
                "--use-pixman", "--idle-time=0", f"--width={self.width}", f"--height={self.height}",
                f"--log={self.weston_log}",
                # Lets weston-screenshooter take pictures of the output.
                "--debug", "--xwayland"]
        self._spawn(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(base["XDG_RUNTIME_DIR"], "numerillo-wayland")
        self.wait_for(lambda: os.path.exists(socket), 10, "weston")
        base["WAYLAND_DISPLAY"] = "numerillo-wayland"
        base["DISPLAY"] = self.wait_for(self._x_display, 10, "Xwayland's display")

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        # PulseAudio with one null sink, the default, and nothing else.
        self._spawn(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--log-target=stderr",
                     "--load=module-null-sink sink_name=numerillo",
                     "--load=module-native-protocol-unix"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.run_ok(["pactl", "info"]), 10, "PulseAudio")

    def _x_display(self):
        try:
            with open(self.weston_log) as f:
                match = re.search(r"xserver listening on display (:\d+)", f.read())
        except OSError:
            return None
        return match.group(1) if match else None

    # QT_QPA_PLATFORM unset, as a session starts the program.
    platform = None

    def launch(self, program, extra_env=None, without_x=False):
        """without_x: as in a session that has no X display at all."""
        return super().launch(program, extra_env, unset=("DISPLAY",) if without_x else ())

    def screenshot(self):
        """A picture of the compositor's output, as the user sees it, as a PNG path."""
        shots = os.path.join(self.tmp.name, "shots")
        os.makedirs(shots, exist_ok=True)
        before = set(os.listdir(shots))
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, check=True,
                       capture_output=True, timeout=10)
        new = sorted(set(os.listdir(shots)) - before)
        return os.path.join(shots, new[-1])

    def record(self):
        """Starts recording what the null sink plays; stop_recording() returns it."""
        self.recording = tempfile.NamedTemporaryFile(dir=self.tmp.name, suffix=".raw",
                                                     delete=False)
        self.recorder = self._spawn(
            ["parec", "--device=numerillo.monitor", "--format=s16le", "--rate=8000",
             "--channels=1", "--raw", "--latency-msec=20"],
            stdout=self.recording, stderr=subprocess.DEVNULL)

    def stop_recording(self):
        os.killpg(self.recorder.pid, signal.SIGINT)  # parec writes out what it has
        self.recorder.wait(5)
        self.recording.close()
        with open(self.recording.name, "rb") as f:
            return f.read()
