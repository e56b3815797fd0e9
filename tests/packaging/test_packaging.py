#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that Numerillo is installed like a native desktop application:
by `cmake --install` into any prefix, or, with --installed, by its package.

Usage: test_packaging.py BUILD_DIR | --installed
"""

import gzip
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop  # noqa: E402
from testmain import main  # noqa: E402

BUILD = None  # None: the package's files, installed on this machine
APP_ID = "it.numerillo.Numerillo"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, text=True, **kw)


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="numerillo-install-")
        cls.addClassCleanup(cls.tmp.cleanup)
        if BUILD is None:
            cls.root = "/"
            return
        env = dict(os.environ, DESTDIR=cls.tmp.name)
        out = run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=env)
        assert out.returncode == 0, out.stdout + out.stderr
        cls.root = cls.tmp.name

    def path(self, relative):
        return os.path.join(self.root, relative.lstrip("/"))

    def test_tree(self):
        files = set()
        for directory, _, names in os.walk(self.root):
            for name in names:
                files.add("/" + os.path.relpath(os.path.join(directory, name), self.root))
        expected = {
            "/usr/bin/numerillo",
            f"/usr/share/applications/{APP_ID}.desktop",
            f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
            f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            "/usr/share/doc/numerillo/copyright",
            "/usr/share/doc/numerillo/changelog.gz",
            "/usr/share/man/man1/numerillo.1.gz",
        } | {f"/usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES}
        guides = {"/usr/share/doc/numerillo/README.md", "/usr/share/doc/numerillo/accessibilita.md"}
        if BUILD is None:
            # The package's own list, and Debian's documentation files.
            listed = run(["dpkg-query", "-L", "numerillo"]).stdout.split()
            files = {f for f in listed if os.path.isfile(f)}
            expected = {f for f in expected if "/doc/" not in f} | {
                "/usr/share/doc/numerillo/copyright",
                "/usr/share/doc/numerillo/changelog.Debian.gz"}
            # Compressed by the package where they are long enough.
            guides = {g if g in files else g + ".gz" for g in guides}
            files = {f for f in files if not f.startswith("/usr/share/lintian/")}
        self.assertEqual(files, expected | guides)
        self.assertTrue(os.access(self.path("/usr/bin/numerillo"), os.X_OK))

    def test_desktop_entry(self):
        entry = self.path(f"/usr/share/applications/{APP_ID}.desktop")
        out = run(["desktop-file-validate", entry])
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertEqual(out.stdout + out.stderr, "", "desktop-file-validate complained")
        with open(entry, encoding="utf-8") as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys["Name"], "Numerillo")
        self.assertEqual(keys["Categories"], "Education;Math;")
        self.assertEqual(keys["Icon"], APP_ID)
        self.assertEqual(keys["Exec"], "numerillo")  # found on PATH, in bin/
        # English by default, as freedesktop.org's desktop entries have it,
        # and Italian for an Italian desktop.
        self.assertIn("multiplication", keys["Comment"])
        self.assertIn("tabelline", keys["Comment[it]"])
        self.assertIn("Tabelline", keys["GenericName[it]"])

    def test_metainfo(self):
        out = run(["appstreamcli", "validate", "--no-net",
                   self.path(f"/usr/share/metainfo/{APP_ID}.metainfo.xml")])
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        problems = [line for line in out.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(problems, [])

    def manual_page(self, width):
        """The installed manual page as man renders it that wide: man's
        run, and its text without the bold and underline a terminal would
        draw, by overstriking (Debian 12) or by escape sequences (Debian 13)."""
        page = self.path("/usr/share/man/man1/numerillo.1.gz")
        out = run(["man", "--warnings", "-l", "-Tutf8", page],
                  env=dict(os.environ, MANWIDTH=str(width)))
        return out, re.sub("\x1b\\[[0-9;]*m", "", re.sub(".\x08", "", out.stdout))

    # Conformance: 12.1.1, 12.1.2
    def test_manual_page(self):
        out, text = self.manual_page(80)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stderr, "", "man complained")
        self.assertIn("numerillo - multiplication-table drill for children", text)
        for italian in ["ESATTO!!", "ERRATO!!", "Giudizio", "NON SUFFICIENTE", "Aiuto"]:
            self.assertIn(italian, text)
        # How to reach the accessibility features, as a school's report says.
        # As words, whatever the release's groff does at the ends of lines:
        # it justifies and, from Debian unstable's on, hyphenates.
        accessibility = text.split("ACCESSIBILITY", 1)[-1].split("ENVIRONMENT", 1)[0]
        accessibility = " ".join(re.sub("\u2010\n\\s*", "", accessibility).split())
        for feature in ["keyboard alone", "ring", "Orca", "braille", "Italian", "dark desktop",
                        "Xft.dpi", "QT_SCALE_FACTOR"]:
            self.assertIn(feature, accessibility)

    # Conformance: 12.1.1
    def test_guides(self):
        # Where the manual page says they are (under the prefix the build
        # was made for); Debian compresses them.
        _, text = self.manual_page(200)
        for guide, says in (("README.md", "Playing without a mouse"),
                            ("accessibilita.md", "Con un lettore di schermo")):
            with self.subTest(guide=guide):
                self.assertRegex(text, rf"/share/doc/numerillo/{re.escape(guide)}\b")
                path = self.path(f"/usr/share/doc/numerillo/{guide}")
                if not os.path.exists(path):
                    path += ".gz"
                with (gzip.open if path.endswith(".gz") else open)(path, "rt",
                                                                    encoding="utf-8") as f:
                    self.assertIn(says, f.read())

    def test_icons(self):
        for size in ICON_SIZES:
            with open(self.path(f"/usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"),
                      "rb") as f:
                header = f.read(26)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            width, height, depth, colour = struct.unpack(">IIBB", header[16:26])
            self.assertEqual((width, height), (size, size))
            self.assertEqual(colour, 6, "the icon has no alpha channel")

    def test_installed_binary_shows_its_window(self):
        with Desktop(accessibility=False) as desk:
            app = desk.launch(self.path("/usr/bin/numerillo"))
            # The first program to start on a fresh system may build the
            # font caches first (seen in autopkgtest's fresh testbeds).
            try:
                window = desk.find_window("Numerillo", timeout=180)
            except AssertionError:
                app.terminate()
                self.fail("no window; the program said:\n"
                          + app.communicate(timeout=10)[0].decode(errors="replace"))
            icon = desk.run(["xprop", "-id", str(window), "_NET_WM_ICON"]).decode()
            self.assertIn("Icon (", icon, "the window has no icon")
            desk.close_window(window)
            self.assertEqual(desk.wait_for_exit(app, window), 0)

    def test_without_a_desktop_says_so(self):
        # One line that names what is missing, and status 1: no desktop at
        # all, or one named that is not there, on X and on Wayland. Qt on its
        # own aborts there with a page of advice about reinstalling.
        gone_x = next(f":{n}" for n in range(97, 200) if not x_display_listens(n))
        cases = {
            "nothing named": ({}, "no graphical desktop"),
            "X display not there": ({"DISPLAY": gone_x}, f"the X display {gone_x} (DISPLAY)"),
            "Wayland display not there": ({"WAYLAND_DISPLAY": "wayland-gone"},
                                          "the Wayland display wayland-gone (WAYLAND_DISPLAY)"),
        }
        # No compositor at libwayland's default place either (wayland-0 in
        # the runtime directory), and no socket handed over.
        runtime = tempfile.mkdtemp()
        self.addCleanup(os.rmdir, runtime)
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")}
        base["XDG_RUNTIME_DIR"] = runtime
        for case, (named, said) in cases.items():
            with self.subTest(case):
                out = run([self.path("/usr/bin/numerillo")], env={**base, **named}, timeout=10)
                self.assertEqual(out.returncode, 1, out.stdout + out.stderr)
                self.assertEqual(out.stdout, "")
                self.assertEqual(len(out.stderr.splitlines()), 1, out.stderr)
                self.assertIn(said, out.stderr)


def x_display_listens(number):
    """Whether an X server of this machine listens as display :number."""
    path = f"/tmp/.X11-unix/X{number}"
    if os.path.exists(path):
        return True
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect("\0" + path)
            return True
        except OSError:
            return False

if __name__ == "__main__":
    argument = sys.argv.pop(1)
    BUILD = None if argument == "--installed" else os.path.abspath(argument)
    main()
