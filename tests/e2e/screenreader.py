# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real Orca screen reader on a private desktop, heard and read through its
debug log.

Orca speaks through speech-dispatcher and espeak-ng into a null ALSA device,
so nothing needs a sound card; every text it sends to speech appears in its
log as a `SPEECH OUTPUT: '...'` line, which is what a user hears, and every
line it sends to the braille display as a `BRAILLE LINE:  '...'` line, which
it logs with no display attached too.

Orca allows one of itself a user (it looks for another process named orca),
so it runs in a private PID namespace: another Orca on the machine neither
stops it nor is disturbed by it, as it has the desktop's own buses too, and
what happens in a round is this Orca's doing. For a user who is not root,
the namespace comes in a user namespace that maps the user to itself: one
that made the user root inside would have the bus refuse Orca, which then
claims to be root while the bus sees the user. Where this machine allows no
such namespace (a container without the right), Orca runs as it is when no
other Orca of the user's runs, and the test is skipped when one does; an
Orca of the user's that starts during such a round is named in its failure,
which stays a failure.

Each Orca gets a speech-dispatcher of its own, started before it and ended
with it. Debian 12's speech-dispatcher (0.11.4) was once seen to stop for
good in the middle of a round: Orca stopped speaking with events still to
handle, and every Orca after it stopped at "SPEECH: Initializing", where it
first waits on speech-dispatcher's answer. (Releases of speech-dispatcher
after 0.11 mend more than one way in which its thread that serves every
client could wait for good on a reply from its output module.) A round that
fails while speech-dispatcher does not answer a new client is skipped, with
why and the last lines of its log; the next round starts a new one.
"""

import os
import re
import shutil
import signal
import socket
import pwd
import subprocess
import threading
import time
import unittest

from processes import Lines, TimedOut, wait_for

QUESTION = r"Quanto fa (\d+) per (\d+)\?"
# Orca 48 adds the voice after the text: SPEECH OUTPUT: 'Ok pulsante' {'established': …};
# Orca 51 writes a key's echo with the voice over more lines, the text in the first.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{.*)?$")
SHOWN = re.compile(r"BRAILLE LINE:  '(.*)'$")
# Orca 48 numbers the events it queues; Orca 43 handles them in turn, unnumbered.
SPEECH_LOST = "SPEECH DISPATCHER: Connection lost"
QUEUE = re.compile(r"EVENT MANAGER: (Queued|Dequeued) .*counter: (\d+)$")
QUEUEING = r"EVENT MANAGER: Queueing "
QUEUED = r"EVENT MANAGER: Queued "
DEQUEUED = r"EVENT MANAGER: Dequeued "
# Orca 48 and 51 mark an object dead, and forget every mark on a timer or on
# a change of children; Orca 51 words the forgetting through its cache manager.
DEAD_MARKED = "AXObject: Adding to known dead objects"
DEAD_FORGOTTEN = re.compile(r"AXObject: Clearing local cache"
                            r"|AXCacheManager: Invalidating .*AXObject\.known-dead")
# How long a wait goes on past its own limit while Orca has events to handle.
BUSY_LIMIT = 60
# Orca's default brailleFlashTime, in seconds, and how much sooner than that
# its log may show the next braille line of a flash that ran its time: the
# log's times are those of its lines, written a little after the display's
# timer began.
ORCA_FLASH_TIME = 5.0
BRAILLE_TOLERANCE = 0.1


def logged_at(line):
    """The seconds into the day of an Orca log line, "15:26:51.120656 - ..."."""
    hours, minutes, seconds = re.match(r"\s*(\d+):(\d+):(\d+\.\d+) - ", line).groups()
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def braille_line(lines, pattern):
    """The index of the first of Orca's log lines that shows in braille a
    line matching pattern, or None."""
    return next((i for i, line in enumerate(lines)
                 if SHOWN.search(line) and re.search(pattern, SHOWN.search(line).group(1))), None)


def kept_for_flash_time(shown, then):
    """Whether the braille line Orca logged as `shown` stayed on the display
    for its flash time, `then` being the next line it showed: (whether, for
    how many seconds)."""
    kept = logged_at(then) - logged_at(shown)
    return kept >= ORCA_FLASH_TIME - BRAILLE_TOLERANCE, kept


def private_pid_namespace():
    """The command prefix that gives Orca a PID namespace of its own, with its
    own /proc, where it can be had on this machine; None where it cannot."""
    prefix = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        prefix[1:1] = ["--user", "--map-current-user"]
    probe = subprocess.run(prefix + ["true"], capture_output=True)
    return prefix if probe.returncode == 0 else None


def other_orcas(ours):
    """The Orcas running on this machine but ours (the processes under the
    one the test started), by process number, with their users."""
    return {pid: user for pid, (user, mine) in orcas(ours).items() if not mine}


def orcas(ours):
    """Every Orca running on this machine, by process number: its user, and
    whether it is under the process `ours`."""
    parents, orcas = {}, []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
            parents[int(pid)] = int(stat[stat.rindex(")") + 2:].split()[1])
            if stat[stat.index("(") + 1:stat.rindex(")")] == "orca":
                orcas.append((int(pid), os.stat(f"/proc/{pid}").st_uid))
        except (OSError, ValueError):
            pass

    def under_ours(pid):
        while pid > 1:
            if pid == ours:
                return True
            pid = parents.get(pid, 0)
        return False

    found = {}
    for pid, uid in orcas:
        try:
            user = pwd.getpwuid(uid).pw_name
        except KeyError:
            user = str(uid)
        found[pid] = (user, under_ours(pid))
    return found


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


class ScreenReader:
    def __init__(self, desk, language="it_IT.UTF-8"):
        self.desk = desk
        self.language = language
        self.orca = None
        self.log = None
        self._queue_read = 0
        self._queued = set()
        self.others = {}  # another Orca seen: its process number, its user
        self._watching = None
        self.speech = None

    def _watch_for_others(self):
        me = pwd.getpwuid(os.geteuid()).pw_name
        while self.orca is not None:
            for pid, user in other_orcas(self.orca.pid).items():
                if user == me:
                    self.others.setdefault(pid, user)
            time.sleep(0.25)

    def running(self):
        return self.orca is not None

    def _failed(self, message):
        """The round failed: skipped only where speech-dispatcher has stopped
        answering, or Orca lost its connection to it and has said nothing
        since, which is no doing of the program's."""
        tail = ""
        if self.log is not None:
            # What Orca was doing, for a failure seen once in a hundred runs.
            tail = "\nOrca's log, last lines:\n" + "\n".join(
                line[:240] for line in self.log.text().splitlines()[-60:])
        if self.speech is not None and (self._speech_lost() or not self.speech_answers()):
            log = self.speech_log()
            self.stop()
            raise unittest.SkipTest("speech-dispatcher stopped answering Orca, which waits on it; "
                                    f"{message}\nspeech-dispatcher's last words:\n{log}{tail}")
        if self.held_dead_objects():
            message += ("\n(Orca held objects it found dead, of a program closed before: "
                        "an object of this one may have been skipped, register row A16)")
        message += tail
        if self.others:
            seen = ", ".join(f"{pid} ({user})" for pid, user in sorted(self.others.items()))
            message += (f"\n(another Orca of this user's ran during the round, with no private "
                        f"PID namespace between them: process {seen})")
        raise AssertionError(message)

    def _speech_lost(self):
        return self.log is not None and speech_lost([line for _, line in self.log.snapshot()])

    def start(self):
        """Speech on first, then Orca; its log is read from here on."""
        if self.orca is None and self.log is None:
            self._prepare()
        self._start_speech()
        prefix = private_pid_namespace()
        watch = prefix is None
        if prefix is None:
            prefix = []
            if subprocess.run(["pgrep", "-x", "-u", str(os.geteuid()), "orca"],
                              capture_output=True).returncode == 0:
                raise unittest.SkipTest("another Orca of this user's is running, and this "
                                        "machine has no private PID namespace to run one "
                                        "beside it")
        # Through a terminal the debug file is written line by line; a plain
        # file only when Orca exits. Orca in the child's language, as an
        # Italian desktop would start it.
        env = dict(self.desk.env, LANG=self.language, LC_ALL=self.language)
        self.orca = self.desk.spawn(
            prefix + ["script", "-q", "-f", "-e", "-c", "orca --debug-file=/dev/tty", "/dev/null"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.log = Lines(self.orca.stdout)
        self._queue_read = 0
        self._queued = set()
        if watch:  # in a namespace of its own, no other Orca reaches it
            self._watching = threading.Thread(target=self._watch_for_others, daemon=True)
            self._watching.start()
        try:
            # Orca 43 (Debian 12) and Orca 48 (Debian 13) say it differently.
            wait_for(lambda: self.log.count("ORCA: Starting registry")
                     or self.log.count("ORCA: Starting Atspi main event loop"), 30, "Orca")
        except TimedOut:
            self._failed("Orca did not start")

    def switch(self, on):
        """The desktop's two accessibility settings, as its control centre
        sets them: the screen reader, and accessibility for every program.
        The accessibility bus says so to the programs that listen."""
        value = "true" if on else "false"
        for schema, key in (("org.gnome.desktop.a11y.applications", "screen-reader-enabled"),
                            ("org.gnome.desktop.interface", "toolkit-accessibility")):
            self.desk.run(["gsettings", "set", schema, key, value])

    def switch_voice_by_interface_language(self, on):
        """Orca's setting (from Orca 49 on) to speak each control in the
        voice of its language; returns whether this Orca has it."""
        schema = "org.gnome.Orca.Speech:/org/gnome/orca/default/speech/"
        known = subprocess.run(["gsettings", "list-relocatable-schemas"], env=self.desk.env,
                               capture_output=True, text=True).stdout.split()
        if "org.gnome.Orca.Speech" not in known:
            return False
        self.desk.run(["gsettings", "set", schema, "auto-language-switching-ui",
                       "true" if on else "false"])
        return True

    def stop(self):
        """Ends Orca: the end of its namespace's first process ends every
        process in it."""
        if self.orca is not None:
            orca, self.orca = self.orca, None  # the watcher stops with it
            ours = [pid for pid, (_, mine) in orcas(orca.pid).items() if mine]
            self.desk.kill_group(orca)
            # Where there is no private PID namespace, Orca, in the terminal
            # of its own that script gives it, outlives script: it is ended
            # too, or the next round meets it as another Orca.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                for pid in ours:
                    try:
                        os.kill(pid, sig)
                    except ProcessLookupError:
                        pass
                try:
                    wait_for(lambda: not any(alive(pid) for pid in ours), 10, "Orca to end")
                    break
                except TimedOut:
                    pass
        if self.speech is not None:
            speech, self.speech = self.speech, None
            self.desk.kill_group(speech)

    def held_dead_objects(self, since=None):
        """Whether Orca held objects it found dead at the log's mark since
        (by default now) or after it (register row A16)."""
        if self.log is None:
            return False
        return dead_objects_held([line for _, line in self.log.snapshot()], since)

    def wait_until_dead_objects_forgotten(self, timeout=75):
        wait_for(lambda: not self.held_dead_objects(), timeout,
                 "Orca to forget the objects it found dead", interval=0.5)

    def wait_until_caught_up(self, timeout=5.0):
        """Orca 48 handles a focus change ahead of the text changes queued
        before it. A text change of the answer box handled after the program
        has moved the focus back to that box makes Orca take the box as
        focused without a word, and the focus coming there is then not read.
        A child hears Orca's answer to one key before pressing the next: the
        next key waits until Orca has handled every event it has queued."""
        def caught_up():
            lines = self.log.snapshot(self._queue_read)
            self._queue_read += len(lines)
            for _, line in lines:
                match = QUEUE.search(line)
                if match and match.group(1) == "Queued":
                    self._queued.add(match.group(2))
                elif match:
                    self._queued.discard(match.group(2))
            return not self._queued
        if self.log is not None:
            wait_for(caught_up, timeout, "Orca to handle the events it queued")

    def version(self):
        """As "Orca 43.1": Orca 43 prints "43.1", Orca 48 "Orca version 48.1,
        AT-SPI2 version: 2.56.2"."""
        out = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
        match = re.search(r"(?:^|version )(\d+(?:\.\d+)*)", out.strip())
        return f"Orca {match.group(1) if match else out.strip()}"

    def _prepare(self):
        env = self.desk.env
        home = env["HOME"]
        config = env["XDG_CONFIG_HOME"]
        self.switch(True)
        # espeak-ng through ALSA into a null device: no sound server needed.
        speechd = os.path.join(config, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", speechd, dirs_exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "a") as f:
            # Its log tells what it did last, where it stops answering.
            f.write('\nAudioOutputMethod "alsa"\nLogLevel 4\n')
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")

    def _speech_dir(self):
        return os.path.join(self.desk.env["XDG_RUNTIME_DIR"], "speech-dispatcher")

    def _start_speech(self):
        # Its pid file would tell a new one that it runs already.
        shutil.rmtree(self._speech_dir(), ignore_errors=True)
        self.speech = self.desk.spawn(["speech-dispatcher", "-s", "-t", "0"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.speech_answers(1), 10, "speech-dispatcher")

    def speech_answers(self, timeout=3):
        """Whether speech-dispatcher answers a client that says its name, as
        Orca does first."""
        path = os.path.join(self._speech_dir(), "speechd.sock")
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                client.settimeout(timeout)
                client.connect(path)
                client.sendall(b"SET SELF CLIENT_NAME numerillo:tests:probe\r\n")
                reply = client.recv(256)
                client.sendall(b"QUIT\r\n")
                return reply.startswith(b"2")
        except OSError:
            return False

    def speech_log(self, count=15):
        path = os.path.join(self._speech_dir(), "log", "speech-dispatcher.log")
        try:
            with open(path, errors="replace") as f:
                return "".join(f.readlines()[-count:])
        except OSError as error:
            return str(error)

    # -- what Orca said and showed -------------------------------------------
    def mark(self):
        """A place in Orca's log: what comes after it is what follows."""
        return self.log.mark() if self.log else 0

    def _matching(self, expression, since, until=None):
        found = []
        for t, line in self.log.snapshot(since, until):
            match = expression.search(line)
            if match:
                found.append((t, match.group(1)))
        return found

    def spoken(self, since=0, until=None):
        """The texts spoken after a mark (and before another)."""
        return [text for _, text in self._matching(SPOKEN, since, until)]

    def shown(self, since=0, until=None):
        """The braille lines after a mark (and before another)."""
        return [text for _, text in self._matching(SHOWN, since, until)]

    def busy(self):
        """Whether Orca has events queued that it has not handled yet. Each
        event queued is logged as "Queueing" (Orca 43), "Queued" (Orca 48) or
        both (Orca 51), and each handled as "Dequeued"."""
        queued = max(self.log.count(QUEUEING), self.log.count(QUEUED))
        return queued > self.log.count(DEQUEUED)

    def _wait(self, expression, pattern, since, timeout, what):
        def found():
            for t, text in self._matching(expression, since):
                match = re.search(pattern, text)
                if match:
                    return t, match
            return None
        try:
            return wait_for(found, timeout, what)
        except TimedOut:
            pass
        # On a loaded machine Orca may still be working through the events
        # ahead of the one it answers with: waits on while it has any left.
        # Failing, it says which it was: Orca still busy, or done without it.
        deadline = time.monotonic() + BUSY_LIMIT
        probed = started = time.monotonic()
        while self.busy() and time.monotonic() < deadline:
            result = found()
            if result:
                return result
            if time.monotonic() - probed > 1:
                if not self.speech_answers():
                    break  # Orca waits on speech-dispatcher, and would for good
                probed = time.monotonic()
            time.sleep(0.05)
        result = found()
        if result:
            return result
        texts = [text for _, text in self._matching(expression, since)]
        waited = round(timeout + time.monotonic() - started, 1)
        state = (f"still busy after {waited} s" if self.busy()
                 else "with every event it queued handled")
        self._failed(f"Orca never {what} {pattern!r}, {state}; it did {texts}")

    def wait_to_hear(self, pattern, since, timeout=5.0):
        """The first spoken text after the mark that matches, with when it came."""
        return self._wait(SPOKEN, pattern, since, timeout, "said")

    def wait_to_show(self, pattern, since, timeout=5.0):
        """The first braille line after the mark that matches."""
        return self._wait(SHOWN, pattern, since, timeout, "showed in braille")


def speech_lost(lines):
    """Whether Orca lost its connection to speech-dispatcher and has spoken
    nothing since: Orca 48, under load, logged "Connection lost. Trying to
    reconnect." and then stayed silent for good."""
    lost = max((i for i, line in enumerate(lines) if SPEECH_LOST in line), default=None)
    return lost is not None and not any(SPOKEN.search(line) for line in lines[lost + 1:])


def dead_objects_held(lines, since=None):
    """Whether Orca held objects it found dead, of a program that ended, at
    line since (by default the end) or after it. Orca 48 and 51 keep them by
    Python's hash of each, which an object of the program started next may
    be given again: that object is then skipped, as if gone, until Orca
    forgets the lot, within a minute (register row A16). Orca 43 keeps no
    such list."""
    since = len(lines) if since is None else since
    if any(DEAD_MARKED in line for line in lines[since:]):
        return True
    for line in reversed(lines[:since]):
        if DEAD_FORGOTTEN.search(line):
            return False
        if DEAD_MARKED in line:
            return True
    return False


class Child:
    """Keys in, speech and braille out. The program's driver only tells when
    the focus has moved, so that no step waits longer than Orca takes."""

    def __init__(self, desk, reader, program=None):
        self.desk = desk
        self.reader = reader
        self.program = program

    def mark(self):
        return self.reader.mark()

    def press(self, *keys):
        self.reader.wait_until_caught_up()
        self.desk.key(*keys)

    def hear(self, pattern, since, timeout=5.0):
        return self.reader.wait_to_hear(pattern, since, timeout)

    def see(self, pattern, since, timeout=5.0):
        return self.reader.wait_to_show(pattern, since, timeout)

    def tab_until(self, pattern, limit=12):
        """Tab on until Orca names the control wanted. After each Tab: the
        focus moves, then Orca speaks the control, its name and then its
        description, and the pattern is looked for in what it said."""
        for _ in range(limit):
            since = self.mark()
            before = self.program.focused_path()
            self.press("Tab")
            wait_for(lambda: self.program.focused_path() not in (None, before), 3,
                     "the focus to move")
            focus = self.program.focused()
            for said in (focus.name, focus.description):
                if said:
                    self.hear(re.escape(said[:24]), since)
            if any(re.search(pattern, text) for text in self.reader.spoken(since)):
                return
        raise AssertionError(f"Tab never reached {pattern!r}")

    def question(self, since):
        _, match = self.hear(QUESTION, since)
        return int(match.group(1)), int(match.group(2))
