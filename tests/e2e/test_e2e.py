#!/usr/bin/python3
"""End-to-end test of the real Numerillo binary.

Usage: test_e2e.py PROGRAM BELLWATCH

Runs the program under a private Xvfb with the openbox window manager, a
private D-Bus session and the AT-SPI registry; drives it with real X input
(xdotool) at the centres of the controls, computed from the layout's twips;
reads what it shows through AT-SPI and through pixels of screenshots; hears
its beep through XKB bell events.
"""

import os
import re
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import walk  # noqa: E402
from desktop import Desktop, px  # noqa: E402

PROGRAM = BELLWATCH = None
DESK = None
pyatspi = None

# What a screen reader hears of the verdict box when a verdict is shown.
VERDICT_EVENTS = r"^object:(text-changed|state-changed:showing).*\tEsito della risposta$"
GRADE_EVENTS = r"^object:(text-changed|state-changed:showing).*\tGiudizio ottenuto$"

TABLE_TITLE = r"Aiuto \(Seleziona la risposta giusta!\)"
CROSS_TITLE = "Form2"
# What a screen reader calls the cross window, whose caption says nothing.
CROSS_NAME = "Aiuto: la riga e la colonna della domanda"

# Controls of the main window: x, y, width, height in twips, in the client
# area, or in their frame, whose own place is added.
CONTROLS = {
    "Text5": (3653, 840, 975, 675),
    "Text15": (1553, 120, 2055, 495),
    "Command1": (2093, 1800, 855, 495),
    "Image12": (120, 1560, 1095, 1095),
    "Image13": (3960, 1560, 1095, 1095),
    "Command4": (720, 4200, 1095, 375),
    "Command2": (2520, 4320, 735, 375),
    "Command3": (2520, 4920, 735, 375),
}


class Lines:
    """Collects the output lines of a helper process in a thread."""

    def __init__(self, proc):
        self.lines = []
        self.lock = threading.Lock()
        self.ready = threading.Event()
        threading.Thread(target=self._read, args=(proc,), daemon=True).start()

    def _read(self, proc):
        for line in proc.stdout:
            line = line.decode(errors="replace").rstrip("\n")
            if line == "ready":
                self.ready.set()
            with self.lock:
                self.lines.append(line)

    def count(self, pattern):
        with self.lock:
            return sum(1 for line in self.lines if re.search(pattern, line))


def wait_until(condition, timeout=5.0, what="a condition"):
    try:
        return Desktop.wait_for(condition, timeout, what)
    except TimeoutError as error:
        raise AssertionError(str(error)) from None


