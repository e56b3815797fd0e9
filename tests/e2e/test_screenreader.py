#!/usr/bin/python3
"""Whole rounds of Numerillo by keyboard alone, heard through the real Orca.

Usage: test_screenreader.py PROGRAM

A child who cannot see the screen plays with the keyboard and Orca: the test
presses only keys, learns the question from what Orca says, and asserts on
Orca's own log of what it spoke. The counters are read back through AT-SPI
only to prove that no help was charged by accident.
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import walk  # noqa: E402
from desktop import Desktop  # noqa: E402
from screenreader import QUESTION, Child, ScreenReader  # noqa: E402

PROGRAM = None
TABLE_TITLE = r"Aiuto \(Seleziona la risposta giusta!\)"
GRADES = ["NON SUFFICIENTE", "QUASI SUFFICIENTE", "SUFFICIENTE", "QUASI BUONO", "BUONO",
          "OTTIMO"]


class ScreenReaderRounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop(width=1280, height=1024)
        cls.addClassCleanup(cls.desk.stop)  # also when the set-up fails
        cls.desk.start()
        cls.reader = ScreenReader(cls.desk)
        cls.reader.start()
        cls.desk.share_with_this_process()
        import pyatspi
        cls.pyatspi = pyatspi

    def setUp(self):
        self.child = Child(self.desk, self.reader)
        since = self.child.mark()
        self.app = self.desk.launch(PROGRAM)
        self.desk.find_window("Numerillo")
        # 1. The question, spoken with "per", as the window opens.
        self.a, self.b = self.child.question(since)

    def tearDown(self):
        self.app.terminate()
        self.app.wait(10)

    def counter(self, name):
        """A counter of the window, read through AT-SPI."""
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.app.pid:
                for node in walk(app):
                    if node.name == name:
                        return node.queryText().getText(0, -1)
        raise AssertionError(f"no {name!r}")

    def pick_then_space(self, product, counter, *unheard):
        """Space on the focused cell picks its product; one more Space, as a
        child presses twice, opens nothing: the focus is in the answer box."""
        child = self.child
        since = child.mark()
        child.press("space")
        child.hear(rf"\bHai scelto {product}\.?$", since)
        since = child.mark()
        child.press("space")
        time.sleep(1.5)
        self.assertEqual(self.counter(counter), "1")
        spoken = " ".join(self.reader.spoken(since))
        for text in unheard:
            self.assertNotIn(text, spoken)

    def answer(self, text):
        """Types into the answer box, which has the focus."""
        self.child.press("ctrl+a", "BackSpace")
        self.desk.type(text)

    def test_round_heard_whole(self):
        child = self.child
        spoken_at_start = " ".join(self.reader.spoken())
        self.assertNotRegex(spoken_at_start, r"\d+ x \d+", "the sign read as a letter")

        # 2. A wrong answer: "ERRATO!!" within a second, and a second Space,
        # as a child presses twice, charges nothing.
        self.answer(str(self.a * self.b + 1))
        child.tab_until(r"^Ok\b")
        since = child.mark()
        pressed = time.monotonic()
        child.press("space", "space")
        heard, _ = child.hear(r"ERRATO!!.*" + QUESTION, since)
        self.assertLess(heard - pressed, 1.0, "the verdict came late")
        time.sleep(2)
        self.assertFalse(self.desk.window_exists(TABLE_TITLE), "a help opened by accident")
        self.assertEqual(self.counter("Aiuti con la tabella"), "")
        self.assertEqual(self.counter("Aiuti con la croce"), "")
        self.assertNotIn("Seleziona la risposta giusta", " ".join(self.reader.spoken(since)))

        # A right answer: "ESATTO!!", then after the pause the new question.
        self.answer(str(self.a * self.b))
        child.tab_until(r"^Ok\b")
        since = child.mark()
        pressed = time.monotonic()
        child.press("space")
        heard, _ = child.hear(r"ESATTO!!", since)
        self.assertLess(heard - pressed, 1.0, "the verdict came late")
        since = child.mark()
        a, b = child.question(since)
        self.assertTrue(1 <= a <= 10 and 1 <= b <= 10)
        time.sleep(1)
        said = [t for t in self.reader.spoken(since) if f"Quanto fa {a} per {b}?" in t]
        self.assertEqual(len(said), 1, f"the new question heard {len(said)} times: {said}")

        # 3. The grade word, and the focus back in the answer box.
        child.tab_until(r"^Giudizio\b")
        since = child.mark()
        child.press("space")
        _, match = child.hear(r"Giudizio: (.+?)\.?$", since)
        self.assertIn(match.group(1), GRADES)
        self.assertEqual(match.group(1), self.counter("Giudizio ottenuto"))
        since = child.mark()
        child.press("Tab")
        child.hear(r"^Ok\b", since)  # from the answer box, "Ok" comes next

    def test_picks_in_both_helps(self):
        child = self.child
        a, b = self.a, self.b

        # 4. The full table: Tab to the question's cell, Space picks it.
        child.tab_until(r"tabella intera")
        since = child.mark()
        child.press("space")
        child.hear(r"Seleziona la risposta giusta", since)
        child.hear(r"^1 per 1\b", since)  # the window opens on its first cell
        # Row by row, a row at a time, listening as a child would.
        for row in range(1, a):
            child.press(*(["Tab"] * 10))
            child.hear(rf"^{row + 1} per 1\b", since, 10)
        child.press(*(["Tab"] * (b - 1)))
        child.hear(rf"^{a} per {b}\b", since, 10)
        # 5. And one more Space opens nothing.
        self.pick_then_space(a * b, "Aiuti con la tabella", "Seleziona la risposta giusta")

        # The cross: its window has a name that says what it is, and opens on
        # its last cell, 10 times the second factor.
        self.answer("")
        child.tab_until(r"riga e la colonna della domanda; costa")
        since = child.mark()
        child.press("space")
        child.hear(r"riga e la colonna della domanda", since)
        self.assertNotIn("Form2", " ".join(self.reader.spoken(since)))
        child.hear(rf"^{10 * b}\b", since)
        self.pick_then_space(10 * b, "Aiuti con la croce", "Form2", "riga e la colonna")


if __name__ == "__main__":
    import warnings
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
