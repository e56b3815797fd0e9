#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numerillo under a dark desktop palette and under the light default.

Usage: test_palette.py PROGRAM TOOLS_DIR [--write-reference[=all]]

Both: on a screenshot after a round, the question's disabled digits and signs
reach 3:1 on their fills (WCAG AA for large text: they are 24-point) and the
disabled help counters 4.5:1. Dark: Qt's own KDE theme reads KDE's Breeze Dark
colours from kdeglobals, as on a Plasma desktop that uses them; every enabled
text of the main window and every cell of the full table must reach 4.5:1
(WCAG AA). Light: the default palette's pixels stay exactly those of the
reference screenshots. --write-reference writes into them only the boxes of
the disabled texts, so that nothing else of them can change;
--write-reference=all takes them anew, for a release that has none.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from colour import contrast, fill_and_text, hex_colour  # noqa: E402
from desktop import DesktopTestCase, wait_for  # noqa: E402
from driver import Program  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402
from release import release  # noqa: E402
from testmain import arguments, main  # noqa: E402

PROGRAM = TOOLS = LAYOUT = None
WRITE_REFERENCE = None  # "disabled" or "all"
HERE = os.path.dirname(os.path.abspath(__file__))

# Enabled texts of the main window, each on its fill (or on the window).
ENABLED_TEXTS = ["Command1", "Command2", "Command3", "Command4", "Text16", "Text17", "Text18",
                 "Text19", "Label1", "Label2", "Label3", "Label6", "Label7", "Label5"]
# Disabled texts, with the contrast each must reach: the question's 24-point
# digits and signs 3:1, the 8-point counters 4.5:1.
DISABLED_TEXTS = {"Text1": 3.0, "Text3": 3.0, "Text2": 3.0, "Text4": 3.0,
                  "Text6": 4.5, "Text7": 4.5}
# Boxes whose content changes from run to run: the question and the answer
# box with its blinking caret.
RANDOM = ["Text1", "Text2", "Text5"]



def box(origin, name):
    return LAYOUT.main.box(name, origin)


