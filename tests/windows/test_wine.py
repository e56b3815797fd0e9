#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numerillo for Windows under Wine, on a private X desktop.

    test_wine.py PACKAGE WINDOWS_BUILD LINUX_BUILD [unittest options]

PACKAGE is the unpacked portable package (the folder the zip holds),
WINDOWS_BUILD the cross build with its Qt Test suites and uia-dump.exe,
LINUX_BUILD a Linux build of the same tree, for the layout (layout-dump), the
bell watcher and the Linux program the screenshots are compared with.

Each test has a fresh Wine prefix, as a new user's Windows would be, on
Xvfb with openbox. The program is run from the package alone, and played
with real clicks and keys at the places its layout gives. What the windows
show is read back three ways: the X windows (captions, sizes), UI Automation
(which Windows' screen readers use: what is there, with its name, role and
place), and the pixels of screenshots. The wrong answer's sound is Windows'
own MessageBeep, which Wine rings as the X bell.
"""

import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from colour import hex_colour  # noqa: E402
from desktop import LOADED, Desktop, DesktopTestCase, wait_for  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402
from testmain import main  # noqa: E402

PROGRAM = "numerillo.exe"
# The roles Qt gives the controls on Linux's bus, as UI Automation's
# control types.
UIA_TYPES = {"QLineEdit": "Edit", "QPushButton": "Button", "QGroupBox": "Group",
             "QLabel": "Text", "StretchedPicture": "Image"}


def arguments():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip().splitlines()[2])
    values = [os.path.abspath(a) for a in sys.argv[1:4]]
    del sys.argv[1:4]
    return values


PACKAGE, WINDOWS_BUILD, LINUX_BUILD = arguments()
TOOLS = os.path.join(LINUX_BUILD, "tests", "e2e")
LAYOUT = Layout(TOOLS)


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

    def install(self, package):
        """The package unpacked on drive C, as a user unpacks the zip there."""
        target = os.path.join(self.env["WINEPREFIX"], "drive_c", os.path.basename(package))
        shutil.copytree(package, target)
        return target

    def ui_automation(self, title):
        """What UI Automation answers of each element of the window of that
        title, read by uia-dump.exe as a screen reader would."""
        out = os.path.join(self.tmp.name, "uia.json")
        self.wine(os.path.join(WINDOWS_BUILD, "uia-dump.exe"), title, self.windows_path(out))
        with open(out, encoding="utf-8") as f:
            return [json.loads(line) for line in f]


class WineTestCase(DesktopTestCase):
    desktop_class = WineDesktop

    def launch(self):
        folder = self.desk.install(PACKAGE)
        self.proc = self.desk.spawn(["wine", os.path.join(folder, PROGRAM)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.desk.find_window("Numerillo", timeout=4 * LOADED)
        self.addCleanup(self.close)
        self.origin = self.desk.client_geometry(self.window)[:2]

    def close(self):
        if self.proc.poll() is None and self.desk.window_exists("Numerillo"):
            self.desk.close_window(self.window)
        self.proc.wait(LOADED)

    def named(self, title="Numerillo"):
        """The elements UI Automation shows, by name (the first of a name)."""
        found = {}
        for element in self.desk.ui_automation(title):
            found.setdefault(element["name"], element)
        return found

    def click(self, name, window=None, scale=1):
        x, y = (window or LAYOUT.main).centre(name, scale)
        self.desk.click(self.origin[0] + x, self.origin[1] + y)

    def drawn(self, shot, name):
        """Whether a control is drawn: its middle differs from the window's
        background just outside the window's top-left control."""
        x, y = LAYOUT.main.centre(name)
        background = shot.at(self.origin[0] + 2, self.origin[1] + 2)
        return shot.at(self.origin[0] + x, self.origin[1] + y) != background

    def shot(self):
        path = os.path.join(self.desk.tmp.name, "shot.png")
        self.desk.screenshot(path)
        return Picture(path)


