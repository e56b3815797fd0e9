#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole rounds of Numerillo by keyboard alone, heard and read in braille
through the real Orca.

Usage: test_screenreader.py PROGRAM TOOLS_DIR

A child who cannot see the screen plays with the keyboard and Orca: the test
presses only keys, learns the question from what Orca says, and asserts on
Orca's own log of what it spoke and what it put on the braille display. The
program is started as a user starts it, with no accessibility setting of its
own: Qt's bridge turns itself on for the running screen reader, also for one
started after the program, and for one switched on while it runs. The counters are read back through AT-SPI only to
prove that no help was charged by accident, and the driver tells when the
focus has moved.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import DesktopTestCase, wait_for  # noqa: E402
from driver import Program  # noqa: E402
from layout import Layout  # noqa: E402
from screenreader import (ORCA_FLASH_TIME, SHOWN, SPOKEN, Child, ScreenReader,  # noqa: E402
                          braille_line, kept_for_flash_time)
from testmain import arguments, main  # noqa: E402

PROGRAM = LAYOUT = None
# What Orca says of the object a message comes from, where it names its role.
ROLE_WORDS = ("notifica", "barra di stato", "notification", "status bar")
# Orca cutting short what it is saying: Orca 43's and 48's line, and 51's.
INTERRUPTION = re.compile(r"Interrupting presentation|interrupt_speech")
# Orca's braille flash message, begun, timed out, or taken off the display.
FLASH_BEGUN = "BRAILLE: Initializing flash"
FLASH_ENDED = re.compile(r"BRAILLE: (Flash message callback|Kill flash message)")
# What Orca says of "Ok" when it reads its focus late.
OK_READ = re.compile(r"^(Ok (pulsante|button)( non disponibile)?|Controlla la risposta)\.?\s*$")
# In Orca 48's and 51's logs: the focus coming to "Ok" taken out of the
# queue to be handled, and the news that "Ok" lost it queued.
OK_FOCUS_TAKEN = re.compile(
    r"EVENT MANAGER: Dequeued object:state-changed:focused for \[[\w ]+: 'Ok'[] ].*\(1, 0, ")
OK_FOCUS_LOST = re.compile(
    r"EVENT MANAGER: Queued object:state-changed:focused for \[[\w ]+: 'Ok'[] ].*\(0, 0, ")