class Palette(DesktopTestCase):
    def play(self, extra_env):
        """A round that leaves every text of the main window on screen, the
        help counters written, with the full table open; returns the
        screenshot and the main window's client origin."""
        desk = self.desk
        p = Program.launch(desk, PROGRAM, LAYOUT, extra_env=extra_env)
        self.addCleanup(p.close)
        p.answer_right()
        p.set_answer("0")
        p.press("Ok")
        wait_for(lambda: p.text("Errate") == "1", 5, "the wrong answer")
        p.wait_ready()
        p.press("Aiuto", "riga e la colonna")
        desk.find_window(LAYOUT.cross.title_pattern)
        a, b = p.factors()
        p.press(str(a * b), f"{a} per {b}")  # closes the cross window
        wait_for(lambda: not desk.window_exists(LAYOUT.cross.title_pattern, visible=False), 5,
                 "the cross window to go")
        p.press("Aiuto", "tabella intera")
        table = desk.find_window(LAYOUT.table.title_pattern)
        p.set_answer("")
        # An empty "Ok" finishes at once and enables help 1 and "Giudizio"
        # again; clicked, as AT-SPI loses the button once a window has gone.
        p.click("Command1")
        wait_for(lambda: p.enabled("Giudizio"), 5, "Giudizio enabled")
        self.assertEqual([p.text(n) for n in ("Risposte esatte", "Errate", "Percentuale esatte",
                                              "Percentuale errate", "Aiuti con la tabella",
                                              "Aiuti con la croce")],
                         ["1", "1.75", "50", "50", "1", "1"])
        # The window manager centres the main window over part of the table:
        # move it aside so that both are seen whole.
        desk.run(["xdotool", "windowmove", "--sync", str(p.window()), "720", "110"])
        origin = wait_for(lambda: p.origin()[0] >= 720 and p.origin(), 5, "the move")
        shot = os.path.join(desk.tmp.name, "shot.png")
        tx, ty = LAYOUT.table.place
        cx, cy, _, _ = LAYOUT.table.cell_box(1, 1)
        ok = LAYOUT.main.control("Command1")
        # Shot once both windows are drawn where they now are: the first
        # cell's fill and Ok's, inside their edges.
        wait_for(lambda: desk.pixel(tx + cx + 4, ty + cy + 4) == LAYOUT.band_of(1, 1)
                 and desk.pixel(origin[0] + ok.x + 4, origin[1] + ok.y + 4) == ok.fill,
                 5, "both windows drawn")
        desk.screenshot(shot)
        self.assertEqual(desk.client_geometry(table)[:2], LAYOUT.table.place)
        return Picture(shot), origin, shot

    def measure(self, picture, origin, names):
        """Text on fill, and their contrast, for each named control."""
        measured = {}
        for name in names:
            x, y, w, h = box(origin, name)
            fill_of_design = LAYOUT.main.control(name).fill
            inset = 5 if fill_of_design else 0  # inside the edge and the focus rectangle
            fill, text = fill_and_text(picture.region(x + inset, y + inset, w - 2 * inset,
                                                      h - 2 * inset))
            if fill_of_design:
                self.assertEqual(hex_colour(fill), fill_of_design, name)
            measured[name] = (text, fill, contrast(fill, text))
        return measured

    def check_disabled_texts(self, picture, origin, palette):
        measured = self.measure(picture, origin, DISABLED_TEXTS)
        print(f"{palette}, disabled texts measured on the screenshot:", file=sys.stderr)
        failures = []
        for name, (text, fill, ratio) in measured.items():
            line = f"{name}: {hex_colour(text)} on {hex_colour(fill)}, {ratio:.2f}"
            print("  " + line, file=sys.stderr)
            if ratio < DISABLED_TEXTS[name]:
                failures.append(f"{line}, below {DISABLED_TEXTS[name]}:1")
        self.assertEqual(failures, [], f"disabled texts unreadable under {palette}")

    # Conformance: 4.2.2, 11.1.4.3, 11.5.2.12, 11.6.2
    def test_dark_palette_keeps_every_text_readable(self):
        picture, origin, _ = self.play(self.desk.breeze_dark())
        # The desktop's palette did arrive: Breeze Dark's window colour (42, 46, 50).
        self.assertEqual(hex_colour(picture.at(origin[0] + 3, origin[1] + 3)), "#2a2e32")

        failures = []
        print("Breeze Dark, measured on the screenshot:", file=sys.stderr)
        for name, (text, fill, ratio) in self.measure(picture, origin, ENABLED_TEXTS).items():
            line = f"{name}: {hex_colour(text)} on {hex_colour(fill)}, {ratio:.2f}"
            print("  " + line, file=sys.stderr)
            if ratio < 4.5:
                failures.append(line)
        tx, ty = LAYOUT.table.place
        for r in range(1, 11):
            for c in range(1, 11):
                x, y, w, h = LAYOUT.table.cell_box(r, c)
                fill, text = fill_and_text(picture.region(tx + x + 5, ty + y + 5,
                                                          w - 10, h - 10))
                self.assertEqual(hex_colour(fill), LAYOUT.band_of(r, c), f"cell {r} x {c}")
                ratio = contrast(fill, text)
                if ratio < 4.5:
                    failures.append(f"cell {r} x {c}: {hex_colour(text)} on "
                                    f"{hex_colour(fill)}, {ratio:.2f}")
        self.assertEqual(failures, [], "texts below 4.5:1 under Breeze Dark")
        self.check_disabled_texts(picture, origin, "Breeze Dark")

    def test_light_palette_pixels_unchanged(self):
        picture, origin, shot = self.play({})
        self.check_disabled_texts(picture, origin, "the light default")
        reference_dir = os.path.join(HERE, "palettes", "light-" + release())
        main = (origin[0], origin[1], LAYOUT.main.width, LAYOUT.main.height)
        tx, ty = LAYOUT.table.place
        regions = {"main": main, "table": (tx, ty, LAYOUT.table.width, LAYOUT.table.height)}
        if WRITE_REFERENCE:
            self.write_reference(shot, reference_dir, regions)
            return
        if not os.path.isdir(reference_dir):
            self.skipTest(f"no reference screenshots for {release()}")
        masks = [box((0, 0), name) for name in RANDOM]
        for name, (x, y, w, h) in regions.items():
            reference = Picture(os.path.join(reference_dir, name + ".png"))
            self.assertEqual((reference.width, reference.height), (w, h), name)
            differing = [(dx, dy) for dy in range(h) for dx in range(w)
                         if not (name == "main" and any(mx <= dx < mx + mw and my <= dy < my + mh
                                                        for mx, my, mw, mh in masks))
                         and picture.at(x + dx, y + dy) != reference.at(dx, dy)]
            self.assertEqual(differing[:10], [], f"{len(differing)} pixels of {name} changed")

    def write_reference(self, shot, reference_dir, regions):
        os.makedirs(reference_dir, exist_ok=True)
        for name, (x, y, w, h) in regions.items():
            path = os.path.join(reference_dir, name + ".png")
            if WRITE_REFERENCE == "all" or not os.path.exists(path):
                subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                               check=True)
            elif name == "main":
                # Only the disabled texts' boxes, from the new screenshot.
                argv = ["convert", path]
                for control in DISABLED_TEXTS:
                    bx, by, bw, bh = box((0, 0), control)
                    argv += ["(", shot, "-crop", f"{bw}x{bh}+{x + bx}+{y + by}", "+repage", ")",
                             "-geometry", f"+{bx}+{by}", "-composite"]
                subprocess.run(argv + [path], check=True)


if __name__ == "__main__":
    for arg in list(sys.argv):
        if arg.startswith("--write-reference"):
            sys.argv.remove(arg)
            WRITE_REFERENCE = "all" if arg.endswith("=all") else "disabled"
    PROGRAM, TOOLS = arguments()
    LAYOUT = Layout(TOOLS)
    main()
