# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numerillo for Windows under Wine, on a private X desktop: what the
Windows tests share.

WineDesktop is a private Xvfb with openbox and a fresh Wine prefix, as a new
user's Windows would be. WineTestCase starts the program, plays it with
real clicks and keys at the places its layout gives, and reads back what
the windows show three ways: the X windows (captions, sizes), UI Automation
(which Windows' screen readers use: what is there, with its name, role and
place), and the pixels of screenshots. The wrong answer's sound is Windows'
own MessageBeep, which Wine rings as the X bell.

setup() takes the folders the tests need: the unpacked portable package,
the cross build (with uia-dump.exe and the Qt Test suites) and a Linux
build of the same tree (the layout, the bell watcher, the Linux program).
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import LOADED, Desktop, DesktopTestCase, wait_for  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402

PROGRAM = "numerillo.exe"
PACKAGE = WINDOWS_BUILD = LINUX_BUILD = TOOLS = LAYOUT = None


def setup(package, windows_build, linux_build):
    global PACKAGE, WINDOWS_BUILD, LINUX_BUILD, TOOLS, LAYOUT
    PACKAGE, WINDOWS_BUILD, LINUX_BUILD = package, windows_build, linux_build
    TOOLS = os.path.join(LINUX_BUILD, "tests", "e2e")
    LAYOUT = Layout(TOOLS)


def arguments(count):
    """The first `count` arguments as absolute paths, taken off sys.argv so
    that unittest sees only its own."""
    if len(sys.argv) < 1 + count:
        sys.exit(sys.modules["__main__"].__doc__.strip().splitlines()[2])
    values = [os.path.abspath(a) for a in sys.argv[1:1 + count]]
    del sys.argv[1:1 + count]
    return values


def scaled(length, scale):
    """A length in logical pixels on a screen of that scale, rounded as Qt
    rounds it (half up)."""
    return math.floor(length * scale + 0.5)


