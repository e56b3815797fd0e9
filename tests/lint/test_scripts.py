#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's shell scripts: a failure anywhere in a pipeline fails the
script, and the release checks' figures stay out of the work tree unless
asked for. Each on a small fixture tree of its own.

Usage: test_scripts.py SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))


def git(tree, *argv):
    subprocess.run(["git", "-C", tree, "-c", "user.name=Test", "-c", "user.email=test@invalid",
                    *argv], check=True, capture_output=True)


def shell_scripts():
    """Every tracked file that is a shell script, by its first line or, for
    the sourced ones, by its shellcheck directive."""
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files"], capture_output=True, text=True)
    if listed.returncode == 0:
        paths = listed.stdout.split()
    else:  # an unpacked tarball: all of it but the build folders
        paths = [os.path.relpath(os.path.join(folder, name), SOURCE)
                 for folder, subfolders, names in os.walk(SOURCE)
                 if not os.path.relpath(folder, SOURCE).startswith("build")
                 for name in names]
    found = []
    for path in paths:
        full = os.path.join(SOURCE, path)
        if not os.path.isfile(full) or os.path.islink(full):
            continue
        with open(full, "rb") as f:
            head = f.read(400)
        if head.startswith(b"#!/bin/sh") or head.startswith(b"#!/bin/bash") \
                or b"# shellcheck shell=" in head:
            found.append(path)
    return found



