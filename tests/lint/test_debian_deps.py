#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/lib/debian-deps, the reader of debian/'s package lists, on small
fixture trees of its own, through the shell that sources it.

Usage: test_debian_deps.py SOURCE_DIR
"""

import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))
LIBRARY = os.path.join(SOURCE, "scripts", "lib", "debian-deps")

CONTROL = textwrap.dedent("""\
    # A comment, with Depends: in it
    Source: numerillo
    Build-Depends:
     debhelper-compat (= 13),
    Build-Depends-Arch:
     cmake,
     libfoo-dev (>= 2) [amd64],
     orca <pkg.example.tests>,
     piuparts <pkg.example.roots> <pkg.example.tests>,
    # between the lines of a field
     qt6-base-dev,

    Package: numerillo
    Depends:
     fonts-liberation,
     ${misc:Depends},
     ${shlibs:Depends},
    Recommends: at-spi2-core
    """)
DEV_TOOLS = textwrap.dedent("""\
    # The developers' tools, in a list of their own
    Tools:
     weston <pkg.example.tests>,
    # a comment between them
     wine (>= 8) <pkg.example.windows>,
    """)
TESTS_CONTROL = textwrap.dedent("""\
    Tests: desktop
    Depends: @, xvfb, xauth
    Restrictions: allow-stderr

    Tests: installed-files
    Depends: @builddeps@, python3
    """)


def shell(top, command, env=None, timeout=30):
    """The library sourced by bash, then the command, in the fixture tree."""
    return subprocess.run(["bash", "-c", f'. "{LIBRARY}" && {command}', "bash", top],
                          capture_output=True, text=True, timeout=timeout,
                          env=dict(os.environ, **(env or {})))


def entries(text):
    return [e.strip() for e in text.strip().split(",") if e.strip()]


class DebianDeps(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.top, "debian", "tests"))
        with open(os.path.join(self.top, "debian", "control"), "w") as f:
            f.write(CONTROL)
        with open(os.path.join(self.top, "debian", "tests", "control"), "w") as f:
            f.write(TESTS_CONTROL)
        with open(os.path.join(self.top, "debian", "dev-tools"), "w") as f:
            f.write(DEV_TOOLS)

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.top])

    def test_fields(self):
        cases = {
            'deb822_field "$1/debian/control" Build-Depends-Arch':
                ["cmake", "libfoo-dev (>= 2) [amd64]", "orca <pkg.example.tests>",
                 "piuparts <pkg.example.roots> <pkg.example.tests>", "qt6-base-dev"],
            'deb822_field "$1/debian/control" Depends "Package: numerillo"': ["fonts-liberation"],
            'deb822_field "$1/debian/control" Depends "Source: numerillo"': [],
            'deps_tests "$1"': ["xvfb", "xauth", "python3"],
            'deps_tools "$1"': ["weston <pkg.example.tests>", "wine (>= 8) <pkg.example.windows>"],
            # From both lists.
            'deps_profile pkg.example.tests "$1"': ["orca", "piuparts", "weston"],
            'deps_profile pkg.example.roots "$1"': ["piuparts"],
            'deps_profile pkg.example.windows "$1"': ["wine (>= 8)"],
        }
        for command, expected in cases.items():
            with self.subTest(command):
                out = shell(self.top, command)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertEqual(entries(out.stdout), expected)

    def test_what_each_command_installs(self):
        run = entries(shell(self.top, 'deps_run "$1"').stdout)
        everything = entries(shell(self.top, 'deps_test "$1"').stdout)
        self.assertIn("cmake", run)
        self.assertIn("fonts-liberation", run)  # the program's own Depends
        self.assertNotIn("debhelper-compat (= 13)", run)
        self.assertNotIn("weston <pkg.example.tests>", run)  # a developer's tool
        # The test command installs all of that, the Debian build's helper,
        # what the installed-package tests need, and the developers' tools
        # (apt-get satisfy takes those of its profile).
        for entry in run + ["debhelper-compat (= 13)", "xvfb", "xauth", "python3",
                            "weston <pkg.example.tests>"]:
            self.assertIn(entry, everything)

    def test_the_developers_tools_are_no_build_dependency(self):
        # The project's own lists: no tool of the project's checks among the
        # build dependencies, and every tool under a profile of those checks,
        # so that each check installs its own and no other.
        for field in ("Build-Depends", "Build-Depends-Arch"):
            out = shell(SOURCE, f'deb822_field "$1/debian/control" {field}')
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertEqual([e for e in entries(out.stdout) if "<pkg." in e], [], field)
        tools = entries(shell(SOURCE, 'deps_tools "$1"').stdout)
        self.assertGreater(len(tools), 0)
        self.assertEqual([t for t in tools if "<pkg.numerillo." not in t], [])

    def test_every_tool_under_a_profile_a_script_installs(self):
        # A profile no script asks for (a misspelt one) leaves its tools
        # uninstalled everywhere, and the checks that need them skip.
        asked = set()
        for folder, _, names in os.walk(os.path.join(SOURCE, "scripts")):
            for name in names:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    asked |= set(re.findall(r"pkg\.numerillo\.[a-z0-9]+", f.read()))
        self.assertIn("pkg.numerillo.tests", asked)
        for tool in entries(shell(SOURCE, 'deps_tools "$1"').stdout):
            with self.subTest(tool):
                profiles = set(re.findall(r"<(pkg\.[^>]*)>", tool))
                self.assertTrue(profiles, "under no profile")
                self.assertLessEqual(profiles, asked, "under a profile no script installs")
        # What the screen reader test hears with comes with ./scripts/test.
        tests = entries(shell(SOURCE, 'deps_profile pkg.numerillo.tests "$1"').stdout)
        for tool in ("orca", "speech-dispatcher"):
            self.assertIn(tool, tests)

    def test_installs_only_what_is_missing(self):
        # apt-get as a stub that says, when asked to simulate, whether
        # anything is missing, and logs every call.
        stubs = os.path.join(self.top, "bin")
        os.mkdir(stubs)
        log = os.path.join(self.top, "apt.log")
        with open(os.path.join(stubs, "apt-get"), "w") as f:
            f.write(textwrap.dedent(f"""\
                #!/bin/sh
                echo "$*" >> {log}
                case "$*" in
                    *--simulate*) [ -n "$MISSING" ] && echo "Inst orca (43.1-1 Debian:12/stable [all])"
                                  echo "0 upgraded" ;;
                    update*) echo "Reading package lists..." ;;
                esac
                exit 0
                """))
        os.chmod(os.path.join(stubs, "apt-get"), 0o755)
        for missing in (True, False):
            with self.subTest(missing=missing):
                if os.path.exists(log):
                    os.remove(log)
                out = shell(self.top, 'SUDO=; apt_satisfy pkg.example.tests "orca, xvfb"',
                            env={"PATH": stubs + os.pathsep + os.environ["PATH"],
                                 "MISSING": "1" if missing else ""})
                self.assertEqual(out.returncode, 0, out.stderr)
                with open(log) as f:
                    calls = f.read().splitlines()
                installs = [c for c in calls if c.startswith("satisfy -y")]
                if missing:
                    self.assertEqual(len(installs), 1, calls)
                    self.assertIn("-P pkg.example.tests orca, xvfb", installs[0])
                    self.assertIn("update -q", calls)
                else:
                    self.assertEqual(installs, [], "installed with nothing missing")
                    self.assertNotIn("update -q", calls)

    def test_a_lock_that_never_frees_gives_up(self):
        # apt-get that always finds its lock held.
        stubs = os.path.join(self.top, "bin")
        os.mkdir(stubs)
        with open(os.path.join(stubs, "apt-get"), "w") as f:
            f.write("#!/bin/sh\necho 'E: Could not get lock /var/lib/apt/lists/lock' >&2\nexit 100\n")
        os.chmod(os.path.join(stubs, "apt-get"), 0o755)
        with open(os.path.join(stubs, "sleep"), "w") as f:
            f.write("#!/bin/sh\nexit 0\n")  # the waits, made instant
        os.chmod(os.path.join(stubs, "sleep"), 0o755)
        out = shell(self.top, 'SUDO=; APT_LOCK_WAIT=30; apt_update',
                    env={"PATH": stubs + os.pathsep + os.environ["PATH"]}, timeout=20)
        self.assertNotEqual(out.returncode, 0)
        self.assertIn("Could not get lock", out.stderr)
        self.assertIn("waiting for the package lists", out.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