class Program:
    """One run of the program, seen from outside."""

    def __init__(self):
        self.proc = DESK.launch(PROGRAM)
        self.window = DESK.find_window("Numerillo")
        wait_until(self._find_app, 10, "the program on the accessibility bus")
        wait_until(lambda: self.text("Primo fattore"), 5, "the first question")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    self.app = app
                    return True
            except Exception:
                pass
        return False

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)

    # -- reading ----------------------------------------------------------
    def find(self, name, nth=0, window=None):
        found = [a for a in walk(self.app) if a.name == name
                 and (window is None or self.window_of(a) == window)]
        if len(found) <= nth:
            raise AssertionError(f"no accessible {name!r} (#{nth})")
        return found[nth]

    @staticmethod
    def window_of(accessible):
        while accessible.parent is not None and \
                accessible.parent.getRole() != pyatspi.ROLE_APPLICATION:
            accessible = accessible.parent
        return accessible.name

    def text(self, name):
        return self.find(name).queryText().getText(0, -1)

    def showing(self, name, nth=0):
        return self.find(name, nth).getState().contains(pyatspi.STATE_SHOWING)

    def enabled(self, name, nth=0):
        return self.find(name, nth).getState().contains(pyatspi.STATE_ENABLED)

    def focused(self):
        for a in walk(self.app):
            if a.getState().contains(pyatspi.STATE_FOCUSED):
                return a
        return None

    def factors(self):
        return int(self.text("Primo fattore")), int(self.text("Secondo fattore"))

    def origin(self):
        x, y, _, _ = DESK.client_geometry(self.window)
        return x, y

    def centre(self, name):
        x, y, w, h = CONTROLS[name]
        ox, oy = self.origin()
        return ox + px(x) + px(w) // 2, oy + px(y) + px(h) // 2

    def pixel_in(self, name, fx, fy):
        """Colour at a fraction of a control's box."""
        x, y, w, h = CONTROLS[name]
        ox, oy = self.origin()
        return DESK.pixel(ox + px(x) + int(px(w) * fx), oy + px(y) + int(px(h) * fy))

    def background(self):
        ox, oy = self.origin()
        return DESK.pixel(ox + 3, oy + 3)

    # -- acting -----------------------------------------------------------
    def click(self, name):
        DESK.click(*self.centre(name))

    def answer(self, text):
        self.click("Text5")
        DESK.key("ctrl+a", "BackSpace")
        if text:
            DESK.type(text)

    def wait_for_verdict_gone(self):
        wait_until(lambda: not self.showing("Esito della risposta"), 5, "the verdict to go")
        wait_until(lambda: self.enabled("Ok"), 5, "Ok to be enabled")

    def tab_to(self, matches, limit=60, key="Tab"):
        for _ in range(limit):
            focus = self.focused()
            if focus is not None and matches(focus):
                return focus
            DESK.key(key)
            time.sleep(0.05)
        raise AssertionError("the focus never reached the control")