class WineDesktop(Desktop):
    """A private Xvfb with openbox, and a fresh Wine prefix for it. dpi: the
    screen's dots per inch as Windows is told them (Wine's LogPixels)."""

    def __init__(self, dpi=96):
        super().__init__(accessibility=False)
        self.dpi = dpi

    def start_buses(self, base):
        self.env = base  # a Windows program talks to no D-Bus

    def start(self):
        super().start()
        self.env.update({
            "WINEPREFIX": os.path.join(self.tmp.name, "wine"),
            "WINEDEBUG": "-all",
            # No .NET or HTML engine to offer to install, no menu entries.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        })
        self.wine("wineboot", "--init")
        self.run(["wineserver", "-w"])
        if self.dpi != 96:
            self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                      "/t", "REG_DWORD", "/d", str(self.dpi), "/f")
            self.run(["wineserver", "-w"])

    def stop(self):
        if "WINEPREFIX" in getattr(self, "env", {}):
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        super().stop()

    def wine(self, *argv):
        return subprocess.run(["wine", *argv], env=self.env, capture_output=True,
                              timeout=4 * LOADED, check=True).stdout

    def windows_path(self, path):
        return self.run(["winepath", "-w", path]).decode().strip()

    def unix_path(self, path):
        return self.run(["winepath", "-u", path]).decode().strip()

    def install(self, package):
        """The package unpacked on drive C, as a user unpacks the zip there."""
        target = os.path.join(self.env["WINEPREFIX"], "drive_c", os.path.basename(package))
        if not os.path.isdir(target):
            shutil.copytree(package, target)
        return target

    def drive_c(self):
        return os.path.join(self.env["WINEPREFIX"], "drive_c")

    def snapshot(self):
        """What is on the Windows system: every file and folder of drive C
        and every registry key and value, as a set of paths. Wine's own
        temporary files are left out."""
        drive = self.drive_c()
        found = set()
        for folder, subfolders, names in os.walk(drive):
            relative = os.path.relpath(folder, drive)
            if relative.lower().split(os.sep)[-1] == "temp":
                subfolders[:] = []
                continue
            found.update(f"C:/{os.path.normpath(os.path.join(relative, n))}"
                         for n in subfolders + names)
        out = os.path.join(self.tmp.name, "registry.reg")
        self.wine("regedit", "/E", self.windows_path(out))
        with open(out, "rb") as f:
            text = f.read().decode("utf-16")
        key = None
        for line in text.splitlines():
            if line.startswith("[") and line.endswith("]"):
                # The whole registry names the user's hive by the user's
                # identity; reg and the installers name it HKCU.
                key = re.sub(r"^HKEY_USERS\\S-1-5-21-[\d-]+?-1000(?=\\|$)", "HKEY_CURRENT_USER",
                             line[1:-1])
                found.add(key)
            elif key and line.startswith('"'):
                found.add(key + "\\" + line[1:line.index('"', 1)])
        return found

    def ui_automation(self, title):
        """What UI Automation answers of each element of the window of that
        title, read by uia-dump.exe as a screen reader would."""
        out = os.path.join(self.tmp.name, "uia.json")
        self.wine(os.path.join(WINDOWS_BUILD, "uia-dump.exe"), title, self.windows_path(out))
        return read_elements(out)



def read_elements(path):
    with open(path, encoding="utf-8") as f:
        elements = [json.loads(line) for line in f]
    if not elements or "error" in elements[0]:
        raise AssertionError(f"uia-dump: {elements[0]['error'] if elements else 'nothing'}")
    return elements


class WineTestCase(DesktopTestCase):
    desktop_class = WineDesktop

    def launch(self, program=None):
        """The program from the package unpacked on drive C, or the one at
        that path (an installed one)."""
        program = program or os.path.join(self.desk.install(PACKAGE), PROGRAM)
        self.proc = self.desk.spawn(["wine", program],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.desk.find_window("Numerillo", timeout=4 * LOADED)
        self.addCleanup(self.close)
        self.origin = self.desk.client_geometry(self.window)[:2]

    def close(self):
        if self.proc.poll() is None and self.desk.window_exists("Numerillo"):
            self.desk.close_window(self.window)
        self.proc.wait(LOADED)

    def named(self, title="Numerillo"):
        """The elements UI Automation shows, by name (the first of a name),
        each with its place in the window's client area ("place"): UI
        Automation's screen is in device pixels, X's may be another."""
        found = {}
        elements = self.desk.ui_automation(title)
        left, top = elements[0]["rect"][:2]
        for element in elements:
            x, y, w, h = element["rect"]
            element["place"] = (x - left, y - top, w, h)
            found.setdefault(element["name"], element)
        return found

    def click(self, name, window=None, scale=1):
        x, y = (window or LAYOUT.main).centre(name, scale)
        self.desk.click(self.origin[0] + x, self.origin[1] + y)

    def drawn(self, shot, name):
        """Whether a control is drawn: more than a tenth of its pixels differ
        from the window's background (its top-left pixel, where no control
        is)."""
        background = shot.at(*self.origin)
        pixels = shot.region(*LAYOUT.main.box(name, self.origin))
        return sum(1 for p in pixels if p != background) > len(pixels) / 10

    def shot(self):
        path = os.path.join(self.desk.tmp.name, "shot.png")
        self.desk.screenshot(path)
        return Picture(path)

    def verdict(self, face):
        """Waits for a verdict's face, then for the end of the pause; gives a
        screenshot with the face and how long it was seen."""
        shot = wait_for(lambda: (lambda shot: shot if self.drawn(shot, face) else None)(
            self.shot()), 5, f"the face {face}")
        seen = time.monotonic()
        wait_for(lambda: not self.drawn(self.shot(), face), 5, "the end of the pause")
        shown = time.monotonic() - seen
        print(f"{face} seen for {shown:.2f} s", file=sys.stderr)
        # The pause is 1.5 s; each look takes a screenshot's time.
        self.assertGreater(shown, 1.0)
        self.assertLess(shown, 2.5)
        return shot, shown

    def at(self, name, fx, fy):
        x, y, w, h = LAYOUT.main.box(name, self.origin)
        return round(x + fx * w), round(y + fy * h)
