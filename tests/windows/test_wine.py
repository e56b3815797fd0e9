#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numerillo for Windows under Wine: its tests, a round, its windows.

    test_wine.py PACKAGE WINDOWS_BUILD LINUX_BUILD [unittest options]

PACKAGE is the unpacked portable package (the folder the zip holds),
WINDOWS_BUILD the cross build with its Qt Test suites and uia-dump.exe,
LINUX_BUILD a Linux build of the same tree, for the layout (layout-dump), the
bell watcher and the Linux program the screenshots are compared with. The
program is run from the package alone, in a fresh Wine prefix (wine.py).
"""

import os
import subprocess
import sys

import wine
from wine import WineTestCase, scaled, wait_for

sys.path.insert(0, os.path.join(wine.HERE, "..", "e2e"))
from colour import hex_colour  # noqa: E402
from picture import Picture  # noqa: E402
from testmain import main  # noqa: E402

wine.setup(*wine.arguments(3))
LAYOUT = wine.LAYOUT
HIDDEN_AT_START = {"Text15", "Image12", "Image13", "Text8"}
# The kind of each control, by its name in the window's design, as UI
# Automation's control types.
UIA_TYPES = {"Text": "Edit", "Command": "Button", "Frame": "Group", "Label": "Text",
             "Image": "Image"}


def qt_tests(desk, *ctest_options):
    """The cross-built Qt Test suites, one at a time on Wine's desktop, on
    Qt's windows platform, finding Qt's libraries through WINEPATH."""
    qt_bin = desk.windows_path(os.path.join(os.environ["NUMERILLO_QT"], "bin"))
    runtime = os.environ["NUMERILLO_MINGW_RUNTIME"].split(":")
    env = dict(desk.env, WINEPATH=";".join(
        [qt_bin] + [desk.windows_path(folder) for folder in runtime]))
    return subprocess.run(["ctest", "--output-on-failure", "--test-dir", wine.WINDOWS_BUILD,
                           *ctest_options], env=env, capture_output=True, text=True)


class QtTestSuites(WineTestCase):
    def test_every_suite_passes_under_wine(self):
        """Every suite, with Wine's own faces installed (fonts-wine), as
        Windows has its own."""
        ran = qt_tests(self.desk)
        print(ran.stdout if ran.returncode else ran.stdout[-3000:], file=sys.stderr)
        self.assertEqual(ran.returncode, 0, "a Qt Test suite failed under Wine")
        self.assertIn("100% tests passed", ran.stdout)
        self.assertNotIn("Not Run", ran.stdout)


class Round(WineTestCase):
    def setUp(self):
        _, self.bells = self.desk.spawn_reading([os.path.join(wine.TOOLS, "bellwatch")],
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
        self.assertEqual(window["rect"], [*self.origin, LAYOUT.main.width, LAYOUT.main.height])
        by_place = {}
        for element in elements[1:]:
            x, y, w, h = element["rect"]
            by_place[(x - self.origin[0], y - self.origin[1], w, h)] = element
        for name, control in LAYOUT.main.controls.items():
            if name in HIDDEN_AT_START:
                continue
            with self.subTest(control=name):
                element = by_place.get((control.x, control.y, control.width, control.height))
                self.assertIsNotNone(element, f"{name} ({control.name!r}) not at its place")
                self.assertEqual(element["name"], control.name)
                self.assertEqual(element["type"], UIA_TYPES[name.rstrip("0123456789")])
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
        shot, shown = self.verdict("Image12")
        self.assertEqual(hex_colour(shot.at(*self.at("Text15", 0.1, 0.5))), "#0000ff")
        self.assertFalse(self.drawn(shot, "Image13"))
        self.assertEqual(self.bells.count("^bell$"), 1, "Windows' alert sound, once")
        self.assertTrue(self.drawn(self.shot(), "Text17"), "no error count after an error")

        # The cross shows the question's row and column: their crossing is the answer.
        self.click("Command3")
        cross = desk.find_window(LAYOUT.cross.title_pattern)
        cells = [e for e in desk.ui_automation(LAYOUT.cross.title) if e["type"] == "DataItem"]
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
        shot, _ = self.verdict("Image13")
        self.assertFalse(self.drawn(shot, "Image12"))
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
        wait_for(lambda: (lambda shot: self.drawn(shot, "Image12") or self.drawn(shot, "Image13"))(
            self.shot()), 5, "a verdict on the 1 picked")
        wait_for(lambda: not self.drawn(self.shot(), "Text15"), 5, "the end of the pause")

        self.click("Command4")
        wait_for(lambda: self.drawn(self.shot(), "Text8"), 5, "the grade")
        shown = {e["name"] for e in desk.ui_automation("Numerillo") if e["rect"][2]}
        self.assertIn("Giudizio ottenuto", shown)
        self.assertTrue(self.drawn(self.shot(), "Text8"))


def most_common(pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)


class LikeLinux(WineTestCase):
    """The three windows under Wine beside the same windows of the Linux
    build, on the same kind of desktop: each control's fill (the colour most
    of its pixels have) the same, and how many pixels differ at all, which
    is the text as each system draws it. SHOTS, where set, is a folder for
    the screenshots."""

    def linux(self):
        proc = self.desk.spawn([os.path.join(wine.LINUX_BUILD, "app", "numerillo")],
                               env=dict(self.desk.env, QT_QPA_PLATFORM="xcb"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(proc.kill)
        return proc

    def grab(self, window, name):
        x, y, w, h = self.desk.client_geometry(window)
        path = os.path.join(os.environ.get("SHOTS") or self.desk.tmp.name, name + ".png")
        self.desk.run(["import", "-silent", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                       "+repage", path])
        return Picture(path)

    def compare(self, wine, linux, window, masked=()):
        self.assertEqual((wine.width, wine.height), (linux.width, linux.height))
        for name, control in window.controls.items():
            # Hidden, or in the desktop's own colours, which differ by design.
            if control.fill is None or name in HIDDEN_AT_START:
                continue
            box = (control.x, control.y, control.width, control.height)
            with self.subTest(control=name):
                self.assertEqual(hex_colour(most_common(wine.region(*box))),
                                 hex_colour(most_common(linux.region(*box))))
        skip = set()
        for name in masked:
            c = window.control(name)
            skip |= {(x, y) for x in range(c.x, c.x + c.width) for y in range(c.y, c.y + c.height)}
        # The window's background is the desktop's dialog colour (#f5f5f5
        # under Wine, #efefef with Qt's Fusion on Linux): pixels of it on both
        # are alike.
        backgrounds = {wine.at(0, 0), linux.at(0, 0)}
        differing = sum(1 for y in range(wine.height) for x in range(wine.width)
                        if (x, y) not in skip
                        and not {wine.at(x, y), linux.at(x, y)} <= backgrounds
                        and max(abs(a - b) for a, b in zip(wine.at(x, y), linux.at(x, y))) > 48)
        return differing / (wine.width * wine.height - len(skip))

    def test_three_windows_as_on_linux(self):
        self.launch()
        wine_main = self.grab(self.window, "wine-main")
        self.click("Command2")
        table = self.desk.find_window(LAYOUT.table.title_pattern)
        wine_table = self.grab(table, "wine-table")
        self.click("Command3")
        wine_cross = self.grab(self.desk.find_window(LAYOUT.cross.title_pattern), "wine-cross")
        self.close()

        self.linux()
        window = self.desk.find_window("Numerillo")
        linux_main = self.grab(window, "linux-main")
        x, y = self.desk.client_geometry(window)[:2]
        cx, cy = LAYOUT.main.centre("Command2")
        self.desk.click(x + cx, y + cy)
        table = self.desk.find_window(LAYOUT.table.title_pattern)
        linux_table = self.grab(table, "linux-table")
        cx, cy = LAYOUT.main.centre("Command3")
        self.desk.click(x + cx, y + cy)
        linux_cross = self.grab(self.desk.find_window(LAYOUT.cross.title_pattern), "linux-cross")
        # Each cross shows its own question, the row and the column only.
        self.assertEqual((wine_cross.width, wine_cross.height),
                         (linux_cross.width, linux_cross.height))
        for shot in (wine_cross, linux_cross):
            self.assert_a_cross(shot)

        # The question's factors are drawn at random: left out.
        main = self.compare(wine_main, linux_main, LAYOUT.main, masked=("Text1", "Text2"))
        cells = self.table_fills(wine_table, linux_table)
        table_difference = self.compare(wine_table, linux_table, LAYOUT.table)
        print(f"pixels that differ from the Linux build's: main window {main:.1%}, full table "
              f"{table_difference:.1%} (the text); fills alike: every control, {cells} cells",
              file=sys.stderr)
        # Measured with Liberation Sans, Arial's metric twin, standing in
        # for Windows' Arial under Wine, and for MS Sans Serif, whose
        # scalable form Wine lacks: 1.0 % and 7.0 %, all of it in the text,
        # as DirectWrite and FreeType each draw it. Wine's own bitmap MS Sans
        # Serif (fonts-wine), which the program drew before, larger and never
        # bold, gave 2.1 % and 7.8 %.
        self.assertLess(main, 0.015)
        self.assertLess(table_difference, 0.075)

    def assert_a_cross(self, shot):
        background = shot.at(0, 0)
        fills = {}
        for row in range(1, 11):
            for column in range(1, 11):
                x, y, w, h = LAYOUT.cross.cell_box(row, column)
                fill = most_common(shot.region(x + 2, y + 2, w - 4, h - 4))
                if fill != background:
                    fills[(row, column)] = hex_colour(fill)
        rows = [r for r in range(1, 11) if all((r, c) in fills for c in range(1, 11))]
        columns = [c for c in range(1, 11) if all((r, c) in fills for r in range(1, 11))]
        self.assertEqual((len(rows), len(columns), len(fills)), (1, 1, 19), sorted(fills))
        # The focused cell shows the focus by its fill: the cell with the
        # highest number, the bottom of the column, or (10, 10) where the
        # first factor is 10 and row 10 is the row shown.
        focused = (10, 10) if rows[0] == 10 else (10, columns[0])
        for (row, column), fill in fills.items():
            if (row, column) != focused:
                self.assertEqual(fill, LAYOUT.band_of(row, column), (row, column))

    def table_fills(self, wine, linux):
        """Every cell in its band's colour on both, but the first, which has
        the focus and shows it by its fill."""
        for row in range(1, 11):
            for column in range(1, 11):
                x, y, w, h = LAYOUT.table.cell_box(row, column)
                # The inside of the cell, where its neighbours do not overlap it.
                box = (x + 2, y + 2, w - 4, h - 4)
                fills = [hex_colour(most_common(shot.region(*box))) for shot in (wine, linux)]
                self.assertEqual(fills[0], fills[1], (row, column))
                if (row, column) != (1, 1):
                    self.assertEqual(fills[0], LAYOUT.band_of(row, column), (row, column))
        return 100


class Scaled:
    """At 144 and 192 dots per inch, as Windows' display scale of 150 % and
    200 % sets them, every window is scaled whole, and every caption fits
    its control on one line."""

    def test_captions_fit(self):
        ran = qt_tests(self.desk, "-R", "^tst_textfit$")
        print(ran.stdout[-1500:], file=sys.stderr)
        self.assertEqual(ran.returncode, 0, "a caption does not fit")
        self.assertIn("100% tests passed", ran.stdout)

    def test_windows_scale_whole(self):
        scale = self.desktop_args["dpi"] / 96
        self.launch()
        _, _, width, height = self.desk.client_geometry(self.window)
        self.assertEqual((width, height), (scaled(LAYOUT.main.width, scale),
                                           scaled(LAYOUT.main.height, scale)))
        elements = self.named()
        for name in ("Command1", "Text5", "Frame2"):
            control = LAYOUT.main.control(name)
            x, y, w, h = elements[control.name]["place"]
            with self.subTest(control=name):
                self.assertAlmostEqual(x, control.x * scale, delta=1)
                self.assertAlmostEqual(y, control.y * scale, delta=1)
                self.assertAlmostEqual(w, control.width * scale, delta=1)
                self.assertAlmostEqual(h, control.height * scale, delta=1)
        self.click("Command2", scale=scale)
        table = self.desk.find_window(LAYOUT.table.title_pattern)
        _, _, width, height = self.desk.client_geometry(table)
        self.assertEqual((width, height), (scaled(LAYOUT.table.width, scale),
                                           scaled(LAYOUT.table.height, scale)))


class Scaled150(Scaled, WineTestCase):
    desktop_args = {"dpi": 144}


class Scaled200(Scaled, WineTestCase):
    desktop_args = {"dpi": 192}


if __name__ == "__main__":
    main()
