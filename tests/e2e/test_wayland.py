#!/usr/bin/python3
"""Numerillo on a Wayland desktop: the weston compositor, headless.

Usage: test_wayland.py PROGRAM BELLWATCH

With Xwayland, as GNOME and KDE Plasma sessions run, and QT_QPA_PLATFORM
unset: the program runs through X, so the full table opens at its fixed
place and a wrong answer rings the X bell. Without any X display: it runs
natively, a whole round plays, and a wrong answer plays the desktop's alert
sound, recorded from PulseAudio's null sink. The program is driven through
AT-SPI, which works the same on both.
"""

import array
import os
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Driver  # noqa: E402
from picture import Picture  # noqa: E402
from wayland import WaylandDesktop  # noqa: E402

PROGRAM = BELLWATCH = None
TABLE_TITLE = r"Aiuto \(Seleziona la risposta giusta!\)"


class OnWeston(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = WaylandDesktop()
        cls.addClassCleanup(cls.desk.stop)  # also when the set-up fails
        cls.desk.start()
        cls.desk.share_with_this_process()
        import pyatspi
        cls.pyatspi = pyatspi

    def tearDown(self):
        self.p.close()

    def table_client_corner(self):
        time.sleep(0.2)
        found = Picture(self.desk.screenshot()).find((0xFF, 0x80, 0x80))
        return found and (found[0] - 32, found[1] - 21)

    @staticmethod
    def loudness(samples):
        values = array.array("h", samples[:len(samples) // 2 * 2])
        return max((abs(v) for v in values), default=0)

    def test_through_xwayland_table_at_its_place_and_bell_rings(self):
        self.p = p = Driver(self.desk, self.pyatspi, PROGRAM, without_x=False)
        desk = self.desk
        # Through X: the window is an X window of Xwayland's display.
        desk.find_window("Numerillo")
        p.press("Aiuto", "tabella intera")
        desk.find_window(TABLE_TITLE)
        # Where the compositor shows it, on its own screenshot: the top left
        # cell's fill starts 2 px inside the cell, at the grid origin (30, 19).
        # Xwayland does not report the compositor's placement to X clients.
        corner = desk.wait_for(lambda: self.table_client_corner(), 5, "the table on screen")
        frame_left, frame_top = 371, 110
        self.assertTrue(frame_left <= corner[0] <= frame_left + 12 and
                        frame_top <= corner[1] <= frame_top + 40,
                        f"the table's client area at {corner}, not inside a frame at 371, 110")
        print(f"weston's screenshot: the table's client area at {corner}", file=sys.stderr)

        bells = []
        watch = desk._spawn([BELLWATCH], stdout=subprocess.PIPE)
        threading.Thread(target=lambda: bells.extend(watch.stdout), daemon=True).start()
        desk.wait_for(lambda: bells, 5, "bellwatch")  # its "ready"
        a, b = p.factors()
        p.answer(str(a * b + 1))
        p.press("Ok")
        desk.wait_for(lambda: len(bells) == 2, 3, "the bell of a wrong answer")
        p.wait_ready()
        time.sleep(0.3)
        self.assertEqual(len(bells), 2, "one bell, once")
        print(f"bellwatch: {bells[1].decode().strip()}", file=sys.stderr)

    def test_native_without_x_round_plays_and_wrong_answer_sounds(self):
        self.p = p = Driver(self.desk, self.pyatspi, PROGRAM, without_x=True)
        desk = self.desk
        with open(f"/proc/{p.proc.pid}/environ", "rb") as f:
            self.assertFalse([v for v in f.read().split(b"\0") if v.startswith(b"DISPLAY=")])
        time.sleep(0.5)
        self.assertFalse(desk.window_exists("Numerillo"), "an X window, not a Wayland one")

        a, b = p.factors()
        p.answer(str(a * b))
        p.press("Ok")
        desk.wait_for(lambda: p.text("Risposte esatte") == "1", 3, "the right answer counted")
        p.wait_ready()
        p.press("Aiuto", "riga e la colonna")
        desk.wait_for(lambda: p.text("Aiuti con la croce") == "1", 3, "help 2 counted")

        # A right answer is silent; a wrong one plays the alert sound.
        desk.record()
        time.sleep(0.5)
        a2, b2 = p.factors()
        p.answer(str(a2 * b2 + 1))
        p.press("Ok")
        desk.wait_for(lambda: p.text("Errori") in ("1.5", "1,5"), 3, "the error counted")
        time.sleep(2)
        sound = desk.stop_recording()
        self.assertGreater(len(sound), 8000, "nothing was recorded")
        self.assertGreater(self.loudness(sound), 1000, "the wrong answer made no sound")
        print(f"null sink's monitor: {len(sound)} bytes recorded, peak {self.loudness(sound)}",
              file=sys.stderr)
        p.wait_ready()
        self.assertEqual(p.text("Percentuale esatte"), "40")


if __name__ == "__main__":
    import warnings
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    PROGRAM, BELLWATCH = (os.path.abspath(a) for a in sys.argv[1:3])
    del sys.argv[1:3]
    unittest.main(verbosity=2)
