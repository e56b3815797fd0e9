#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of the real Numerillo binary.

Usage: test_e2e.py PROGRAM TOOLS_DIR

Runs the program under a private Xvfb with the openbox window manager, a
private D-Bus session and the AT-SPI registry; drives it with real X input
(xdotool) at the centres of the controls, as the program's own layout places
them; reads what it shows through AT-SPI and through pixels of screenshots;
hears its beep through XKB bell events.
"""

import json
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import LOADED, Desktop, DesktopTestCase, wait_for  # noqa: E402
from driver import Program, walk  # noqa: E402
import bus_places  # noqa: E402
from layout import Layout  # noqa: E402
from testmain import arguments, main  # noqa: E402

PROGRAM = TOOLS = LAYOUT = None
HERE = os.path.dirname(os.path.abspath(__file__))

# What a screen reader hears of the verdict box when a verdict is shown.
VERDICT_EVENTS = r"^object:(text-changed|state-changed:showing).*\tEsito della risposta$"
GRADE_EVENTS = r"^object:(text-changed|state-changed:showing).*\tGiudizio ottenuto$"


class EndToEnd(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        _, cls.bells = cls.desk.spawn_reading([os.path.join(TOOLS, "bellwatch")], ready="ready")
        _, cls.events = cls.desk.spawn_reading(
            ["/usr/bin/python3", os.path.join(HERE, "atspi_events.py")], ready="ready")

    def setUp(self):
        self.p = Program.launch(self.desk, PROGRAM, LAYOUT, self.events)
        self.table, self.cross = LAYOUT.table, LAYOUT.cross

    def tearDown(self):
        self.p.close()
        wait_for(lambda: not self.desk.window_exists(LAYOUT.main.title_pattern, visible=False),
                 5, "the window to go")

    def cell_centre(self, window_id, window, row, column):
        x, y, _, _ = self.desk.client_geometry(window_id)
        cx, cy = window.cell_centre(row, column)
        return x + cx, y + cy

    # Conformance: 11.5.2.15
    def test_correct_round(self):
        p = self.p
        a, b = p.factors()
        background = p.background()
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), background)  # hidden face
        bells = self.bells.count("bell")
        announced = self.events.count(VERDICT_EVENTS)

        p.type_answer(str(a * b))
        clicked = time.monotonic()
        p.click("Command1")
        wait_for(lambda: p.showing("Esito della risposta"), 2, "the verdict")
        self.assertEqual(p.text("Esito della risposta"), "ESATTO!!")
        self.assertEqual(p.text("Risposte esatte"), "1")
        self.assertEqual(p.pixel_in("Text15", 0.05, 0.5), LAYOUT.main.control("Text15").fill)
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), "#ffd8d0")  # laughing face
        self.assertFalse(p.showing("Faccina che piange"))
        self.assertFalse(p.enabled("Ok"))
        self.assertEqual(p.text("Percentuale esatte"), "")
        wait_for(lambda: self.events.count(VERDICT_EVENTS) > announced, 2,
                 "the verdict announced on the accessibility bus")
        # The pause, measured on every run: the verdict cannot go before
        # 1.5 s after the click, which was sent before the program got it;
        # a busy machine may see it go later, but not seconds later.
        wait_for(lambda: not p.showing("Esito della risposta"), 10, "the verdict to go")
        shown_for = time.monotonic() - clicked
        self.assertGreaterEqual(shown_for, 1.5, "the verdict went before 1.5 s")
        self.assertLess(shown_for, 4.5, "the verdict stayed seconds past its 1.5 s")

        p.wait_ready()
        self.assertEqual(p.text("Risposta"), "")
        self.assertEqual(p.text("Percentuale esatte"), "100")
        self.assertEqual(p.text("Percentuale errate"), "0")
        self.assertEqual(p.text("Errate"), "")
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), background)
        self.assertEqual(self.bells.count("bell"), bells, "a correct answer beeped")
        self.assertEqual(p.focused_name(), "Risposta")

    def test_wrong_round(self):
        p = self.p
        a, b = p.factors()
        background = p.background()
        bells = self.bells.count("bell")
        p.type_answer(str(a * b + 1))
        p.click("Command1")
        wait_for(lambda: p.showing("Esito della risposta"), 2, "the verdict")
        self.assertEqual(p.text("Esito della risposta"), "ERRATO!!")
        self.assertEqual(p.text("Errate"), "1")
        wait_for(lambda: self.bells.count("bell") == bells + 1, 2, "the beep")
        self.assertEqual(p.pixel_in("Image12", 0.5, 0.54), "#ffb8c0")  # crying face
        # The eyes are rings: their insides show the window behind.
        self.assertEqual(p.pixel_in("Image12", 52 / 152, 72 / 176), background)
        self.assertFalse(p.showing("Faccina che ride"))

        p.wait_ready()
        self.assertEqual(p.factors(), (a, b))
        self.assertEqual(p.text("Risposta"), str(a * b + 1))
        self.assertEqual(p.focused_name(), "Risposta")
        self.assertEqual(p.text("Risposte esatte"), "")
        self.assertEqual(p.text("Percentuale esatte"), "0")
        self.assertEqual(p.text("Percentuale errate"), "100")
        self.assertEqual(self.bells.count("bell"), bells + 1, "one beep, once")

    # Conformance: 11.5.2.15
    def test_grade(self):
        p = self.p
        self.assertFalse(p.enabled("Giudizio"))
        announced = self.events.count(GRADE_EVENTS)
        p.click("Command1")  # with no answer: nothing is checked, the grade is enabled
        wait_for(lambda: p.enabled("Giudizio"), 2, "Giudizio enabled")
        p.click("Command4")
        wait_for(lambda: p.showing("Giudizio ottenuto"), 2, "the grade")
        self.assertEqual(p.text("Giudizio ottenuto"), "NON SUFFICIENTE")
        self.assertFalse(p.enabled("Giudizio"))
        wait_for(lambda: self.events.count(GRADE_EVENTS) > announced, 2,
                 "the grade announced on the accessibility bus")

        a, b = p.factors()
        p.type_answer(str(a * b))
        p.click("Command1")
        p.wait_ready()
        p.click("Command4")
        wait_for(lambda: p.text("Giudizio ottenuto") == "OTTIMO", 2, "the new grade")

    def test_full_table_help(self):
        p, table = self.p, self.table
        a, b = p.factors()
        p.click("Command2")
        window = self.desk.find_window(table.title_pattern)
        wait_for(lambda: self.desk.client_geometry(window)[:2] == table.place, 3,
                 f"the table at its fixed place, {table.place}")
        self.assertEqual(self.desk.client_geometry(window)[2:], (table.width, table.height))
        # The same icon as the main window's.
        icon = lambda window: self.desk.run(["xprop", "-id", str(window), "_NET_WM_ICON"])
        self.assertIn(b"Icon (", icon(window))
        self.assertEqual(icon(window).split(b"=", 1)[1], icon(p.window()).split(b"=", 1)[1])
        self.assertEqual(p.text("Aiuti con la tabella"), "1")
        self.assertIn(p.text("Errate"), ("0.25", "0,25"))
        self.assertFalse(p.enabled("Aiuto", 0))

        # Moved by the pupil, it comes back where it was after a cell click.
        self.desk.run(["xdotool", "windowmove", "--sync", str(window), "600", "400"])
        moved = wait_for(lambda: self.desk.client_geometry(window)[:2] != table.place and
                         self.desk.client_geometry(window)[:2], 3, "the move")
        self.desk.click(*self.cell_centre(window, table, a, b))
        wait_for(lambda: p.text("Risposta") == str(a * b), 3, "the product in the answer box")
        wait_for(lambda: not self.desk.window_exists(table.title_pattern), 3,
                 "the table to hide")

        p.click("Command1")
        p.wait_ready()
        self.assertEqual(p.text("Risposte esatte"), "1")
        self.assertEqual(p.text("Percentuale esatte"), "80")
        p.click("Command2")
        window = self.desk.find_window(table.title_pattern)
        self.assertEqual(self.desk.client_geometry(window)[:2], moved)

        # The close box discards it; the next opening is at the fixed place.
        self.desk.close_window(window)
        wait_for(lambda: not self.desk.window_exists(table.title_pattern, visible=False), 3,
                 "the table to close")
        p.click("Command1")  # enables help 1 again
        wait_for(lambda: p.enabled("Aiuto", 0), 3, "help 1 enabled again")
        p.click("Command2")
        window = self.desk.find_window(table.title_pattern)
        wait_for(lambda: self.desk.client_geometry(window)[:2] == table.place, 3,
                 "the new table at the fixed place")

    def test_cross_help(self):
        p, cross = self.p, self.cross
        a, b = p.factors()
        p.click("Command3")
        window = self.desk.find_window(cross.title_pattern)
        self.assertEqual(self.desk.client_geometry(window)[2:], (cross.width, cross.height))
        self.assertIn(p.text("Errate"), ("0.5", "0,5"))
        self.assertEqual(p.text("Aiuti con la croce"), "1")

        expected_focus = "100" if a == 10 else str(10 * b)
        focus = p.wait_focus(lambda f: p.window_of(f) == cross.name, 3,
                             "the focus in the cross window")
        self.assertEqual(focus.name, expected_focus)
        frame = p.find(cross.name)
        visible = sorted(int(c.name) for c in walk(frame)
                         if c.getRole() == self.pyatspi.ROLE_TABLE_CELL
                         and c.getState().contains(self.pyatspi.STATE_SHOWING))
        self.assertEqual(visible, sorted([a * k for k in range(1, 11)] +
                                         [b * k for k in range(1, 11) if k != a]))
        # The crossing, seen on screen: a cell of its band colour, or, with
        # the focus on it, of its caption's.
        cx, cy = self.cell_centre(window, cross, a, b)
        crossing_focused = focus.name == str(a * b) and a == 10 and b == 10
        self.assertEqual(self.desk.pixel(cx - 8, cy - 8),
                         "#000000" if crossing_focused else LAYOUT.band_of(a, b))

        self.desk.click(cx, cy)
        wait_for(lambda: p.text("Risposta") == str(a * b), 3, "the product in the answer box")
        wait_for(lambda: not self.desk.window_exists(cross.title_pattern, visible=False), 3,
                 "the cross window to close")

    # Conformance: 11.1.3.1.1, 11.5.2.6, 11.5.2.12
    def test_grids_are_tables_on_the_bus(self):
        """Each help window's grid is, for a screen reader, a table of ten
        rows and ten columns headed by the factors: each place holds the cell
        of its product, which says where it stands and can be pressed."""
        p, at = self.p, self.pyatspi
        a, b = p.factors()
        p.click("Command2")
        self.desk.find_window(self.table.title_pattern)
        full = self.grid_on_the_bus(self.table.name)
        self.assertEqual([c.name for c in (full.getAccessibleAt(r, c) for r, c in
                                           ((0, 0), (5, 4), (4, 5), (9, 9)))],
                         ["1", "30", "30", "100"])
        self.desk.close_window(self.desk.find_window(self.table.title_pattern))
        p.click("Command1")
        p.wait_ready()

        p.click("Command3")
        self.desk.find_window(self.cross.title_pattern)
        cross = self.grid_on_the_bus(self.cross.name)
        # The hidden places are there, not shown; the crossing is the product.
        crossing = cross.getAccessibleAt(a - 1, b - 1)
        self.assertEqual(crossing.name, str(a * b))
        shown = lambda r, c: cross.getAccessibleAt(r, c).getState().contains(at.STATE_SHOWING)
        self.assertEqual({(r + 1, c + 1) for r in range(10) for c in range(10) if shown(r, c)},
                         {(r, c) for r in range(1, 11) for c in range(1, 11) if r == a or c == b})
        action = crossing.queryAction()
        press = [action.getName(i) for i in range(action.nActions)].index("Press")
        action.doAction(press)
        wait_for(lambda: p.text("Risposta") == str(a * b), 3, "the pressed cell's product")

    def grid_on_the_bus(self, window):
        """The window's grid, checked as a table cell by cell: each cell where
        it stands, the way back from its index, and its factors as headers."""
        at = self.pyatspi
        grid = self.p.find("Tabella dei prodotti", window=window)
        self.assertEqual(grid.getRole(), at.ROLE_TABLE)
        table = grid.queryTable()
        self.assertEqual((table.nRows, table.nColumns), (10, 10))
        for r in range(10):
            with self.subTest(window=window, row=r + 1):
                self.assertEqual(table.getRowHeader(r).name, str(r + 1))
                self.assertEqual(table.getColumnHeader(r).name, str(r + 1))
                self.assertEqual(table.getRowHeader(r).getRole(), at.ROLE_TABLE_ROW_HEADER)
                self.assertEqual(table.getColumnHeader(r).getRole(), at.ROLE_TABLE_COLUMN_HEADER)
                for c in range(10):
                    cell = table.getAccessibleAt(r, c)
                    if cell.getState().contains(at.STATE_SHOWING):
                        self.assertEqual(cell.getRole(), at.ROLE_TABLE_CELL)
                        self.assertEqual(cell.description, f"{r + 1} per {c + 1}")
                    else:  # a place the cross leaves empty: no cell, nothing to read
                        self.assertEqual(cell.getRole(), at.ROLE_FILLER)
                        self.assertEqual((cell.name, cell.description), ("", ""))
                        self.assertEqual(cell.queryAction().nActions, 0)
                    index = table.getIndexAt(r, c)
                    self.assertEqual((table.getRowAtIndex(index), table.getColumnAtIndex(index)),
                                     (r, c))
        return table

    # Conformance: 4.2.7, 5.9, 11.2.1.1.1
    def test_keyboard_only_round(self):
        p = self.p
        # The window opens with the focus in the answer box, once the window
        # manager has made it active.
        p.wait_focus(lambda f: f.name == "Risposta", 5, "the focus in the answer box")
        a, b = p.factors()
        verdicts = self.events.count(VERDICT_EVENTS)
        self.desk.type(str(a * b))
        self.desk.key("Return")  # Enter does not press "Ok"
        # The Tab after it is handled after it: had Enter pressed "Ok", the
        # verdict would be there by the time the focus reaches "Ok".
        p.tab_to(lambda f: f.name == "Ok")
        self.assertFalse(p.showing("Esito della risposta"))
        self.assertEqual(self.events.count(VERDICT_EVENTS), verdicts)
        self.desk.key("space")
        wait_for(lambda: p.text("Esito della risposta") == "ESATTO!!", 2, "the verdict")
        p.wait_ready()
        self.assertEqual(p.focused_name(), "Risposta")

        # Help 1 by keyboard: Tab to it, Space, Tab to the product, Space.
        a, b = p.factors()
        p.tab_to(lambda f: f.name == "Aiuto" and "tabella" in f.description)
        self.desk.key("space")
        self.desk.find_window(self.table.title_pattern)
        p.wait_focus(lambda f: f.name == "1", 3, "the focus on the first cell")
        p.tab_to(lambda f: f.description == f"{a} per {b}", limit=110)
        self.desk.key("space")
        wait_for(lambda: p.text("Risposta") == str(a * b), 3, "the picked product")
        wait_for(lambda: not self.desk.window_exists(self.table.title_pattern), 3,
                 "the table to hide")
        p.tab_to(lambda f: f.name == "Ok")
        self.desk.key("space")
        wait_for(lambda: p.text("Risposte esatte") == "2", 3, "the second right answer")
        p.wait_ready()

        # Help 2 by keyboard.
        a, b = p.factors()
        p.tab_to(lambda f: f.name == "Aiuto" and "riga" in f.description)
        self.desk.key("space")
        self.desk.find_window(self.cross.title_pattern)
        p.tab_to(lambda f: f.description == f"{a} per {b}", limit=25)
        self.desk.key("space")
        wait_for(lambda: p.text("Risposta") == str(a * b), 3, "the picked product")
        p.tab_to(lambda f: f.name == "Ok")
        self.desk.key("space")
        wait_for(lambda: p.text("Risposte esatte") == "3", 3, "the third right answer")
        p.wait_ready()
        self.assertEqual(p.text("Aiuti con la tabella"), "1")
        self.assertEqual(p.text("Aiuti con la croce"), "1")

    # Conformance: 11.4.1.2.1, 11.5.2.10, 11.5.2.13, 11.5.2.14, 11.5.2.16, 11.5.2.17
    def test_answer_box_edited_through_the_bus(self):
        """What a screen reader or an on-screen keyboard does to the answer
        box through AT-SPI lands where it says: text inserted inside the
        answer leaves the caret right after it, and a selection covers
        exactly its range."""
        p = self.p
        box = p.find("Risposta")
        p.set_answer("12")
        box.queryEditableText().insertText(1, "5", 1)
        wait_for(lambda: p.text("Risposta") == "152", 2, "the inserted digit")
        text = box.queryText()
        self.assertEqual(text.caretOffset, 2)

        p.set_answer("1234")
        wait_for(lambda: p.text("Risposta") == "1234", 2, "the new answer")
        self.assertTrue(text.setSelection(0, 1, 3) or text.addSelection(1, 3))
        wait_for(lambda: text.getNSelections() == 1, 2, "the selection")
        self.assertEqual(text.getSelection(0), (1, 3))
        self.assertEqual(text.getText(*text.getSelection(0)), "23")

    # Conformance: 11.1.3.1.1, 11.2.5.3.1, 11.5.2.8
    def test_labels_tied_to_the_boxes_they_stand_before(self):
        """Each box is, on the bus, labelled by the label it stands after, and
        named with its words: "Esatte :" and "Errate :" label both the count
        and the percentage.
        The labels do not say it back: Orca 51's flat review would leave them
        out, and read the score as bare numbers."""
        p, at = self.p, self.pyatspi
        window = p.find(LAYOUT.main.name)

        def pairs(kind):
            """(label, box) of each relation of the kind; Qt's frames label
            what they hold, as their titles."""
            found = set()
            for a in walk(window):
                for relation in a.getRelationSet():
                    if relation.getRelationType() != kind:
                        continue
                    for i in range(relation.getNTargets()):
                        target = relation.getTarget(i)
                        label, box = (a, target) if kind == at.RELATION_LABEL_FOR else (target, a)
                        if label.getRole() == at.ROLE_LABEL:
                            found.add((label.name, box.name))
            return found

        expected = {("Esatte :", "Risposte esatte"), ("Esatte :", "Percentuale esatte"),
                    ("Errate :", "Errate"), ("Errate :", "Percentuale errate")}
        labelled = pairs(at.RELATION_LABELLED_BY)
        self.assertEqual(labelled, expected)
        self.assertEqual(pairs(at.RELATION_LABEL_FOR), set())
        # Label in name: a box's name holds the words of each label that
        # labels it, so a child who hears or speaks the label finds the box.
        for label, box in labelled:
            words = re.findall(r"\w+", label.lower())
            self.assertTrue(words, label)
            self.assertTrue(all(w in re.findall(r"\w+", box.lower()) for w in words),
                            f"{box!r} does not hold its label {label!r}")

    # Conformance: 11.1.1.1.1, 11.1.3.1.1, 11.2.5.3.1, 11.4.1.2.1, 11.5.2.5, 11.5.2.7, 11.5.2.9, 11.5.2.11
    # Conformance: 11.5.2.12
    def test_every_control_on_the_bus_with_name_role_state_and_value(self):
        """What a screen reader learns of each control of the main window:
        the name the layout gives it, a role of its kind, whether it is
        enabled, its text as its value, and the action of each button."""
        p, at = self.p, self.pyatspi
        p.app.clear_cache()  # read anew, not from what the client kept of start-up
        window = p.find(LAYOUT.main.name)
        kinds = {at.ROLE_PUSH_BUTTON: "button", at.ROLE_TEXT: "text box", at.ROLE_LABEL: "label",
                 at.ROLE_PANEL: "frame", at.ROLE_IMAGE: "picture"}
        seen = {}
        for a in walk(window):
            # The window's own announcer, hidden in its empty status bar, is
            # not a control.
            if a is window or {at.ROLE_STATUS_BAR, at.ROLE_NOTIFICATION} & {
                    a.getRole(), a.parent.getRole(), a.parent.parent.getRole()}:
                continue
            role = a.getRole()
            self.assertIn(role, kinds, f"{a.name!r} is a {a.getRoleName()}")
            self.assertTrue(a.name, f"a {a.getRoleName()} with no name")
            seen.setdefault(kinds[role], []).append(a.name)
            enabled = a.getState().contains(at.STATE_ENABLED)
            if role == at.ROLE_PUSH_BUTTON:
                # No answer yet: "Giudizio" disabled, and with nothing to do.
                self.assertEqual(enabled, a.name != "Giudizio", a.name)
                action = a.queryAction()
                actions = [action.getName(i) for i in range(action.nActions)]
                self.assertEqual("Press" in actions, enabled, f"{a.name}: {actions}")
            if role == at.ROLE_TEXT:
                self.assertEqual(a.queryText().getText(0, -1), p.text(a.name), a.name)
                self.assertEqual(enabled, a.name in ("Risposta", "Esito della risposta"), a.name)
        self.assertEqual(sorted(n for names in seen.values() for n in names),
                         sorted(c.name for c in LAYOUT.main.controls.values()))
        self.assertEqual({kind: len(names) for kind, names in seen.items()},
                         {"button": 4, "text box": 13, "label": 7, "frame": 2, "picture": 2})
        # The frames hold what they group, as on screen.
        for name, frame in (("Risposte esatte", "Esito"), ("Percentuale errate", "Esito"),
                            ("Aiuti con la tabella", "Aiuti"), ("Aiuti con la croce", "Aiuti")):
            self.assertEqual(p.find(name).parent.name, frame, name)
        # Values and states follow the round: an answer, then "Giudizio".
        p.type_answer("7")
        self.assertEqual(p.find("Risposta").queryText().getText(0, -1), "7")
        p.press("Ok")
        wait_for(lambda: p.enabled("Giudizio"), 5, "Giudizio enabled on the bus")

    def test_italian_on_the_bus_on_a_desktop_in_another_language(self):
        """Started as on a desktop in another language: the bus says every
        text is Italian, while the numbers keep the desktop's separator."""
        self.p.close()
        p = self.p = Program.launch(self.desk, PROGRAM, LAYOUT, self.events,
                                    extra_env={"LANG": "C.UTF-8"}, unset=("LC_ALL",))
        self.assertEqual(p.application_locale(), "it_IT")
        from gi.repository import Atspi
        answer = p.find("Risposta")
        p.set_answer("12")
        attributes, start, end = Atspi.Text.get_text_attributes(answer, 1)
        self.assertEqual((attributes.get("language"), start, end), ("it", 0, 2))
        # Each object's own locale: Qt answers it from 6.11 on, with the
        # program's; before, it has no such property on the bus at all.
        objects = [p.app, p.find(LAYOUT.main.name), answer, p.find("Ok")]
        locales = [Atspi.Accessible.get_object_locale(o) for o in objects]
        self.assertEqual(locales,
                         ["it_IT"] * 4 if p.toolkit_version() >= (6, 11) else [None] * 4)
        # The full table's help costs a quarter, written as the desktop writes it.
        p.set_answer("")
        p.press("Aiuto", "tabella intera")
        wait_for(lambda: p.text("Errate") == "0.25", 5, "0.25 errors, with a point")

    def test_closing_main_window_ends_program(self):
        p = self.p
        p.click("Command2")
        self.desk.find_window(self.table.title_pattern)
        p.click("Command3")
        self.desk.find_window(self.cross.title_pattern)
        a, b = p.factors()
        p.type_answer(str(a * b))
        p.click("Command1")  # and close during the pause
        self.desk.close_window(p.window())
        self.assertEqual(self.desk.wait_for_exit(p.proc, p.window()), 0)
        for window in (LAYOUT.main, self.table, self.cross):
            self.assertFalse(self.desk.window_exists(window.title_pattern, visible=False),
                             window.title)


