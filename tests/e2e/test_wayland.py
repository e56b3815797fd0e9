#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numerillo on a Wayland desktop: the weston compositor, headless.

Usage: test_wayland.py PROGRAM TOOLS_DIR

With Xwayland, as GNOME and KDE Plasma sessions run, and QT_QPA_PLATFORM
unset: the program runs through X, so the full table opens at its fixed
place, and a wrong answer rings the X bell and nothing else: the null sink
records silence and the program never maps libcanberra. Without any X
display: it runs natively, a whole round plays, and a wrong answer plays the
desktop's alert sound, recorded from PulseAudio's null sink. The program is
driven through AT-SPI, which works the same on both.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import DesktopTestCase, wait_for  # noqa: E402
from driver import Program  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402
from testmain import arguments, main  # noqa: E402
from wayland import WaylandDesktop, loudness  # noqa: E402

PROGRAM = TOOLS = LAYOUT = None
# Louder than this is a sound; the null sink's silence is 0.
HEARD = 1000


class OnWeston(DesktopTestCase):
    desktop_class = WaylandDesktop

    def tearDown(self):
        self.p.close()

    def table_client_corner(self):
        """Where the compositor shows the table's client area, on its own
        screenshot: the fill of the cell 7 x 7 starts 2 px inside the cell.
        Its band's colour is the first to be found on screen: no control of
        the main window has it, and the top left cell, which has the focus,
        shows it with another fill."""
        found = Picture(self.desk.screenshot()).find(LAYOUT.band_of(7, 7))
        x, y, _, _ = LAYOUT.table.cell_box(7, 7)
        return found and (found[0] - x - 2, found[1] - y - 2)

    def libraries(self):
        with open(f"/proc/{self.p.proc.pid}/maps") as f:
            return {line.split()[-1] for line in f if "/" in line}

    def test_through_xwayland_table_at_its_place_and_bell_rings(self):
        self.p = p = Program.launch(self.desk, PROGRAM, LAYOUT, without_x=False)
        desk = self.desk
        # Through X: the window is an X window of Xwayland's display.
        desk.find_window(LAYOUT.main.title_pattern)
        p.press("Aiuto", "tabella intera")
        desk.find_window(LAYOUT.table.title_pattern)
        # Xwayland does not report the compositor's placement to X clients.
        corner = wait_for(self.table_client_corner, 5, "the table on screen")
        frame_left, frame_top = LAYOUT.table.place
        self.assertTrue(frame_left <= corner[0] <= frame_left + 12 and
                        frame_top <= corner[1] <= frame_top + 40,
                        f"the table's client area at {corner}, not inside a frame at "
                        f"{frame_left}, {frame_top}")
        print(f"weston's screenshot: the table's client area at {corner}", file=sys.stderr)

        _, bells = desk.spawn_reading([os.path.join(TOOLS, "bellwatch")], ready="ready")
        desk.record()
        a, b = p.factors()
        p.set_answer(str(a * b + 1))
        p.press("Ok")
        wait_for(lambda: bells.count("^bell$"), 3, "the bell of a wrong answer")
        p.wait_ready()
        sound = desk.stop_recording()
        self.assertEqual(bells.count("^bell$"), 1, "one bell, once")
        # The X bell and nothing else: a child with a sound server would hear
        # the desktop's sound as well.
        self.assertLess(loudness(sound), HEARD, "a sound played besides the X bell")
        self.assertFalse([lib for lib in self.libraries() if "libcanberra" in lib],
                         "the alert sound's library was loaded on X")
        print(f"bellwatch: {bells.count('^bell$')} bell; null sink: {len(sound)} bytes, "
              f"peak {loudness(sound)}", file=sys.stderr)

    def test_native_without_x_round_plays_and_wrong_answer_sounds(self):
        desk = self.desk
        # The dynamic loader's own account of the names it looked for.
        loader_log = os.path.join(desk.tmp.name, "loader")
        self.p = p = Program.launch(desk, PROGRAM, LAYOUT, without_x=True,
                                    extra_env={"LD_DEBUG": "libs", "LD_DEBUG_OUTPUT": loader_log})
        with open(f"/proc/{p.proc.pid}/environ", "rb") as f:
            self.assertFalse([v for v in f.read().split(b"\0") if v.startswith(b"DISPLAY=")])
        # The window is up (its first question read through AT-SPI), and not
        # on X.
        self.assertFalse(desk.window_exists(LAYOUT.main.title_pattern, visible=False),
                         "an X window, not a Wayland one")

        p.answer_right()
        p.press("Aiuto", "riga e la colonna")
        wait_for(lambda: p.text("Aiuti con la croce") == "1", 3, "help 2 counted")
        self.assertFalse([lib for lib in self.libraries() if "libcanberra" in lib],
                         "the alert sound's library loaded before any wrong answer")

        # A right answer is silent; a wrong one plays the alert sound.
        desk.record()
        a2, b2 = p.factors()
        p.set_answer(str(a2 * b2 + 1))
        p.press("Ok")
        wait_for(lambda: p.text("Errate") in ("1.5", "1,5"), 3, "the error counted")
        wait_for(lambda: loudness(desk.recorded()) > HEARD, 5, "the alert sound")
        sound = desk.stop_recording()
        print(f"null sink's monitor: {len(sound)} bytes recorded, peak {loudness(sound)}",
              file=sys.stderr)
        self.assertTrue([lib for lib in self.libraries() if "libcanberra" in lib],
                        "the sound came from elsewhere than the desktop's sound library")
        # By the name the runtime package installs (libcanberra0), not by
        # the development symlink, which a system without libcanberra-dev
        # does not have.
        with open(f"{loader_log}.{p.proc.pid}", errors="replace") as f:
            asked = set(re.findall(r"find library=(libcanberra[^ ]*) ", f.read()))
        self.assertEqual(asked, {"libcanberra.so.0"})
        p.wait_ready()
        self.assertEqual(p.text("Percentuale esatte"), "40")


if __name__ == "__main__":
    PROGRAM, TOOLS = arguments()
    LAYOUT = Layout(TOOLS)
    main()
