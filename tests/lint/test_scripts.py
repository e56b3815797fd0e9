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
        kept = os.path.join(self.top, "docs", "measured.md")
        shutil.copy(os.path.join(SOURCE, "docs", "measured.md"), kept)
        with open(kept) as f:
            before = f.read()
        self.assertIn("| `first-run` |", before)

        ran = self.measured(record=False)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        with open(kept) as f:
            self.assertEqual(f.read(), before, "a check's run rewrote docs/measured.md")
        with open(os.path.join(self.top, "build-release", "measured.md")) as f:
            written = f.read()
        self.assertIn("| `windows` | trixie | built in 9 s |", written)
        self.assertIn("| `first-run` |", written)  # the kept rows, with this one

        ran = self.measured(record=True)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        with open(kept) as f:
            self.assertIn("| `windows` | trixie | built in 9 s |", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
