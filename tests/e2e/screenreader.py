"""The real Orca screen reader on a private desktop, heard through its log.

Orca speaks through speech-dispatcher and espeak-ng into a null ALSA device,
so nothing needs a sound card; every text it sends to speech appears in its
debug log as a `SPEECH OUTPUT: '...'` line, which is what a user would hear.
"""

import os
import re
import shutil
import signal
import subprocess
import threading
import time
import unittest

QUESTION = r"Quanto fa (\d+) per (\d+)\?"
# Orca 48 adds the voice after the text: SPEECH OUTPUT: 'Ok pulsante' {'established': …}
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\{.*\})?$")


class ScreenReader:
    def __init__(self, desk, language="it_IT.UTF-8"):
        self.desk = desk
        self.language = language
        self.lines = []  # (arrival on the monotonic clock, line)
        self.lock = threading.Lock()

    def start(self):
        # Orca allows one of itself a user, and would have to replace the
        # user's own to run here.
        def no_other_orca():
            return subprocess.run(["pgrep", "-x", "orca"], capture_output=True).returncode != 0
        try:
            self.desk.wait_for(no_other_orca, 10, "another Orca to end")
        except TimeoutError:
            raise unittest.SkipTest("another Orca is running for this user") from None
        env = self.desk.env
        home = env["HOME"]
        config = os.path.join(home, ".config")
        # Accessibility on, in a settings file of the desktop's own.
        env["GSETTINGS_BACKEND"] = "keyfile"
        env["XDG_CONFIG_HOME"] = config
        for schema, key in (("org.gnome.desktop.a11y.applications", "screen-reader-enabled"),
                            ("org.gnome.desktop.interface", "toolkit-accessibility")):
            self.desk.run(["gsettings", "set", schema, key, "true"])
        # espeak-ng through ALSA into a null device: no sound server needed.
        speechd = os.path.join(config, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", speechd, dirs_exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\n')
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.desk._spawn(["speech-dispatcher", "-s", "-t", "0"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.desk.wait_for(lambda: os.path.exists(socket), 10, "speech-dispatcher")
        # Through a terminal the debug file is written line by line; a plain
        # file only when Orca exits.
        # Orca in the child's language, as an Italian desktop would start it.
        orca_env = dict(env, LANG=self.language, LC_ALL=self.language)
        self.proc = self.desk._spawn(
            ["script", "-q", "-f", "-e", "-c", "orca --debug-file=/dev/tty",
             "/dev/null"], env=orca_env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.desk.stop_hooks.append(self._stop_orca)
        threading.Thread(target=self._read, daemon=True).start()
        try:
            # Orca 43 (Debian 12) and Orca 48 (Debian 13) say it differently.
            self.desk.wait_for(lambda: self.count("ORCA: Starting registry")
                               or self.count("ORCA: Starting Atspi main event loop"), 30, "Orca")
        except TimeoutError:
            raise AssertionError("Orca did not start; its last words:\n"
                                 + "\n".join(self.log().splitlines()[-40:])) from None

    def _stop_orca(self):
        # script runs Orca in a session of its own, on its terminal, and Orca
        # rewrites its environment (its process title), so neither the process
        # group nor the desktop's token finds it: its parent does.
        def children(pid):
            found = []
            for entry in os.listdir("/proc"):
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        stat = f.read()
                except (OSError, ValueError):
                    continue
                if int(stat.rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
            return found
        orca = children(self.proc.pid)
        for pid in orca:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and any(os.path.exists(f"/proc/{p}") for p in orca):
            time.sleep(0.1)
        for pid in orca:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode(errors="replace").rstrip("\r\n")
            with self.lock:
                self.lines.append((time.monotonic(), line))

    def count(self, text):
        with self.lock:
            return sum(1 for _, line in self.lines if text in line)

    def speech(self):
        """Everything spoken so far, as (arrival time, text)."""
        with self.lock:
            found = [(t, SPOKEN.search(line)) for t, line in self.lines]
        return [(t, m.group(1)) for t, m in found if m]

    def spoken(self, since=0):
        """The texts spoken, from the `since`-th on."""
        return [text for _, text in self.speech()[since:]]

    def heard(self):
        """How many texts have been spoken so far: a mark for spoken()."""
        return len(self.speech())

    def wait_to_hear(self, pattern, since, timeout=5.0):
        """The first text from `since` on that matches, with when it arrived."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for t, text in self.speech()[since:]:
                match = re.search(pattern, text)
                if match:
                    return t, match
            time.sleep(0.02)
        raise AssertionError(f"Orca never said {pattern!r}; it said {self.spoken(since)}")

    def log(self):
        with self.lock:
            return "\n".join(line for _, line in self.lines)


class Child:
    """Keys in, speech out."""

    def __init__(self, desk, reader):
        self.desk = desk
        self.reader = reader

    def mark(self):
        return self.reader.heard()

    def press(self, *keys):
        self.desk.key(*keys)

    def hear(self, pattern, since, timeout=5.0):
        return self.reader.wait_to_hear(pattern, since, timeout)

    def tab_until(self, pattern, limit=12):
        """Tab on until Orca names the control wanted."""
        for _ in range(limit):
            since = self.mark()
            self.press("Tab")
            try:
                self.hear(pattern, since, 2)
                return
            except AssertionError:
                continue
        raise AssertionError(f"Tab never reached {pattern!r}")

    def question(self, since):
        _, match = self.hear(QUESTION, since)
        return int(match.group(1)), int(match.group(2))
