#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end harness's own judgements: the screen reader rounds' on
Orca log lines written here, and which leftover helpers are orphans, on
processes started here. A harness that lets a fault pass would report a
child's loss as a success; one that stops what is not its own breaks the
tests of whoever else runs them on the machine.

Usage: test_harness.py
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from processes import OWNER, owner_mark, stop_orphans, wait_for  # noqa: E402
from screenreader import (braille_line, dead_objects_held, kept_for_flash_time,  # noqa: E402
                          logged_at, speech_lost)

VERDICT = "15:26:51.120656 - BRAILLE LINE:  'numerillo frame ERRATO!! Quanto fa 6 per 4?'"


def later(seconds, text="BRAILLE LINE:  'numerillo frame Risposta 24 $l'"):
    """An Orca log line `seconds` after the verdict's."""
    at = logged_at(VERDICT) + seconds
    hours, rest = divmod(at, 3600)
    minutes, secs = divmod(rest, 60)
    return f"{int(hours):02d}:{int(minutes):02d}:{secs:09.6f} - {text}"


class Harness(unittest.TestCase):
    def test_log_times(self):
        self.assertAlmostEqual(logged_at(VERDICT), 15 * 3600 + 26 * 60 + 51.120656)
        self.assertAlmostEqual(logged_at(later(5.0)) - logged_at(VERDICT), 5.0)
        # Across a minute and an hour.
        self.assertAlmostEqual(logged_at("15:59:59.900000 - x") + 0.2,
                               logged_at("16:00:00.100000 - x"))

    def test_the_verdict_kept_for_the_flash_time(self):
        cases = [
            (5.0, True, "the flash time, to the microsecond"),
            (4.95, True, "within the log's lateness"),
            (6.3, True, "longer, where the next key came late"),
            (4.75, False, "taken off a quarter of a second early"),
            (2.0, False, "taken off by the focus told at the pause's end"),
        ]
        for seconds, kept, name in cases:
            with self.subTest(name):
                long_enough, measured = kept_for_flash_time(VERDICT, later(seconds))
                self.assertEqual(long_enough, kept)
                self.assertAlmostEqual(measured, seconds, places=5)

    def test_braille_lines_found_by_what_they_show(self):
        lines = [
            "15:26:50.000000 - SPEECH OUTPUT: 'ERRATO!!'",
            "15:26:50.500000 - BRAILLE LINE:  'numerillo frame Ok pulsante'",
            VERDICT,
            later(5.0),
        ]
        self.assertEqual(braille_line(lines, "ERRATO!!"), 2)
        self.assertEqual(braille_line(lines, r"Risposta 24"), 3)
        self.assertIsNone(braille_line(lines, "ESATTO!!"))


    def test_speech_lost_only_while_orca_stays_silent(self):
        lost = "15:26:50.100000 - SPEECH DISPATCHER: Connection lost. Trying to reconnect."
        said = "15:26:50.200000 - SPEECH OUTPUT: 'tabulazione' {'established': False}"
        key = "15:26:50.300000 - KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT"
        self.assertTrue(speech_lost([said, lost, key]))
        self.assertFalse(speech_lost([lost, said, key]), "Orca spoke again after it")
        self.assertFalse(speech_lost([said, key]))

    def test_dead_objects_held_until_orca_forgets_them(self):
        said = "09:10:20.100000 - SPEECH OUTPUT: 'tabulazione' {'established': False}"
        dead = ("09:10:28.652068 - AXObject: Adding to known dead objects "
                "ax_utilities_debugging.as_string:70 > ax_object.get_role_name:812")
        timer = "09:10:52.260008 - AXObject: Clearing local cache."
        changed = "09:10:53.000000 - AXObject: Clearing local cache. Reason: children-changed event."
        orca51 = ("09:10:52.260008 - AXCacheManager: Invalidating  caches AXObject.known-dead, "
                  "AXObject.object-attributes  Reason: Automatic interval-based clearing.")
        self.assertTrue(dead_objects_held([said, dead, said]))
        for forgotten in (timer, changed, orca51):
            with self.subTest(forgotten):
                self.assertFalse(dead_objects_held([dead, said, forgotten]))
                self.assertTrue(dead_objects_held([dead, forgotten, dead]), "marked again after")
                self.assertTrue(dead_objects_held([dead, said, forgotten], since=2),
                                "held when the review began, forgotten later")
                self.assertTrue(dead_objects_held([forgotten, said, dead], since=1),
                                "marked while the review went on")
                self.assertFalse(dead_objects_held([dead, forgotten, said], since=2))
        self.assertFalse(dead_objects_held([said]), "Orca 43 keeps no such list")


class Orphans(unittest.TestCase):
    def helper(self, mark):
        """A helper that carries mark as its test's."""
        proc = subprocess.Popen(["sleep", "300"], env=dict(os.environ, **{OWNER: mark}))
        self.addCleanup(proc.wait)
        self.addCleanup(proc.kill)
        return proc

    def test_only_orphans_of_this_namespace_are_stopped(self):
        gone = subprocess.Popen(["true"])
        gone_mark = owner_mark(gone.pid)
        gone.wait()
        namespace = os.readlink("/proc/self/ns/pid")
        helpers = {
            "of a test that is gone": (self.helper(gone_mark), True),
            "of a test whose number is another's now": (
                self.helper(f"{namespace}/{os.getpid()}/1"), True),
            "of this test": (self.helper(owner_mark()), False),
            "of a test in another PID namespace": (self.helper("pid:[1]/7619/4242"), False),
            "in no form of ours": (self.helper("7619"), False),
        }
        stop_orphans()
        for name, (proc, orphan) in helpers.items():
            with self.subTest(name):
                if orphan:
                    wait_for(lambda: proc.poll() is not None, 5, f"the helper {name} to end")
                else:
                    self.assertIsNone(proc.poll(), f"the helper {name} was stopped")


if __name__ == "__main__":
    unittest.main(verbosity=2)