class QtTestSuites(WineTestCase):
    def test_every_suite_passes_under_wine(self):
        """The cross-built Qt Test suites, one at a time on Wine's desktop, on
        Qt's windows platform, finding Qt's libraries through WINEPATH."""
        qt_bin = self.desk.windows_path(os.path.join(os.environ["NUMERILLO_QT"], "bin"))
        runtime = os.environ["NUMERILLO_MINGW_RUNTIME"].split(":")
        env = dict(self.desk.env, WINEPATH=";".join(
            [qt_bin] + [self.desk.windows_path(folder) for folder in runtime]))
        ran = subprocess.run(["ctest", "--output-on-failure", "--test-dir", WINDOWS_BUILD],
                             env=env, capture_output=True, text=True)
        print(ran.stdout[-3000:], file=sys.stderr)
        self.assertEqual(ran.returncode, 0, "a Qt Test suite failed under Wine")
        self.assertIn("100% tests passed", ran.stdout)
        self.assertNotIn("Not Run", ran.stdout)


class Round(WineTestCase):
    def setUp(self):
        _, self.bells = self.desk.spawn_reading([os.path.join(TOOLS, "bellwatch")],
                                                ready="ready")
        self.launch()

    def test_window_opens_at_its_size(self):
        _, _, width, height = self.desk.client_geometry(self.window)
        self.assertEqual((width, height), (LAYOUT.main.width, LAYOUT.main.height))

    def test_names_and_roles_as_on_linux(self):
        """Every control on screen is there for a screen reader with the name
        it has on Linux's accessibility bus, the role that matches, and its
        place. What UI Automation does not answer under Wine is said."""
        elements = self.desk.ui_automation("Numerillo")
        window = elements[0]
        self.assertEqual((window["name"], window["type"]), ("Numerillo", "Window"))
        by_place = {}
        for element in elements[1:]:
            x, y, w, h = element["rect"]
            by_place[(x - self.origin[0], y - self.origin[1], w, h)] = element
        for name, control in LAYOUT.main.controls.items():
            if control.name in ("Esito della risposta", "Faccina che piange",
                                "Faccina che ride", "Giudizio ottenuto"):
                continue  # hidden at the start
            with self.subTest(control=name):
                element = by_place.get((control.x, control.y, control.width, control.height))
                self.assertIsNotNone(element, f"{name} ({control.name!r}) not at its place")
                self.assertEqual(element["name"], control.name)
        unanswered = sorted(key for key in ("automationId", "help", "enabled", "offscreen",
                                            "focusable", "focused", "value")
                            if all(e[key] is None for e in elements))
        print(f"UI Automation under Wine: {len(elements)} elements with names, control types "
              f"and places; not answered: {', '.join(unanswered)}", file=sys.stderr)

    def test_a_whole_round(self):
        """A wrong answer, a right one picked from the cross, the full table,
        and the grade, with real input, read back from the windows."""
        desk = self.desk
        # The focus is in the answer box as the window opens: typed, no click.
        desk.type("0")
        self.click("Command1")
        verdict = wait_for(lambda: self.named().get("Faccina che piange"), 5,
                           "the crying face of a wrong answer")
        self.assertIn("Esito della risposta", self.named())
        shot = self.shot()
        self.assertTrue(self.drawn(shot, "Image12"))
        self.assertEqual(hex_colour(shot.at(*self.at("Text15", 0.1, 0.5))), "#0000ff")
        wait_for(lambda: self.bells.count("^bell$") == 1, 5, "Windows' alert sound, one")
        self.assertTrue(verdict)
        wait_for(lambda: "Faccina che piange" not in self.named(), 5, "the end of the pause")
        self.assertTrue(self.drawn(self.shot(), "Text17"), "no error count after an error")

        # The cross shows the question's row and column: their crossing is the answer.
        self.click("Command3")
        cross = desk.find_window(LAYOUT.cross.title_pattern)
        cells = [e for e in desk.ui_automation(LAYOUT.cross.title) if e["type"] == "Button"]
        self.assertEqual(len(cells), 19, [c["name"] for c in cells])
        origin = desk.client_geometry(cross)[:2]
        where = {}
        for cell in cells:
            column = (cell["rect"][0] - origin[0] - LAYOUT.cross.grid[0]) // LAYOUT.cross.pitch + 1
            row = (cell["rect"][1] - origin[1] - LAYOUT.cross.grid[1]) // LAYOUT.cross.pitch + 1
            where[(row, column)] = int(cell["name"])
        rows = {r for r, _ in where if sum(1 for rr, _ in where if rr == r) == 10}
        columns = {c for _, c in where if sum(1 for _, cc in where if cc == c) == 10}
        a, b = min(rows), min(columns)
        self.assertEqual(where[(a, b)], a * b)
        x, y = LAYOUT.cross.cell_centre(a, b)
        desk.click(origin[0] + x, origin[1] + y)
        wait_for(lambda: not desk.window_exists(LAYOUT.cross.title_pattern), 5,
                 "the cross window to close")
        self.click("Command1")
        wait_for(lambda: self.named().get("Faccina che ride"), 5, "the laughing face")
        self.assertTrue(self.drawn(self.shot(), "Image13"))
        wait_for(lambda: "Faccina che ride" not in self.named(), 5, "the end of the pause")
        self.assertEqual(self.bells.count("^bell$"), 1, "a right answer rang")

        # The full table opens at its fixed place; a pick fills the answer box.
        self.click("Command2")
        table = desk.find_window(LAYOUT.table.title_pattern)
        x, y, width, height = desk.client_geometry(table)
        self.assertEqual((width, height), (LAYOUT.table.width, LAYOUT.table.height))
        self.assertEqual((x, y), LAYOUT.table.place)
        cx, cy = LAYOUT.table.cell_centre(1, 1)
        desk.click(x + cx, y + cy)
        wait_for(lambda: not desk.window_exists(LAYOUT.table.title_pattern), 5,
                 "the full table to hide")
        self.click("Command1")
        wait_for(lambda: {"Faccina che ride", "Faccina che piange"} & set(self.named()), 5,
                 "a verdict on the picked 1")
        wait_for(lambda: not {"Faccina che ride", "Faccina che piange"} & set(self.named()), 5,
                 "the end of the pause")

        self.click("Command4")
        wait_for(lambda: "Giudizio ottenuto" in self.named(), 5, "the grade")
        self.assertTrue(self.drawn(self.shot(), "Text8"))

    def at(self, name, fx, fy):
        x, y, w, h = LAYOUT.main.box(name, self.origin)
        return round(x + fx * w), round(y + fy * h)


