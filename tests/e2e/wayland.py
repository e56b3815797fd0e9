# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private Wayland desktop: the weston compositor, headless, with Xwayland as
GNOME and KDE Plasma sessions have it, a private D-Bus session with the AT-SPI
bus, and a PulseAudio server whose only sink is a null sink that can be
recorded.
"""

import array
import os
import re
import signal
import subprocess
import tempfile

from desktop import Desktop
from processes import wait_for


def loudness(samples):
    """The peak of 16-bit samples."""
    values = array.array("h", samples[:len(samples) // 2 * 2])
    return max((abs(v) for v in values), default=0)


class WaylandDesktop(Desktop):
    def start(self):
        base = self.private_environment()
        # As GNOME and Plasma sessions say it; Qt picks native Wayland on it.
        base["XDG_SESSION_TYPE"] = "wayland"
        self.start_buses(base)

        self.weston_log = os.path.join(self.tmp.name, "weston.log")
        self.spawn(["weston", "--backend=headless-backend.so", "--socket=numerillo-wayland",
                    "--use-pixman", "--idle-time=0", f"--width={self.width}",
                    f"--height={self.height}", f"--log={self.weston_log}",
                    # Lets weston-screenshooter take pictures of the output.
                    "--debug", "--xwayland"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(base["XDG_RUNTIME_DIR"], "numerillo-wayland")
        wait_for(lambda: os.path.exists(socket), 10, "weston")
        base["WAYLAND_DISPLAY"] = "numerillo-wayland"
        base["DISPLAY"] = wait_for(self._x_display, 10, "Xwayland's display")

        # PulseAudio with one null sink, the default, and nothing else.
        self.spawn(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                    "--log-target=stderr",
                    "--load=module-null-sink sink_name=numerillo",
                    "--load=module-native-protocol-unix"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.run_ok(["pactl", "info"]), 10, "PulseAudio")

    def _x_display(self):
        try:
            with open(self.weston_log) as f:
                match = re.search(r"xserver listening on display (:\d+)", f.read())
        except OSError:
            return None
        return match.group(1) if match else None

    # QT_QPA_PLATFORM unset, as a session starts the program.
    platform = None

    def launch(self, program, extra_env=None, without_x=False, **kw):
        """without_x: as in a session that has no X display at all."""
        return super().launch(program, extra_env, unset=("DISPLAY",) if without_x else (), **kw)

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
        """Starts recording what the null sink plays; recorded() reads what
        came so far, stop_recording() ends it and returns it all."""
        self.recording = tempfile.NamedTemporaryFile(dir=self.tmp.name, suffix=".raw",
                                                     delete=False)
        self.recorder = self.spawn(
            ["parec", "--device=numerillo.monitor", "--format=s16le", "--rate=8000",
             "--channels=1", "--raw", "--latency-msec=20"],
            stdout=self.recording, stderr=subprocess.DEVNULL)
        # Recording once the first samples, silence, have come.
        wait_for(lambda: len(self.recorded()) >= 320, 5, "the recorder")

    def recorded(self):
        with open(self.recording.name, "rb") as f:
            return f.read()

    def stop_recording(self):
        os.killpg(self.recorder.pid, signal.SIGINT)  # parec writes out what it has
        self.recorder.wait(5)
        self.recording.close()
        return self.recorded()
