# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The helper processes of the end-to-end tests, and waiting on them.

Every process is started in a process group of its own with a token in its
environment, so that anything it spawns in turn can be found and stopped
too: nothing is left running. Stopped by a signal (Ctrl-C, CTest's timeout),
a test stops its helpers before it ends (install_signal_handlers), and a
test that was killed outright leaves helpers that the next one stops: each
carries the mark of the test that started it (owner_mark): its PID
namespace, its process number and its start. A helper whose test is gone
from the same PID namespace is an orphan; one whose test ran in another
namespace (a container, another CI job) is not this machine's to judge, and
is left alone.
"""

import os
import re
import signal
import subprocess
import threading
import time
import uuid
import weakref

TOKEN = "NUMERILLO_E2E_TOKEN"
OWNER = "NUMERILLO_E2E_OWNER"
_running = weakref.WeakSet()  # every Processes with helpers to stop


def _environ(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def stop_every_helper():
    for processes in list(_running):
        processes.stop_processes()


def install_signal_handlers():
    """On SIGINT, SIGTERM or SIGHUP: every helper stopped, then the test
    ends by that signal, as it would have without the handler."""
    def stop(signum, _frame):
        stop_every_helper()
        signal.signal(signum, signal.SIG_DFL)
        os.kill(os.getpid(), signum)
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop)


def _started(pid):
    """When a process started, in clock ticks since boot, or None where it is
    gone; a process number used again has another start."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    return int(stat[stat.rindex(")") + 2:].split()[19])


def owner_mark(pid=None):
    """What a helper carries of the test that started it: the test's PID
    namespace, process number and start, as "pid:[NS]/PID/START"."""
    pid = pid or os.getpid()
    return f"{os.readlink('/proc/self/ns/pid')}/{pid}/{_started(pid)}"


def is_orphan(mark):
    """Whether a helper's mark names a test of this PID namespace that is
    gone. Marks of another namespace, or in no form of ours, are not."""
    parts = mark.rsplit("/", 2)
    if len(parts) != 3 or not parts[1].isdigit() or not parts[2].isdigit():
        return False
    namespace, pid, started = parts
    if namespace != os.readlink("/proc/self/ns/pid"):
        return False
    return _started(pid) != int(started)


def stop_orphans():
    """Helpers of earlier tests of this PID namespace that were killed before
    they could stop them."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        owner = next((v.split(b"=", 1)[1] for v in _environ(pid)
                      if v.startswith(OWNER.encode() + b"=")), None)
        if owner is None or not is_orphan(owner.decode(errors="replace")):
            continue
        try:
            os.kill(int(pid), signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass


class TimedOut(AssertionError):
    """What a test meets when something it waited for never came."""


def wait_for(condition, timeout, what, interval=0.02):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimedOut(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Lines:
    """The output lines of a helper process, read in a thread as they come."""

    def __init__(self, stream, ready="ready"):
        self.lines = []  # (arrival on the monotonic clock, line)
        self.lock = threading.Lock()
        self.ready = threading.Event()
        self.ready_line = ready
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            line = raw.decode(errors="replace").rstrip("\r\n")
            with self.lock:
                self.lines.append((time.monotonic(), line))
            if line == self.ready_line:
                self.ready.set()

    def snapshot(self, since=0, until=None):
        with self.lock:
            return self.lines[since:until]

    def mark(self):
        with self.lock:
            return len(self.lines)

    def count(self, pattern, since=0):
        return sum(1 for _, line in self.snapshot(since) if re.search(pattern, line))

    def text(self):
        return "\n".join(line for _, line in self.snapshot())


class Processes:
    def __init__(self):
        self.token = uuid.uuid4().hex
        self.procs = []
        self.stop_hooks = []  # for processes that leave the group they were started in
        self.env = None
        _running.add(self)

    def spawn(self, argv, env=None, **kw):
        """Starts a helper in a process group of its own, in the desktop's
        environment unless another is given; it is stopped with the rest."""
        proc = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                start_new_session=True, **kw)
        self.procs.append(proc)
        return proc

    def spawn_reading(self, argv, ready=None, timeout=10, **kw):
        """Starts a helper whose standard output is read as Lines; where it
        says `ready` first, waits for that."""
        proc = self.spawn(argv, stdout=subprocess.PIPE, **kw)
        lines = Lines(proc.stdout, ready=ready)
        if ready and not lines.ready.wait(timeout):
            raise RuntimeError(f"{argv[0]} did not start")
        return proc, lines

    def stop_processes(self):
        for hook in reversed(self.stop_hooks):
            hook()
        self.stop_hooks.clear()
        for proc in reversed(self.procs):
            self.kill_group(proc)
        self._kill_leftovers()
        self.procs.clear()

    @staticmethod
    def kill_group(proc, timeout=5):
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, signal.SIGTERM)
                proc.wait(timeout)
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
        marker = f"{TOKEN}={self.token}".encode()

        def left():
            found = [int(pid) for pid in os.listdir("/proc")
                     if pid.isdigit() and int(pid) != os.getpid() and marker in _environ(pid)]
            for pid in found:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            return not found
        wait_for(left, 5, "the desktop's processes to end", interval=0.1)