# Conformance: 11.6.2
class HighDpi(unittest.TestCase):
    """Scaled by Qt, twice and one and a half times, and by the desktop's font
    DPI: every window in proportion, controls too."""

    def run_scaled(self, scale, by_font_dpi=False):
        """by_font_dpi: scaled as a desktop's settings scale it, by the font
        DPI in the X resources (Xft.dpi), which Qt follows."""
        main = LAYOUT.main
        with Desktop(width=1600, height=1200, scale=None if by_font_dpi else scale,
                     accessibility=False) as desk:
            if by_font_dpi:
                desk.run(["xrdb", "-merge", "-"], input=f"Xft.dpi: {round(96 * scale)}\n".encode())
            app = desk.launch(PROGRAM)
            window = desk.find_window(main.title_pattern)
            x, y, _, _ = desk.client_geometry(window)
            ok = main.control("Command1")
            # Ok's red fill, at its scaled place, and the grey beside it, once
            # the window is drawn.
            row = y + round((ok.y + ok.height / 2) * scale)
            inside = wait_for(lambda: desk.pixel(x + round(ok.x * scale) + 4, row) == ok.fill
                              and ok.fill, LOADED, "Ok drawn")
            outside = desk.pixel(x + round(ok.x * scale) - 3, row)
            geometry = desk.client_geometry(window)
            # The help windows, scaled too.
            desk.click(*(origin + offset for origin, offset in
                         zip((x, y), main.centre("Command3", scale))))
            cross = desk.find_window(LAYOUT.cross.title_pattern)
            cross_size = desk.client_geometry(cross)[2:]
            app.terminate()
            app.wait(10)
            return geometry[2:], inside, outside, cross_size

    # Conformance: 4.2.2
    def test_twice_the_size(self):
        size, inside, outside, cross = self.run_scaled(2)
        self.assertEqual(size, (2 * LAYOUT.main.width, 2 * LAYOUT.main.height))
        self.assertEqual(cross, (2 * LAYOUT.cross.width, 2 * LAYOUT.cross.height))
        self.assertEqual(inside, LAYOUT.main.control("Command1").fill)
        self.assertNotEqual(outside, inside)

    # Conformance: 4.2.2
    def test_twice_the_font_dpi(self):
        size, inside, outside, cross = self.run_scaled(2, by_font_dpi=True)
        self.assertEqual(size, (2 * LAYOUT.main.width, 2 * LAYOUT.main.height))
        self.assertEqual(cross, (2 * LAYOUT.cross.width, 2 * LAYOUT.cross.height))
        self.assertEqual(inside, LAYOUT.main.control("Command1").fill)
        self.assertNotEqual(outside, inside)

    # Conformance: 4.2.2
    def test_one_and_a_half(self):
        size, inside, _, cross = self.run_scaled(1.5)
        # Half a pixel goes to the even side: 391 x 1.5 gives 586, 289 x 1.5
        # gives 434.
        self.assertEqual(size, (round(1.5 * LAYOUT.main.width), round(1.5 * LAYOUT.main.height)))
        self.assertEqual(inside, LAYOUT.main.control("Command1").fill)
        self.assertEqual(cross, (round(1.5 * LAYOUT.cross.width), round(1.5 * LAYOUT.cross.height)))