class ScreenReaderRounds(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.reader = ScreenReader(cls.desk)
        _, cls.events = cls.desk.spawn_reading(
            ["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "atspi_events.py")], ready="ready")

    def setUp(self):
        self.app = None
        if not self.reader.running():
            self.reader.start()

    def tearDown(self):
        if self.app:
            self.app.close()
        # Orca 48 and 51 keep what they learnt of objects, and which ones
        # they found dead, under each one's address, which the objects of
        # the program started next may be given again, for up to a minute
        # (register row A16): each round has an Orca of its own.
        self.reader.stop()

    def open_program(self):
        """Starts the program as a user does; returns the mark before it."""
        since = self.reader.mark()
        proc = self.desk.launch(PROGRAM, always_accessible=False)
        self.app = Program(self.desk, proc, LAYOUT, self.events)
        self.child = Child(self.desk, self.reader, self.app)
        return since

    def start_round(self):
        """The program opens with the question, spoken with "per"."""
        since = self.open_program()
        self.hear_the_question(since)

    def hear_the_question(self, since):
        """The program's own question, from its factor boxes, as Orca says
        it. Not the first question Orca says: on unstable a round twice took
        that for the program's, and its cross window then showed another
        question's column."""
        self.a, self.b = (int(self.app.text(name)) for name in ("Primo fattore",
                                                                "Secondo fattore"))
        self.child.hear(rf"Quanto fa {self.a} per {self.b}\?", since)

    def answer(self, text):
        """Types into the answer box, which has the focus."""
        self.child.press("ctrl+a", "BackSpace")
        if text:
            self.desk.type(text)
        wait_for(lambda: self.app.text("Risposta") == text, 3, f"{text!r} typed")

    def wrong_answer(self, presses=("space",)):
        """A wrong answer, heard and shown while it is on screen; the question
        stays."""
        child, a, b = self.child, self.a, self.b
        self.answer(str(a * b + 1))
        child.tab_until(r"^Ok\b")
        since = child.mark()
        child.press(*presses)
        self.verdict_first(rf"^ERRATO!! Riprova\. Quanto fa {a} per {b}\?", since)
        self.heard_while_the_verdict_shows()
        child.see(rf"\bERRATO!! Riprova\. Quanto fa {a} per {b}\?", since)
        # The answer box, where the focus went, read with the answer whole.
        child.hear(rf"^{a * b + 1}\.?\s*$", since, 10)
        if presses == ("space",):  # a second Space interrupts, as any key does
            self.verdict_heard_whole(r"^ERRATO!!", rf"^{a * b + 1}\.?\s*$", since)
            self.verdict_kept_on_braille(r"\bERRATO!! Riprova\.", since)
        self.app.wait_ready()
        return since

    def verdict_first(self, verdict, since):
        """The verdict is the first thing Orca says after its echo of the
        keys: no role word, no control read ahead of it."""
        self.child.hear(verdict, since)
        spoken = self.reader.spoken(since)
        first = next(i for i, text in enumerate(spoken) if re.search(verdict, text))
        self.assertEqual([text for text in spoken[:first] if text.strip() != "spazio"], [],
                         f"Orca said this before the verdict: {spoken[:first + 1]}")

    def verdict_heard_whole(self, verdict, then, since):
        """Nothing the program does until the answer box is read again, the
        end of the pause among it, cuts the verdict short: Orca does not
        interrupt its speech from the verdict on. (Its braille flash of the
        verdict still ends as the focus is told: Orca 48 and 51 refresh the
        braille line on every focus change.)"""
        self.child.hear(then, since, 10)
        lines = [line for _, line in self.reader.log.snapshot(since)]

        def said(i, pattern):
            spoken = SPOKEN.search(lines[i])
            return spoken and re.search(pattern, spoken.group(1))
        start = next(i for i in range(len(lines)) if said(i, verdict))
        end = next(i for i in range(start + 1, len(lines)) if said(i, then))
        cut = [i for i in range(start, end) if INTERRUPTION.search(lines[i])]
        if cut:
            self.fail(f"Orca cut the verdict short before reading {then!r} again:\n"
                      + "\n".join(lines[max(start, cut[0] - 12):cut[0] + 3]))

    def verdict_kept_on_braille(self, verdict, since):
        """The verdict is Orca's flash message on the braille display, the
        question in it: it stays there for Orca's flash time, which ends it,
        not the focus told as the pause ends."""
        if self.reader.version().startswith("Orca 43"):
            self.verdict_kept_on_braille_without_flash_lines(verdict, since)
            return

        def lines():
            return [line for _, line in self.reader.log.snapshot(since)]


        def ended():
            all_lines = lines()
            at = braille_line(all_lines, verdict)
            if at is None:
                return None
            # Orca begins the flash, then shows its line.
            begun = next((i for i in range(at, -1, -1) if FLASH_BEGUN in all_lines[i]), None)
            if begun is None:
                return None
            end = next((i for i in range(begun + 1, len(all_lines))
                        if FLASH_ENDED.search(all_lines[i])), None)
            return (all_lines, at, begun, end) if end is not None else None
        all_lines, at, begun, end = wait_for(ended, 12, "the verdict's braille flash to end")
        if "Flash message callback" not in all_lines[end]:
            self.fail("the verdict was taken off the braille display before Orca's flash time:\n"
                      + "\n".join(all_lines[begun:end + 4]))
        print(f"  the verdict on braille: {all_lines[at].strip()}\n"
              f"  then: {all_lines[end].strip()}", file=sys.stderr)

    def verdict_kept_on_braille_without_flash_lines(self, verdict, since):
        """Orca 43 logs no line of its own as a flash begins or ends, only the
        lines it shows: the next one after the verdict's comes as the flash
        time is over, or earlier, where something took the verdict off."""
        def next_line():
            lines = [line for _, line in self.reader.log.snapshot(since)]
            at = braille_line(lines, verdict)
            after = None if at is None else next(
                (line for line in lines[at + 1:] if SHOWN.search(line)), None)
            return (lines[at], after) if after else None
        shown, then = wait_for(next_line, 12, "a braille line after the verdict's")
        long_enough, kept = kept_for_flash_time(shown, then)
        self.assertTrue(long_enough, f"the verdict was taken off the braille display after {kept:.2f} s:"
                                     f"\n{shown.strip()}\n{then.strip()}")
        print(f"  the verdict on braille: {shown.strip()}\n"
              f"  then, {kept:.2f} s later: {then.strip()}", file=sys.stderr)

    def said_as_it_is(self, message, since):
        """A message the program announces, said as it is: no role word
        ("notifica") said ahead of it or at its head."""
        self.child.hear(message, since)
        spoken = self.reader.spoken(since)
        at = next(i for i, text in enumerate(spoken) if re.search(message, text))
        said = [text.strip().rstrip(".").lower() for text in spoken[max(0, at - 1):at + 1]]
        for text in said:
            self.assertFalse(any(text == word or text.startswith(word + " ") for word in ROLE_WORDS),
                             f"Orca said a role word with {message!r}: {spoken[max(0, at - 2):at + 1]}")

    def heard_while_the_verdict_shows(self):
        """The verdict was spoken while it is on screen, not after its pause:
        looked at as soon as it was heard."""
        self.assertTrue(self.app.showing("Esito della risposta"),
                        "the verdict was spoken after its pause")

    def right_answer(self):
        """The right answer: "ESATTO!!" first, while it is on screen, then the
        answer box as the focus comes back to it, and after the pause the new
        question; returns the mark before it, and its factors."""
        child, a, b = self.child, self.a, self.b
        self.answer(str(a * b))
        child.tab_until(r"^Ok\b")
        since = child.mark()
        child.press("space")
        verdict_since = since
        self.verdict_first(r"^ESATTO!!", since)
        self.heard_while_the_verdict_shows()
        child.see(r"\bESATTO!!", since)
        a, b = child.question(since)
        self.assertEqual((a, b), self.app.factors(), "the question heard is not the one shown")
        self.verdict_heard_whole(r"^ESATTO!!", rf"Quanto fa {a} per {b}\?", verdict_since)
        self.assertTrue(1 <= a <= 10 and 1 <= b <= 10)
        self.said_as_it_is(rf"Quanto fa {a} per {b}\?", since)
        child.see(rf"Quanto fa {a} per {b}\?", since)
        return since, a, b

    def grade(self):
        """The grade word, heard and shown, as the window writes it."""
        self.child.tab_until(r"^Giudizio\b")
        self.press_grade()

    def press_grade(self):
        child = self.child
        since = child.mark()
        child.press("space")
        _, match = child.hear(r"Giudizio: (.+?)\.?$", since)
        self.said_as_it_is(r"Giudizio: ", since)
        self.assertIn(match.group(1), LAYOUT.grades)
        self.assertEqual(match.group(1), self.app.text("Giudizio ottenuto"))
        child.see(rf"^Giudizio: {match.group(1)}$", since)

    # Conformance: 4.2.1, 11.1.3.2.1, 11.3.3.1.1, 11.4.1.3.1, 11.5.2.13, 11.6.2
    def test_round_heard_whole(self):
        self.start_round()
        child = self.child
        spoken_at_start = " ".join(self.reader.spoken())
        self.assertNotRegex(spoken_at_start, r"\d+ x \d+", "the sign read as a letter")

        # 2. A wrong answer, and a second Space, as a child presses twice,
        # charges nothing.
        since = self.wrong_answer(presses=("space", "space"))
        self.assertFalse(self.desk.window_exists(LAYOUT.table.title_pattern),
                         "a help opened by accident")
        self.assertEqual(self.app.text("Aiuti con la tabella"), "")
        self.assertEqual(self.app.text("Aiuti con la croce"), "")
        self.assertNotIn("Seleziona la risposta giusta", " ".join(self.reader.spoken(since)))

        # A right answer, then the new question, once.
        since, a, b = self.right_answer()

        # 3. The grade word. Whatever Orca said from the new question to
        # "Giudizio", which the Tabs reach, is all the new question brought.
        child.tab_until(r"^Giudizio\b")
        said = [t for t in self.reader.spoken(since) if f"Quanto fa {a} per {b}?" in t]
        self.assertEqual(len(said), 1, f"the new question heard {len(said)} times: {said}")
        self.press_grade()
        since = child.mark()
        child.press("Tab")
        child.hear(r"^Ok\b", since)  # from the answer box, "Ok" comes next

    def pick_then_space(self, product, counter, *unheard):
        """Space on the focused cell picks its product, heard and shown; the
        answer box, where the focus goes, is read whole; one more Space, as a
        child presses twice, opens nothing: it lands in the answer box."""
        child = self.child
        since = child.mark()
        child.press("space")
        child.hear(rf"\bHai scelto {product}\.?$", since)
        self.said_as_it_is(rf"\bHai scelto {product}\.?$", since)
        child.see(rf"^Hai scelto {product}$", since)
        child.hear(rf"^{product}\.?$", since)
        since = child.mark()
        child.press("space")
        wait_for(lambda: self.app.text("Risposta") == f"{product} ", 3,
                 "the second Space in the answer box")
        self.assertEqual(self.app.text(counter), "1")
        spoken = " ".join(self.reader.spoken(since))
        for text in unheard:
            self.assertNotIn(text, spoken)

    # Conformance: 4.2.1, 5.5.2, 11.1.3.1.1, 11.2.1.1.1, 11.4.1.3.1, 11.5.2.6, 11.5.2.13, 11.6.2
    def test_picks_in_both_helps(self):
        self.start_round()
        child = self.child
        a, b = self.a, self.b

        # 4. The full table: the arrows to the question's cell, Space picks it.
        child.tab_until(r"tabella intera")
        since = child.mark()
        child.press("space")
        child.hear(r"Seleziona la risposta giusta", since)
        child.hear(r"^1\b", since)  # the window opens on its first cell, product 1
        # Down the first column to the question's row, then along it, a key
        # at a time, listening as a child would.
        for row in range(2, a + 1):
            since = child.mark()
            child.press("Down")
            child.hear(rf"^{row} per 1\b", since)
        for column in range(2, b + 1):
            since = child.mark()
            child.press("Right")
            # The table's column header, the second factor, then the product.
            child.hear(rf"^{column}\b.*\b{a * column}\.?$", since)
            child.hear(rf"^{a} per {column}\b", since)
        # Where am I: the place in the table, row by the first factor.
        since = child.mark()
        child.press("KP_Enter")
        child.hear(rf"(?i)\b(riga {a}\b.*\bcolonna {b}|colonna {b}\b.*\briga {a})\b", since)
        # 5. And one more Space opens nothing.
        self.pick_then_space(a * b, "Aiuti con la tabella", "Seleziona la risposta giusta")

        # The cross: its window has a name that says what it is, and opens on
        # its last cell: 10 times the second factor, or 100 where the first
        # factor is 10 and the tenth row is the factor's own.
        self.answer("")
        child.tab_until(r"riga e la colonna della domanda; costa")
        since = child.mark()
        child.press("space")
        child.hear(r"riga e la colonna della domanda", since)
        self.assertNotIn(LAYOUT.cross.title, " ".join(self.reader.spoken(since)))
        last = 100 if a == 10 else 10 * b
        child.hear(rf"^{last}\b", since)
        # The arrows go over the hidden cells to the next one shown, and back.
        # Where the first factor is 9, Up comes into the row the cross shows
        # whole, which Orca reads whole: Orca 51 with the first cell's
        # factors only ("9", "9 per 1", "18", …), so the product is heard.
        away, back, there = (("Left", "Right", "10 per 9") if a == 10 else
                             ("Up", "Down", f"{9 * b}") if a == 9 else
                             ("Up", "Down", f"9 per {b}"))
        since = child.mark()
        child.press(away)
        child.hear(rf"^{there}\b", since)
        since = child.mark()
        child.press(back)
        child.hear(rf"^10 per {10 if a == 10 else b}\b", since)
        if int(re.search(r"\d+", self.reader.version()).group(0)) >= 48:
            last = self.walk_the_cross_by_table_navigation(a, b)
        self.pick_then_space(last, "Aiuti con la croce", LAYOUT.cross.title, "riga e la colonna")

    def walk_the_cross_by_table_navigation(self, a, b):
        """Orca's own table navigation (Orca 48 on: Alt+Shift and an arrow),
        from the cross's last cell off the row, up the column to the crossing,
        along the row off the column, and up and down off the row: it reads
        only cells the cross shows, in the row of the first factor or the
        column of the second, and moves the focus with it. Returns the product of the cell it read last, which Space
        then picks."""
        child = self.child
        keys = (["alt+shift+Left", "alt+shift+Right"] + ["alt+shift+Up"] * (10 - a)
                + ["alt+shift+Left" if b > 1 else "alt+shift+Right", "alt+shift+Up",
                   "alt+shift+Down"])
        since = child.mark()
        for key in keys:
            child.press(key)
            time.sleep(0.4)  # Orca reads a table move as it handles the key
        self.reader.wait_until_caught_up()
        read = [tuple(int(n) for n in m.groups()) for text in self.reader.spoken(since)
                for m in [re.search(r"\bRiga (\d+), colonna (\d+)", text)] if m]
        print(f"  the cross ({a} x {b}) by Orca's table navigation: {read}", file=sys.stderr)
        self.assertTrue(read, f"Orca's table navigation read no cell: {self.reader.spoken(since)}")
        self.assertFalse([(r, c) for r, c in read if r != a and c != b],
                         f"Orca read places the cross leaves empty ({a} x {b}): {read}")
        row, column = read[-1]
        return row * column

    # Conformance: 4.2.1, 11.4.1.3.1
    def test_quick_presses(self):
        """A child quicker than Orca: the answer typed, then Tab and Space
        pressed 20, 60 and 120 ms apart, the focus coming to "Ok" perhaps
        still in Orca's queue as Space comes. The verdict is always said, and
        nothing but a late reading of "Ok" comes between the echo of Space
        and the verdict.

        Orca 43 and 48 echo Space before the focus events they queued, and
        read a focus they were told even where its control no longer has it
        ("QT: WARNING - source lacks focused state. Setting focus anyway."):
        "Ok", told as Tab came, can be read then, by then perhaps disabled.
        The program tells at once that "Ok" lost the focus, which drops it
        from Orca 48's queue where it is still there and Orca's flood filter
        lets the news through.

        Orca 48 and 51 handle a key at once, ahead of the events they have
        queued, so at 20 ms the focus coming to "Ok" can still be in the
        queue when Space is echoed, and be handled after it: Orca asks "Ok"
        for its states only then, and the press has by then disabled it ("Ok
        pulsante non disponibile"). The program's news that "Ok" lost the
        focus goes out with the press, and drops the focus from the queue only
        if it comes before Orca has taken the focus out of it; Orca's log
        tells which came first. So from Orca 48 on a reading of "Ok" is let
        through only where the log shows that Orca took the focus on "Ok" out
        of its queue before the news of its loss was queued."""
        self.start_round()
        child, a, b = self.child, self.a, self.b
        verdict = rf"^ERRATO!! Riprova\. Quanto fa {a} per {b}\?"
        orca = int(re.search(r"\d+", self.reader.version()).group(0))
        # A race: each gap three times.
        for gap, attempt in ((gap, attempt) for gap in (0.02, 0.06, 0.12) for attempt in range(3)):
            with self.subTest(gap=gap, attempt=attempt):
                self.app.wait_ready()  # the try before over, failed or not
                self.answer("")
                self.reader.wait_until_caught_up()
                since = child.mark()
                # One xdotool, so that the gaps are its own, not the test's:
                # each key the gap after the one before.
                self.desk.run(["xdotool", "key", "--delay", str(round(gap * 1000)),
                               *str(a * b + 1), "Tab", "space"])
                child.hear(verdict, since, 10)
                spoken = self.reader.spoken(since)
                first = next(i for i, text in enumerate(spoken) if re.search(verdict, text))
                self.only_a_late_ok_before(first, since, orca)
                print(f"  {gap * 1000:.0f} ms: {spoken[:first + 1]}", file=sys.stderr)
                # The answer box's focus told after the verdict's braille
                # flash, and Orca done with it: the next try starts clean.
                # (Where Orca dropped the focus on "Ok" it still has the
                # answer box, and reads nothing of it again.)
                time.sleep(ORCA_FLASH_TIME + 0.5)
                self.reader.wait_until_caught_up()

    # Conformance: 4.2.1, 4.2.2, 11.4.1.3.1
    def test_quick_right_answers(self):
        """A child quicker than Orca, with right answers: the answer typed,
        then Tab and Space 20 ms apart (several times: it is a race), then 40,
        60 and 120 ms. "ESATTO!!" comes with nothing but a late reading of
        "Ok" between it and the echo of Space, and then the new question,
        the one the factor boxes show, is said once and shown in braille,
        and the question answered is not said or shown again."""
        self.start_round()
        child = self.child
        orca = int(re.search(r"\d+", self.reader.version()).group(0))
        for gap, attempt in [(0.02, n) for n in range(4)] + [(0.04, 0), (0.06, 0), (0.12, 0)]:
            with self.subTest(gap=gap, attempt=attempt):
                self.app.wait_ready()
                a, b = self.app.factors()
                self.answer("")
                self.reader.wait_until_caught_up()
                since = child.mark()
                self.desk.run(["xdotool", "key", "--delay", str(round(gap * 1000)),
                               *str(a * b), "Tab", "space"])
                child.hear(r"^ESATTO!!", since, 10)
                self.app.wait_ready()  # the pause over, the new question written
                new = self.app.factors()
                asked = rf"Quanto fa {new[0]} per {new[1]}\?"
                child.hear(asked, since, 10)
                child.see(asked, since)
                time.sleep(0.3)  # a second reading comes 30 to 70 ms after the first
                self.reader.wait_until_caught_up()
                spoken = self.reader.spoken(since)
                verdict = next(i for i, text in enumerate(spoken) if text.startswith("ESATTO!!"))
                echo = self.only_a_late_ok_before(verdict, since, orca)
                print(f"  {gap * 1000:.0f} ms: {a} x {b}, then {new[0]} x {new[1]}: "
                      f"{spoken[max(echo, 0):]}", file=sys.stderr)
                heard = [text for text in spoken[verdict:] if re.search(asked, text)]
                self.assertEqual(len(heard), 1, f"the new question said {len(heard)} times: {spoken}")
                if new != (a, b):
                    old = rf"Quanto fa {a} per {b}\?"
                    self.assertFalse([t for t in spoken[verdict:] if re.search(old, t)],
                                     f"the question answered said again: {spoken}")
                    shown = [SHOWN.search(line).group(1) for _, line in self.reader.log.snapshot(since)
                             if SHOWN.search(line)]
                    first = next(i for i, line in enumerate(shown) if re.search(asked, line))
                    self.assertFalse([line for line in shown[first:] if re.search(old, line)],
                                     f"braille went back to the question answered: {shown[first:]}")

    # Conformance: 4.2.1, 11.1.3.1.1, 11.4.1.2.1, 11.5.2.8
    def test_score_by_flat_review(self):
        """The score boxes cannot take the focus (their frame is disabled, as
        the design has it): a blind child reads them by Orca's flat review,
        line by line from the answer box down (the keypad's 8, then 9, with
        Num Lock off). Each score line is read with its words, as it looks:
        "Esatte :", the count, the percentage and "%"; then "Errate :". (Orca
        43 shows the reviewed line in braille and does not speak it.)"""
        self.start_round()
        child, app = self.child, self.app
        self.wrong_answer()
        self.right_answer()
        self.app.wait_ready()  # the percentages are written as the pause ends
        self.reader.wait_until_caught_up()
        expected = [rf"^Esatte ?: ?{re.escape(app.text('Risposte esatte'))} "
                    rf"{re.escape(app.text('Percentuale esatte'))} ?%(\.| \$l)?$",
                    rf"^Errate ?: ?{re.escape(app.text('Errate'))} "
                    rf"{re.escape(app.text('Percentuale errate'))} ?%(\.| \$l)?$"]

        def score_of(lines):
            return [line for line in lines if re.search(r"\b(Esatte|Errate)\b", line)]

        def read_as_expected(lines):
            score = score_of(lines)
            return len(score) == 2 and all(re.search(pattern, line)
                                           for pattern, line in zip(expected, score))
        since = child.mark()
        lines = self.review_down_to(r"\bErrate\b")
        if not read_as_expected(lines) and self.reader.held_dead_objects(since):
            # Orca 48 and 51 skip an object that shares its key with one of
            # the program closed before, which they found dead, until they
            # forget those, within a minute (register row A16): a box was left
            # out ("Esatte : 1 %", "Esatte : 50 %"). A child reading again
            # later hears it; the focus away and back builds the review anew.
            print(f"  flat review, with Orca keeping dead objects: {lines}", file=sys.stderr)
            self.reader.wait_until_dead_objects_forgotten()
            child.press("Tab")
            child.press("shift+Tab")
            time.sleep(1)
            self.reader.wait_until_caught_up()
            lines = self.review_down_to(r"\bErrate\b")
        score = score_of(lines)
        self.assertEqual(len(score), 2, f"the score lines not found in flat review: {lines}")
        for pattern, line in zip(expected, score):
            self.assertRegex(line, pattern, f"flat review read: {lines}")
        print(f"  flat review: {score}", file=sys.stderr)

    def review_down_to(self, last):
        """Orca's flat review from the focus's line down, line by line, to
        the line that matches last: what it said of each line (Orca 43,
        which speaks no reviewed line, what it showed in braille)."""
        child = self.child
        child.press("KP_Up")  # the line with the focus
        time.sleep(0.5)
        self.reader.wait_until_caught_up()
        lines = []
        for _ in range(6):
            line_since = child.mark()
            child.press("KP_Prior")  # the next line
            time.sleep(0.5)  # Orca reads a line as it handles the key
            self.reader.wait_until_caught_up()
            shown = [SHOWN.search(line).group(1) for _, line in self.reader.log.snapshot(line_since)
                     if SHOWN.search(line)]
            lines.append(" ".join(self.reader.spoken(line_since)) or " ".join(shown))
            if re.search(last, lines[-1]):
                break
        return lines

    def tab_during_the_pause(self, answer, verdict):
        """Answers, presses "Ok", then Tab while the verdict shows, onto the
        verdict box; waits for the pause's end. Returns the mark before the
        Tab."""
        child = self.child
        self.answer(answer)
        child.tab_until(r"^Ok\b")
        since = child.mark()
        child.press("space")
        child.hear(verdict, since)
        tab = child.mark()
        child.press("Tab")
        child.hear(r"^Esito della risposta\b", tab)
        self.app.wait_ready(10)  # the pause over, the focus back in the answer box
        return tab

    def heard_after_tab(self, tab, verdict):
        """What Orca said after the Tab, and the verdict box's own readings of
        the verdict (matching verdict), which are never two; nothing of the
        selection the verdict box lost."""
        self.reader.wait_until_caught_up()
        spoken = self.reader.spoken(tab)
        print(f"  after Tab: {spoken}", file=sys.stderr)
        said = [text for text in spoken if re.search(verdict, text.strip())]
        self.assertLessEqual(len(said), 1, f"the verdict box said {len(said)} times: {spoken}")
        self.assertFalse([text for text in spoken if re.search(r"(?i)non selezionato", text)],
                         f"the selection the verdict box lost was said: {spoken}")
        return spoken, said

    # Conformance: 4.2.1, 11.4.1.2.1
    def test_tab_during_the_pause(self):
        """A wrong answer, then Tab while the verdict shows: the focus goes to
        the verdict box, which says "ERRATO!!" once, with its name, and when
        the pause ends and the focus goes back to the answer box, nothing is
        said of the selection the box loses."""
        self.start_round()
        a, b = self.a, self.b
        tab = self.tab_during_the_pause(str(a * b + 1), r"^ERRATO!! Riprova\.")
        self.child.hear(rf"^{a * b + 1}\.?\s*$", tab, 10)
        _, said = self.heard_after_tab(tab, r"^ERRATO!!( selezionato)?\.?$")
        self.assertEqual(len(said), 1, "the verdict box never said the verdict")

    # Conformance: 4.2.1, 11.4.1.3.1
    def test_tab_during_the_pause_after_a_right_answer(self):
        """A right answer, then Tab while "ESATTO!!" shows: the verdict box
        says it once at most, and when the pause ends the answer box comes
        back with the new question, said once, and shown in braille in place
        of the hidden verdict box. Orca 43 brailles a box's name and text,
        not its description: there the line shows the box, and the question
        only from Orca 48 on."""
        self.start_round()
        tab = self.tab_during_the_pause(str(self.a * self.b), r"^ESATTO!!")
        new_a, new_b = self.app.factors()
        asked = rf"Quanto fa {new_a} per {new_b}\?"
        self.child.hear(asked, tab, 10)
        orca = int(re.search(r"\d+", self.reader.version()).group(0))
        self.child.see(asked if orca >= 48 else r"\bRisposta\b", tab, 10)
        spoken, _ = self.heard_after_tab(tab, r"^ESATTO!!( selezionato)?\.?$")
        self.assertTrue([text for text in spoken if re.match(r"Risposta\b", text)],
                        f"the answer box was not said as the focus came back: {spoken}")
        heard = [text for text in spoken if re.search(asked, text)]
        self.assertEqual(len(heard), 1, f"the new question heard {len(heard)} times: {spoken}")
        shown = self.reader.shown(tab)
        print(f"  braille after Tab: {shown}", file=sys.stderr)
        last = shown[-1] if shown else ""
        self.assertNotIn("Esito della risposta", last,
                         f"braille stayed on the hidden verdict box: {shown}")
        self.assertRegex(last, r"\bRisposta\b", f"braille after the pause: {shown}")

    def only_a_late_ok_before(self, verdict, since, orca):
        """Between the echo of Space and the verdict (the index of Orca's
        utterance since the mark), nothing but a late reading of "Ok"; and on
        Orca 48 and 51 that only where Orca's log shows that the news of its
        lost focus came too late to drop it. Returns the echo's index."""
        spoken = self.reader.spoken(since)
        echo = max((i for i, text in enumerate(spoken[:verdict]) if text.strip() == "spazio"),
                   default=-1)
        between = spoken[echo + 1:verdict]
        self.assertFalse([text for text in between if not OK_READ.search(text)],
                         f"between Space and the verdict: {spoken}")
        if orca >= 48 and between:
            self.assertTrue(self.ok_focus_taken_before_its_loss_came(since),
                            f"\"Ok\" read after Space, though Orca was told it lost the focus "
                            f"in time: {spoken}")
        return echo

    def ok_focus_taken_before_its_loss_came(self, since):
        """Whether Orca's log, from the mark on, has the focus coming to "Ok"
        taken out of Orca's queue before the news that "Ok" lost it was
        queued."""
        lines = [line for _, line in self.reader.log.snapshot(since)]
        taken = next((i for i, line in enumerate(lines) if OK_FOCUS_TAKEN.search(line)), None)
        lost = next((i for i, line in enumerate(lines) if OK_FOCUS_LOST.search(line)), None)
        return taken is not None and (lost is None or taken < lost)

    # Conformance: 4.2.1, 5.2, 11.5.2.3, 11.5.2.13, 11.6.2
    def test_orca_started_after_the_program(self):
        # The program first, with no screen reader; Orca comes later, and
        # Qt's bridge turns on for it.
        self.reader.stop()
        proc = self.desk.launch(PROGRAM, always_accessible=False)
        self.desk.find_window(LAYOUT.main.title_pattern)
        self.reader.start()
        self.round_after_orca_came(proc)

    # Conformance: 4.2.1, 5.2, 11.5.2.3, 11.5.2.13, 11.6.2
    def test_screen_reader_switched_on_while_it_runs(self):
        # A desktop with no screen reader as the program starts: both
        # settings off, and the accessibility bus's address not on the X
        # display (a Wayland session's Xwayland does not have it), so that
        # the program can learn of a screen reader only from the bus. Then
        # the teacher switches it on: the setting, then Orca.
        self.reader.stop()
        self.reader.switch(False)
        self.unpublish_bus_address()
        proc = self.desk.launch(PROGRAM, always_accessible=False)
        self.desk.find_window(LAYOUT.main.title_pattern)
        self.reader.switch(True)
        self.reader.start()
        self.round_after_orca_came(proc)

    def test_italian_voice_on_a_desktop_in_another_language(self):
        # Orca and the program on a desktop in another language. The program
        # says each object is Italian (with Qt 6.11; older Qt has no way to
        # say it of an object). Orca 51 reads that, and with its "switch
        # voice by the language of the interface" setting on, as a teacher
        # sets it, speaks with an Italian voice; Orca 43 and 48 have no such
        # setting and speak every program in the desktop's language.
        self.reader.stop()
        self.reader.language = "C.UTF-8"
        self.addCleanup(self.restart_reader_in, "it_IT.UTF-8")
        switching = self.reader.switch_voice_by_interface_language(True)
        if switching:
            self.addCleanup(self.reader.switch_voice_by_interface_language, False)
        self.reader.start()
        since = self.reader.mark()
        proc = self.desk.launch(PROGRAM, extra_env={"LANG": "C.UTF-8"}, unset=("LC_ALL",),
                                always_accessible=False)
        self.app = Program(self.desk, proc, LAYOUT, self.events)
        Child(self.desk, self.reader, self.app).question(since)
        lines = [line for _, line in self.reader.log.snapshot(since)]
        reported = [line for line in lines if "SPEECH GENERATOR: Reported locale of" in line]
        families = [line for line in lines if "SPEECH GENERATOR: Family updated to" in line]
        print(f"{self.reader.version()}, Qt {self.app.toolkit_version()}: "
              f"{len(reported)} locales reported, as {reported[:3]}; "
              f"voice families {families[:2]}", file=sys.stderr)
        if self.app.toolkit_version() >= (6, 11) and switching:
            self.assertTrue(any(line.endswith(" is it_IT") for line in reported), reported[:5])
            self.assertTrue(families, "Orca kept the desktop's voice")
            self.assertTrue(all("'it'" in line for line in families), families)

    def restart_reader_in(self, language):
        self.reader.stop()
        self.reader.language = language
        self.reader.start()

    def unpublish_bus_address(self):
        """Takes the accessibility bus's address off the X display, and puts
        it back after the test."""
        address = self.desk.accessibility_bus_address()
        self.desk.run(["xprop", "-root", "-remove", "AT_SPI_BUS"])
        if address:
            self.addCleanup(self.desk.run, ["xprop", "-root", "-f", "AT_SPI_BUS", "8s",
                                            "-set", "AT_SPI_BUS", address])

    def round_after_orca_came(self, proc):
        """A whole round by a child whose Orca started after the program."""
        self.app = Program(self.desk, proc, LAYOUT, self.events)
        self.child = child = Child(self.desk, self.reader, self.app)
        # The question, from the answer box as the focus comes back to it.
        since = child.mark()
        child.press("Tab")
        child.hear(r"^Ok\b", since)
        since = child.mark()
        child.press("shift+Tab")
        self.hear_the_question(since)
        self.wrong_answer()
        self.right_answer()
        self.grade()

if __name__ == "__main__":
    PROGRAM, TOOLS = arguments()
    LAYOUT = Layout(TOOLS)
    main()
