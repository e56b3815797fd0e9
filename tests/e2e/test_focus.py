#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the keyboard is, as a child sees it: the focus, measured on
screenshots, on every control that takes it in the three windows, under the
light default and under KDE's Breeze Dark.

Usage: test_focus.py PROGRAM TOOLS_DIR

The focus moves as a child moves it, with Tab. For each control, the
screenshot with the focus on it is set against one with the focus on the
next control. The indicator is the pixels of the control's box that change
by 3:1 or more between the two (WCAG 2.2's focus appearance):
- it covers at least the area of a 2-pixel perimeter of the control,
  4 (width + height) pixels;
- each of its pixels stands out by 3:1 or more from every unchanged pixel
  next to it, inside the control (its fill) and around it (its edge).
And each control of the main window, without the focus, shows where it ends:
its edge stands out by 3:1 from the window on two of its sides at least.
Pixels that change by less, the glyphs' anti-aliased edges, are neither the
indicator nor its surroundings. In the answer box only a band along the edge
counts: its caret blinks in the middle, focused or not.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from colour import contrast, hex_colour  # noqa: E402
from desktop import DesktopTestCase, wait_for  # noqa: E402
from driver import Program  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402
from processes import TimedOut  # noqa: E402
from testmain import arguments, main  # noqa: E402

PROGRAM = TOOLS = LAYOUT = None
CHANGE = 3.0
# The main window's controls in their keyboard order, once "Giudizio" is
# enabled: the answer box, "Ok", the two helps and "Giudizio"; each by its
# name and a word of its description.
MAIN_ORDER = [("Text5", "Risposta", ""), ("Command1", "Ok", "Controlla"),
              ("Command2", "Aiuto", "tabella"), ("Command3", "Aiuto", "riga"),
              ("Command4", "Giudizio", "giudizio")]
CARET_FREE_BAND = 6  # pixels along the answer box's edge


def indicator(focused, unfocused, box, band=None):
    """Measures the focus indicator of the control in box (x, y, w, h) of
    two screenshots: returns (area, required area, the weakest contrast of
    the indicator with an unchanged pixel next to it, where that was)."""
    x, y, w, h = box

    def counted(dx, dy):
        return band is None or min(dx, dy, w - 1 - dx, h - 1 - dy) < band

    changed = {}
    for dy in range(h):
        for dx in range(w):
            a, b = focused.at(x + dx, y + dy), unfocused.at(x + dx, y + dy)
            changed[(dx, dy)] = contrast(a, b) if a != b else 1.0
    marked = {p for p, ratio in changed.items() if ratio >= CHANGE and counted(*p)}
    weakest, where = 21.0, None
    for dx, dy in marked:
        here = focused.at(x + dx, y + dy)
        for nx, ny in ((dx - 1, dy), (dx + 1, dy), (dx, dy - 1), (dx, dy + 1)):
            if (nx, ny) in marked or changed.get((nx, ny), 1.0) != 1.0:
                continue  # the indicator itself, or a glyph's softened edge
            if not (-1 <= nx <= w and -1 <= ny <= h):
                continue
            ratio = contrast(here, focused.at(x + nx, y + ny))
            if ratio < weakest:
                weakest = ratio
                where = (f"{hex_colour(here)} at ({dx}, {dy}) beside "
                         f"{hex_colour(focused.at(x + nx, y + ny))} at ({nx}, {ny})")
    return len(marked), 4 * (w + h), weakest, where


def labelled_cell(window, label):
    """The box of a help window's cell labelled as its description, "3 per 7"."""
    row, column = (int(n) for n in label.split(" per "))
    return window.cell_box(row, column)


def boundary(picture, box):
    """How far each side of a control's box stands out from what is beside
    it, midway along the side: left, top, right, bottom."""
    x, y, w, h = box
    pairs = [((x, y + h // 2), (x - 1, y + h // 2)), ((x + w // 2, y), (x + w // 2, y - 1)),
             ((x + w - 1, y + h // 2), (x + w, y + h // 2)),
             ((x + w // 2, y + h - 1), (x + w // 2, y + h))]
    return [contrast(picture.at(*inside), picture.at(*outside)) for inside, outside in pairs]


class Focus(DesktopTestCase):
    def shoot(self, window, name):
        path = os.path.join(self.desk.tmp.name, name + ".png")
        self.desk.screenshot(path, window)
        return Picture(path)

    def shots_along(self, p, window, steps, box_of):
        """Moves the focus through the steps (each a key and what the focus
        is then) and shoots the window at each; returns the shots. Each shot
        waits until the control the focus left no longer looks as it did
        with the focus, so that the window is drawn anew; where a control
        looks the same either way, it waits in vain and the measure shows it."""
        shots = []
        for i, (keys, arrived, label) in enumerate(steps):
            self.desk.key(*keys)
            p.wait_focus(arrived, 5, f"the focus on {label}")
            name = f"{self.palette}-{window}-{i}"
            if not shots:
                shots.append((label, self.shoot(window, name)))
                continue
            previous_label, previous = shots[-1]
            x, y, w, h = box_of(previous_label)

            def drawn():
                shot = self.shoot(window, name)
                return shot if any(shot.at(x + dx, y + dy) != previous.at(x + dx, y + dy)
                                   for dy in range(h) for dx in range(w)) else None
            try:
                shots.append((label, wait_for(drawn, 3, f"{previous_label} drawn without focus")))
            except TimedOut:
                shots.append((label, self.shoot(window, name)))
        return shots

    def measure(self, shots, box_of, band_of=lambda label: None):
        """Each shot's focused control against the next shot, where the focus
        has gone on (the last against the first)."""
        failures = []
        for i, (label, focused) in enumerate(shots):
            unfocused = shots[(i + 1) % len(shots)][1]
            area, required, weakest, where = indicator(focused, unfocused, box_of(label),
                                                       band_of(label))
            line = (f"{label}: {area} pixels change by {CHANGE:g}:1 or more "
                    f"({area / required:.2f} of {required}), weakest beside them {weakest:.2f}")
            print(f"  {self.palette}, {line}", file=sys.stderr)
            if area < required or weakest < CHANGE:
                failures.append(line + (f" ({where})" if weakest < CHANGE else ""))
        return failures

    def play(self, extra_env):
        self.palette = "dark" if extra_env else "light"
        desk = self.desk
        p = Program.launch(desk, PROGRAM, LAYOUT, extra_env=extra_env)
        self.addCleanup(p.close)
        # One answer enables "Giudizio": every control of the main window
        # that takes the focus is then on screen.
        p.answer_right()
        p.wait_focus(lambda f: f.name == "Risposta", 5, "the focus back in the answer box")
        main_window = p.window()
        desk.run(["xdotool", "windowactivate", "--sync", str(main_window)])

        main_box = LAYOUT.main.box
        names = {}
        steps = []
        for i, (name, caption, word) in enumerate(MAIN_ORDER):
            label = f"{name} ({caption})"
            names[label] = name
            steps.append(([] if i == 0 else ["Tab"],
                          lambda f, c=caption, w=word: f.name == c and w in (f.description or ""),
                          label))
        shots = self.shots_along(p, main_window, steps, lambda label: main_box(names[label]))
        failures = self.measure(shots, lambda label: main_box(names[label]),
                                lambda label: CARET_FREE_BAND if names[label] == "Text5" else None)
        # Tab through every control acted on none: no help charged or opened.
        self.assertEqual([p.text("Aiuti con la tabella"), p.text("Aiuti con la croce")], ["", ""])
        self.assertFalse(desk.window_exists(LAYOUT.table.title_pattern, visible=False))
        # Where each control ends, without the focus: its edge stands out by
        # 3:1 from the window on two sides at least, dark and light alike.
        for i, (label, _) in enumerate(shots):
            sides = boundary(shots[(i + 1) % len(shots)][1], main_box(names[label]))
            print(f"  {self.palette}, {label}: its edge against the window, left, top, right, "
                  f"bottom: {', '.join(f'{r:.2f}' for r in sides)}", file=sys.stderr)
            if sum(r >= CHANGE for r in sides) < 2:
                failures.append(f"{label}: edge hard to tell from the window")

        # The full table: a cell of every band, down the diagonal, 11 Tabs apart.
        p.tab_to(lambda f: "tabella" in (f.description or ""))
        self.desk.key("space")
        table = desk.find_window(LAYOUT.table.title_pattern)

        def cell_box(label):
            return labelled_cell(LAYOUT.table, label)
        steps = [([] if k == 1 else ["Tab"] * 11,
                  lambda f, k=k: f.description == f"{k} per {k}", f"{k} per {k}")
                 for k in range(1, 11)]
        shots = self.shots_along(p, table, steps, cell_box)
        failures += self.measure(shots, cell_box)
        desk.close_window(table)
        wait_for(lambda: not desk.window_exists(LAYOUT.table.title_pattern, visible=False), 5,
                 "the table to close")

        # The cross: two of its cells, the focus going from one to the other.
        desk.run(["xdotool", "windowactivate", "--sync", str(main_window)])
        p.wait_focus(lambda f: p.window_of(f) == LAYOUT.main.name, 5, "the main window")
        p.press("Aiuto", "riga e la colonna")
        cross = desk.find_window(LAYOUT.cross.title_pattern)
        first = p.wait_focus(lambda f: p.window_of(f) == LAYOUT.cross.name, 5,
                             "the focus in the cross").description

        def cross_box(label):
            return labelled_cell(LAYOUT.cross, label)
        steps = [([], lambda f: f.description == first, first),
                 (["Tab"], lambda f: f.description != first, "the next cell")]
        shots = self.shots_along(p, cross, steps, lambda label: cross_box(first))
        second = p.focused().description
        shots[1] = (second, shots[1][1])
        failures += self.measure(shots, cross_box)
        self.assertEqual(failures, [], f"focus hard to see under the {self.palette} palette")

    # Conformance: 4.2.2, 4.2.3, 5.2, 11.1.4.1, 11.1.4.11, 11.2.1.2, 11.2.4.7, 11.3.2.1
    def test_focus_seen_under_the_light_default(self):
        self.play({})

    # Conformance: 4.2.2, 4.2.3, 5.2, 11.1.4.1, 11.1.4.11, 11.2.1.2, 11.2.4.7, 11.3.2.1
    def test_focus_seen_under_a_dark_palette(self):
        self.play(self.desk.breeze_dark())


if __name__ == "__main__":
    PROGRAM, TOOLS = arguments()
    LAYOUT = Layout(TOOLS)
    main()