def cell_centre(window_id, origin, row, column):
    x, y, _, _ = DESK.client_geometry(window_id)
    return (x + px(origin[0] + 360 * (column - 1)) + px(375) // 2,
            y + px(origin[1] + 360 * (row - 1)) + px(375) // 2)


class EndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global DESK, pyatspi
        DESK = Desktop(width=1280, height=1024)
        cls.addClassCleanup(DESK.stop)  # also when the set-up fails
        DESK.start()
        # The accessibility client below talks to this desktop's buses.
        DESK.share_with_this_process()
        import pyatspi as module
        pyatspi = module
        cls.bells = Lines(DESK._spawn([BELLWATCH], stdout=subprocess.PIPE))
        cls.events = Lines(DESK._spawn(["/usr/bin/python3", os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "atspi_events.py")],
            stdout=subprocess.PIPE))
        assert cls.bells.ready.wait(10), "bellwatch did not start"
        assert cls.events.ready.wait(10), "the event listener did not start"

    def setUp(self):
        self.p = Program()

    def tearDown(self):
        self.p.close()
        wait_until(lambda: not DESK.window_exists("Numerillo", visible=False), 5,
                   "the window to go")

    def test_correct_round(self):
        p = self.p
        a, b = p.factors()
        background = p.background()
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), background)  # hidden face
        bells = self.bells.count("bell")
        announced = self.events.count(VERDICT_EVENTS)

        p.answer(str(a * b))
        clicked = time.monotonic()
        p.click("Command1")
        wait_until(lambda: p.showing("Esito della risposta"), 2, "the verdict")
        self.assertEqual(p.text("Esito della risposta"), "ESATTO!!")
        self.assertEqual(p.text("Risposte esatte"), "1")
        self.assertEqual(p.pixel_in("Text15", 0.05, 0.5), "#0000ff")
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), "#ffd8d0")  # laughing face
        self.assertFalse(p.showing("Faccina che piange"))
        self.assertFalse(p.enabled("Ok"))
        self.assertEqual(p.text("Percentuale esatte"), "")
        wait_until(lambda: self.events.count(VERDICT_EVENTS) > announced, 2,
                   "the verdict announced on the accessibility bus")
        # Still there 1.2 s after the click (judged only if this machine got
        # here in time to tell).
        time.sleep(max(0.0, 1.2 - (time.monotonic() - clicked)))
        showing = p.showing("Esito della risposta")
        if time.monotonic() - clicked < 1.45:
            self.assertTrue(showing, "the verdict went before 1.5 s")

        p.wait_for_verdict_gone()
        self.assertEqual(p.text("Risposta"), "")
        self.assertEqual(p.text("Percentuale esatte"), "100")
        self.assertEqual(p.text("Percentuale errate"), "0")
        self.assertEqual(p.text("Errori"), "")
        self.assertEqual(p.pixel_in("Image13", 0.5, 0.51), background)
        self.assertEqual(self.bells.count("bell"), bells, "a correct answer beeped")
        self.assertEqual(p.focused().name, "Risposta")

    def test_wrong_round(self):
        p = self.p
        a, b = p.factors()
        background = p.background()
        bells = self.bells.count("bell")
        p.answer(str(a * b + 1))
        p.click("Command1")
        wait_until(lambda: p.showing("Esito della risposta"), 2, "the verdict")
        self.assertEqual(p.text("Esito della risposta"), "ERRATO!!")
        self.assertEqual(p.text("Errori"), "1")
        wait_until(lambda: self.bells.count("bell") == bells + 1, 2, "the beep")
        self.assertEqual(p.pixel_in("Image12", 0.5, 0.54), "#ffb8c0")  # crying face
        # The eyes are rings: their insides show the window behind.
        self.assertEqual(p.pixel_in("Image12", 52 / 152, 72 / 176), background)
        self.assertFalse(p.showing("Faccina che ride"))

        p.wait_for_verdict_gone()
        self.assertEqual(p.factors(), (a, b))
        self.assertEqual(p.text("Risposta"), str(a * b + 1))
        self.assertEqual(p.focused().name, "Risposta")
        self.assertEqual(p.text("Risposte esatte"), "")
        self.assertEqual(p.text("Percentuale esatte"), "0")
        self.assertEqual(p.text("Percentuale errate"), "100")

    def test_grade(self):
        p = self.p
        self.assertFalse(p.enabled("Giudizio"))
        announced = self.events.count(GRADE_EVENTS)
        p.click("Command1")  # with no answer: nothing is checked, the grade is enabled
        wait_until(lambda: p.enabled("Giudizio"), 2, "Giudizio enabled")
        p.click("Command4")
        wait_until(lambda: p.showing("Giudizio ottenuto"), 2, "the grade")
        self.assertEqual(p.text("Giudizio ottenuto"), "NON SUFFICIENTE")
        self.assertFalse(p.enabled("Giudizio"))
        wait_until(lambda: self.events.count(GRADE_EVENTS) > announced, 2,
                   "the grade announced on the accessibility bus")

        a, b = p.factors()
        p.answer(str(a * b))
        p.click("Command1")
        p.wait_for_verdict_gone()
        p.click("Command4")
        wait_until(lambda: p.text("Giudizio ottenuto") == "OTTIMO", 2, "the new grade")

    def test_full_table_help(self):
        p = self.p
        a, b = p.factors()
        p.click("Command2")
        table = DESK.find_window(TABLE_TITLE)
        wait_until(lambda: DESK.client_geometry(table)[:2] == (371, 110), 3,
                   "the table at its fixed place, 5565, 1650 twips")
        self.assertEqual(DESK.client_geometry(table)[2:], (300, 279))
        # The same icon as the main window's.
        icon = lambda window: DESK.run(["xprop", "-id", str(window), "_NET_WM_ICON"])
        self.assertIn(b"Icon (", icon(table))
        self.assertEqual(icon(table).split(b"=", 1)[1], icon(p.window).split(b"=", 1)[1])
        self.assertEqual(p.text("Aiuti con la tabella"), "1")
        self.assertIn(p.text("Errori"), ("0.25", "0,25"))
        self.assertFalse(p.enabled("Aiuto", 0))

        # Moved by the pupil, it comes back where it was after a cell click.
        DESK.run(["xdotool", "windowmove", "--sync", str(table), "600", "400"])
        moved = wait_until(lambda: DESK.client_geometry(table)[:2] != (371, 110) and
                           DESK.client_geometry(table)[:2], 3, "the move")
        DESK.click(*cell_centre(table, (443, 285), a, b))
        wait_until(lambda: p.text("Risposta") == str(a * b), 3, "the product in the answer box")
        wait_until(lambda: not DESK.window_exists(TABLE_TITLE), 3, "the table to hide")

        p.click("Command1")
        p.wait_for_verdict_gone()
        self.assertEqual(p.text("Risposte esatte"), "1")
        self.assertEqual(p.text("Percentuale esatte"), "80")
        p.click("Command2")
        table = DESK.find_window(TABLE_TITLE)
        self.assertEqual(DESK.client_geometry(table)[:2], moved)

        # The close box discards it; the next opening is at the fixed place.
        DESK.run(["xdotool", "windowactivate", "--sync", str(table)])
        DESK.key("alt+F4")
        wait_until(lambda: not DESK.window_exists(TABLE_TITLE, visible=False), 3,
                   "the table to close")
        p.click("Command1")  # enables help 1 again
        time.sleep(0.3)
        p.click("Command2")
        table = DESK.find_window(TABLE_TITLE)
        wait_until(lambda: DESK.client_geometry(table)[:2] == (371, 110), 3,
                   "the new table at the fixed place")

    def test_cross_help(self):
        p = self.p
        a, b = p.factors()
        p.click("Command3")
        cross = DESK.find_window(CROSS_TITLE)
        self.assertEqual(DESK.client_geometry(cross)[2:], (312, 289))
        self.assertIn(p.text("Errori"), ("0.5", "0,5"))
        self.assertEqual(p.text("Aiuti con la croce"), "1")

        expected_focus = "100" if a == 10 else str(10 * b)
        focus = wait_until(lambda: p.focused() if p.focused() is not None and
                           p.window_of(p.focused()) == CROSS_NAME else None,
                           3, "the focus in the cross window")
        self.assertEqual(focus.name, expected_focus)
        frame = p.find(CROSS_NAME)
        visible = sorted(int(c.name) for c in walk(frame)
                         if c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                         and c.getState().contains(pyatspi.STATE_SHOWING))
        self.assertEqual(visible, sorted([a * k for k in range(1, 11)] +
                                         [b * k for k in range(1, 11) if k != a]))
        # The crossing, seen on screen: a cell of its band colour.
        bands = ["#ff8080", "#ffe0c0", "#c0ffc0", "#c0c0ff", "#ffc0ff",
                 "#c0ffff", "#ffffc0", "#ffc080", "#ffff80", "#80ff80"]
        cx, cy = cell_centre(cross, (533, 360), a, b)
        self.assertEqual(DESK.pixel(cx - 8, cy - 8), bands[min(a, b) - 1])

        DESK.click(cx, cy)
        wait_until(lambda: p.text("Risposta") == str(a * b), 3, "the product in the answer box")
        wait_until(lambda: not DESK.window_exists(CROSS_TITLE, visible=False), 3,
                   "the cross window to close")

    def test_keyboard_only_round(self):
        p = self.p
        self.assertEqual(p.focused().name, "Risposta")
        a, b = p.factors()
        DESK.type(str(a * b))
        DESK.key("Return")  # Enter does not press "Ok"
        time.sleep(0.3)
        self.assertFalse(p.showing("Esito della risposta"))
        p.tab_to(lambda f: f.name == "Ok")
        DESK.key("space")
        wait_until(lambda: p.text("Esito della risposta") == "ESATTO!!", 2, "the verdict")
        p.wait_for_verdict_gone()
        self.assertEqual(p.focused().name, "Risposta")

        # Help 1 by keyboard: Tab to it, Space, Tab to the product, Space.
        a, b = p.factors()
        p.tab_to(lambda f: f.name == "Aiuto" and "tabella" in f.description)
        DESK.key("space")
        DESK.find_window(TABLE_TITLE)
        wait_until(lambda: p.focused() is not None and p.focused().name == "1", 3,
                   "the focus on the first cell")
        p.tab_to(lambda f: f.description == f"{a} per {b}", limit=110)
        DESK.key("space")
        wait_until(lambda: p.text("Risposta") == str(a * b), 3, "the picked product")
        wait_until(lambda: not DESK.window_exists(TABLE_TITLE), 3, "the table to hide")
        p.tab_to(lambda f: f.name == "Ok")
        DESK.key("space")
        wait_until(lambda: p.text("Risposte esatte") == "2", 3, "the second right answer")
        p.wait_for_verdict_gone()

        # Help 2 by keyboard.
        a, b = p.factors()
        p.tab_to(lambda f: f.name == "Aiuto" and "riga" in f.description)
        DESK.key("space")
        DESK.find_window(CROSS_TITLE)
        p.tab_to(lambda f: f.description == f"{a} per {b}", limit=25)
        DESK.key("space")
        wait_until(lambda: p.text("Risposta") == str(a * b), 3, "the picked product")
        p.tab_to(lambda f: f.name == "Ok")
        DESK.key("space")
        wait_until(lambda: p.text("Risposte esatte") == "3", 3, "the third right answer")
        p.wait_for_verdict_gone()
        self.assertEqual(p.text("Aiuti con la tabella"), "1")
        self.assertEqual(p.text("Aiuti con la croce"), "1")

    def test_closing_main_window_ends_program(self):
        p = self.p
        p.click("Command2")
        DESK.find_window(TABLE_TITLE)
        p.click("Command3")
        DESK.find_window(CROSS_TITLE)
        a, b = p.factors()
        p.answer(str(a * b))
        p.click("Command1")  # and close during the pause
        DESK.run(["xdotool", "windowactivate", "--sync", str(p.window)])
        DESK.key("alt+F4")
        self.assertEqual(p.proc.wait(10), 0)
        for title in ("Numerillo", TABLE_TITLE, CROSS_TITLE):
            self.assertFalse(DESK.window_exists(title, visible=False), title)