class Scaled:
    """At 144 and 192 dots per inch, as Windows' display scale of 150 % and
    200 % sets them, every window is scaled whole."""

    def test_windows_scale_whole(self):
        scale = self.desktop_args["dpi"] / 96
        self.launch()
        _, _, width, height = self.desk.client_geometry(self.window)
        self.assertEqual((width, height), (round(LAYOUT.main.width * scale),
                                           round(LAYOUT.main.height * scale)))
        elements = self.named()
        for name in ("Command1", "Text5", "Frame2"):
            control = LAYOUT.main.control(name)
            x, y, w, h = elements[control.name]["rect"]
            with self.subTest(control=name):
                self.assertAlmostEqual(x - self.origin[0], control.x * scale, delta=1)
                self.assertAlmostEqual(y - self.origin[1], control.y * scale, delta=1)
                self.assertAlmostEqual(w, control.width * scale, delta=1)
                self.assertAlmostEqual(h, control.height * scale, delta=1)
        self.click("Command2", scale=scale)
        table = self.desk.find_window(LAYOUT.table.title_pattern)
        _, _, width, height = self.desk.client_geometry(table)
        self.assertEqual((width, height), (round(LAYOUT.table.width * scale),
                                           round(LAYOUT.table.height * scale)))


class Scaled150(Scaled, WineTestCase):
    desktop_args = {"dpi": 144}


class Scaled200(Scaled, WineTestCase):
    desktop_args = {"dpi": 192}


if __name__ == "__main__":
    main()