def command_line(pid):
    """A process's command line; empty where it ended since it was listed."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read()
    except OSError:
        return b""


class Scripts(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.top)

    def test_every_script_is_bash_and_passes_failures_on(self):
        scripts = shell_scripts()
        self.assertIn("scripts/tarball", scripts)
        self.assertIn("scripts/lib/measured", scripts)
        for path in scripts:
            with self.subTest(path):
                with open(os.path.join(SOURCE, path)) as f:
                    text = f.read()
                self.assertFalse(text.startswith("#!/bin/sh"),
                                 "POSIX sh has no pipefail: a failure before the last "
                                 "command of a pipeline would be lost")
                if text.startswith("#!"):
                    self.assertIn("\nset -euo pipefail\n", text)
                else:
                    self.assertIn("# shellcheck shell=bash", text)

    def test_one_version(self):
        # CMakeLists.txt's project() is where the version is written; the
        # Debian package's upstream version is the same, and so is what the
        # Windows packaging reads.
        sys.path.insert(0, os.path.join(SOURCE, "packaging", "windows"))
        import release
        changelog = subprocess.run(["dpkg-parsechangelog", "-l",
                                    os.path.join(SOURCE, "debian", "changelog"), "-S", "Version"],
                                   capture_output=True, text=True, check=True).stdout.strip()
        upstream = changelog.rsplit("-", 1)[0]
        self.assertRegex(release.version(), r"^\d+\.\d+\.\d+$")
        self.assertEqual(upstream, release.version(),
                         "debian/changelog's upstream version is not CMakeLists.txt's")

    def under_load(self, script, **kw):
        """scripts/lib/load sourced by bash, then script, in an environment
        with a mark of this test's own, by which its processes are found."""
        env = dict(os.environ, NUMERILLO_LOAD_TEST=self.top)
        return subprocess.Popen(["bash", "-c", f'. "$1/scripts/lib/load" && {script}', "bash", SOURCE],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)

    def kill_loops_left(self):
        for pid in self.loops_left():
            try:
                os.kill(pid, 9)
            except ProcessLookupError:  # ended since it was listed
                pass

    def loops_left(self):
        """The processes, busy loops among them, that carry this test's mark."""
        mark = f"NUMERILLO_LOAD_TEST={self.top}".encode()
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if mark in f.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                pass
        return found

    def test_runs_under_load(self):
        self.addCleanup(self.kill_loops_left)  # a failure leaves none burning
        cases = [
            ("every run passes", "true", 0, ["run 1 of 3 passed", "run 3 of 3 passed"]),
            ("the second fails", '[ "$1" -ne 2 ]', 1,
             ["run 1 of 3 passed", "run 2 of 3 did not pass; 1 of 3 passed"]),
        ]
        for name, check, status, said in cases:
            with self.subTest(name):
                ran = self.under_load(f"one() {{ {check}; }}; runs_under_load check 3 2 one")
                out, err = ran.communicate(timeout=30)
                self.assertEqual(ran.returncode, status, out + err)
                for line in said:
                    self.assertIn(f"check: {line}", out + err)
                self.assertNotIn("run 3 of 3 passed" if status else "did not pass", out + err)
                # The loops end with the runs.
                wait = 0
                while self.loops_left() and wait < 50:
                    time.sleep(0.1)
                    wait += 1
                self.assertEqual(self.loops_left(), [])

    def test_busy_loops_end_with_the_script_however_it_ends(self):
        ran = self.under_load("one() { sleep 60 </dev/null >/dev/null 2>&1; }; "
                              "runs_under_load check 1 2 one")
        self.addCleanup(self.kill_loops_left)

        def loops():
            return [p for p in self.loops_left() if b"while" in command_line(p)]
        deadline = time.monotonic() + 10
        while len(loops()) < 2 and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(len(loops()), 2)
        ran.kill()  # as CI's time limit or a closed terminal ends it
        ran.communicate()
        deadline = time.monotonic() + 10
        while loops() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(loops(), [], "busy loops outlived the script that started them")

    def tarball_tree(self):
        """A git tree with the tarball script, the changelog it reads the
        version from, and one file of the program's."""
        tree = os.path.join(self.top, "tree")
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "debian"))
        os.makedirs(os.path.join(tree, "drill"))
        shutil.copy(os.path.join(SOURCE, "scripts", "tarball"), os.path.join(tree, "scripts"))
        shutil.copy(os.path.join(SOURCE, "debian", "changelog"), os.path.join(tree, "debian"))
        with open(os.path.join(tree, "drill", "Drill.cpp"), "w") as f:
            f.write("// the rules\n")
        git(tree, "init", "-q")
        git(tree, "add", ".")
        git(tree, "commit", "-q", "-m", "fixture")
        return tree

    def test_the_tarball_fails_on_a_tracked_file_it_cannot_read(self):
        tree = self.tarball_tree()
        out = os.path.join(self.top, "out")
        made = subprocess.run([os.path.join(tree, "scripts", "tarball"), out],
                              capture_output=True, text=True)
        self.assertEqual(made.returncode, 0, made.stderr)
        listing = subprocess.run(["tar", "-tJf", made.stdout.split()[-1]],
                                 capture_output=True, text=True, check=True).stdout
        self.assertRegex(listing, r"/drill/Drill\.cpp\n")

        # Deleted from the work tree, but still in git's list of the project's
        # files: a tarball without it is not the project's source.
        os.remove(os.path.join(tree, "drill", "Drill.cpp"))
        made = subprocess.run([os.path.join(tree, "scripts", "tarball"), out],
                              capture_output=True, text=True)
        self.assertNotEqual(made.returncode, 0, "a tarball without drill/Drill.cpp was called made")
        self.assertIn("Drill.cpp", made.stderr)

    def measured(self, record):
        """scripts/lib/measured, sourced with the fixture as the project's top,
        setting one row, with NUMERILLO_RECORD=1 or without it."""
        env = {k: v for k, v in os.environ.items() if k != "NUMERILLO_RECORD"}
        if record:
            env["NUMERILLO_RECORD"] = "1"
        return subprocess.run(
            ["bash", "-c", 'top=$1 && . "$top/scripts/lib/measured" && measured windows trixie "built in 9 s"',
             "bash", self.top], capture_output=True, text=True, env=env)

    def test_measured_figures_stay_out_of_the_tree_unless_recorded(self):
        os.makedirs(os.path.join(self.top, "scripts", "lib"))
        os.makedirs(os.path.join(self.top, "docs"))
        shutil.copy(os.path.join(SOURCE, "scripts", "lib", "measured"),
                    os.path.join(self.top, "scripts", "lib"))
        # A table of its own, with one row, so that the project's figures
        # may come and go.
        kept = os.path.join(self.top, "docs", "measured.md")
        before = ("# Measured\n\n| check | release | measured | date | cores |\n"
                  "|---|---|---|---|---|\n"
                  "| `arm64` | bookworm | cross-built in 1 s | 2027-01-01 | 2 |\n")
        with open(kept, "w") as f:
            f.write(before)

        ran = self.measured(record=False)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        with open(kept) as f:
            self.assertEqual(f.read(), before, "a check's run rewrote docs/measured.md")
        with open(os.path.join(self.top, "build-release", "measured.md")) as f:
            written = f.read()
        self.assertIn("| `windows` | trixie | built in 9 s |", written)
        self.assertIn("| `arm64` | bookworm | cross-built in 1 s |", written)  # kept, beside it

        ran = self.measured(record=True)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        with open(kept) as f:
            self.assertIn("| `windows` | trixie | built in 9 s |", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