class HighDpi(unittest.TestCase):
    """Twice the scale: every window twice its size, controls in proportion."""

    def run_scaled(self, scale):
        desk = Desktop(width=1600, height=1200, scale=scale, accessibility=False)
        with desk:
            app = desk.launch(PROGRAM)
            window = desk.find_window("Numerillo")
            time.sleep(0.3)
            geometry = desk.client_geometry(window)
            x, y = geometry[:2]
            # Ok's red fill, at its scaled place, and the grey beside it.
            ok = CONTROLS["Command1"]
            inside = desk.pixel(x + round(px(ok[0]) * scale) + 4,
                                y + round((px(ok[1]) + px(ok[3]) / 2) * scale))
            outside = desk.pixel(x + round(px(ok[0]) * scale) - 3,
                                 y + round((px(ok[1]) + px(ok[3]) / 2) * scale))
            # The help windows, scaled too.
            desk.click(x + round((px(2520) + 20) * scale), y + round((px(4920) + 10) * scale))
            cross = desk.find_window(CROSS_TITLE)
            cross_size = desk.client_geometry(cross)[2:]
            app.terminate()
            app.wait(10)
            return geometry[2:], inside, outside, cross_size

    def test_twice_the_size(self):
        size, inside, outside, cross = self.run_scaled(2)
        self.assertEqual(size, (688, 782))
        self.assertEqual(cross, (624, 578))
        self.assertEqual(inside, "#ff0000")
        self.assertNotEqual(outside, "#ff0000")

    def test_one_and_a_half(self):
        size, inside, _, cross = self.run_scaled(1.5)
        self.assertEqual(size, (516, 586))  # 391 x 1.5, rounded down
        self.assertEqual(inside, "#ff0000")
        self.assertEqual(cross, (468, 434))


if __name__ == "__main__":
    import warnings
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    PROGRAM, BELLWATCH = (os.path.abspath(a) for a in sys.argv[1:3])
    del sys.argv[1:3]
    unittest.main(verbosity=2)