class PlacesOnTheBus(unittest.TestCase):
    """Where the bus says each control is, it is drawn: within 2 pixels, at
    1, 1.5 and 2 times, by Qt's scale factor and by the desktop's font DPI.
    Each place is measured against the program's own layout, scaled, and,
    where a control's fill shows on a screenshot, against the screenshot.
    Each scale on a desktop of its own, read by a process of its own, as a
    client of the accessibility bus keeps to the first bus it talks to."""

    SCALES = [(1, "nothing"), (1.5, "QT_SCALE_FACTOR"), (2, "QT_SCALE_FACTOR"),
              (1.5, "Xft.dpi"), (2, "Xft.dpi")]
    NEAR = 2  # pixels

    # Conformance: 11.5.2.5
    def test_extents_where_drawn(self):
        for scale, by in self.SCALES:
            with self.subTest(scale=scale, by=by):
                ran = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "bus_places.py"),
                                      PROGRAM, TOOLS, str(scale), by],
                                     capture_output=True, text=True, timeout=300)
                self.assertEqual(ran.returncode, 0, ran.stderr[-3000:])
                places = json.loads(ran.stdout)
                self.assertGreater(len(places), 40, places)
                worst = 0
                for what, on_the_bus, drawn in places:
                    distance = bus_places.distance(on_the_bus, drawn)
                    worst = max(worst, distance)
                    self.assertLessEqual(distance, self.NEAR,
                                         f"{what}: on the bus at {on_the_bus}, drawn at {drawn}")
                print(f"  at {scale}x by {by}: {len(places)} places, the bus at most {worst} "
                      "pixels from the screen", file=sys.stderr)

if __name__ == "__main__":
    PROGRAM, TOOLS = arguments()
    LAYOUT = Layout(TOOLS)
    main()
