#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The conformance report's check, on the report as it is and on copies of
it with the faults it is there to catch: a claim the tests do not back,
clauses left out, a title or a term not the standard's, the editions
disagreeing.

Usage: test_conformance_report.py SOURCE_DIR
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import conformance_report  # noqa: E402

SOURCE = None
ENGLISH, ITALIAN = "docs/conformance-en.md", "docs/conformita-it.md"


def reflow_supported(text, edition):
    """Reflow claimed, citing a test that exists but does not hold it."""
    verdict = "Supports" if edition == ENGLISH else "Supportato"
    return re.sub(r"^(\| 11\.1\.4\.10 [^|]*\| [^|]*\| [^|]*\| )[^|]*\| [^|]*\|$",
                  rf"\g<1>{verdict} | `tst_form1::startUp` |", text, flags=re.M)


def split_reflow(text, edition):
    return re.sub(r"^\| 11\.1\.4\.10 ", "| 11.1.4.10.1 ", text, flags=re.M)


def without(pattern):
    return lambda text, edition: re.sub(pattern, "", text, flags=re.M)


def english_only(edit):
    return lambda text, edition: edit(text, edition) if edition == ENGLISH else text


def retitled(text, edition):
    return text.replace("| 11.5.2.6 Row, column, and headers |", "| 11.5.2.6 Tables |")


def reworded(text, edition):
    return text.replace("| 5.3 Biometria | Non applicabile |", "| 5.3 Biometria | Non pertinente |")


def closed_claimed(text, edition):
    return re.sub(r"^(\| 5\.1\.3\.8 [^|]*\| )Not applicable( \|)", r"\1Supports\2", text,
                  flags=re.M)


def level_lowered(text, edition):
    return re.sub(r"^(\| 11\.1\.4\.3 [^|]*\| 1\.4\.3 \| )AA( \|)", r"\1A\2", text, flags=re.M)


def rows_swapped(text, edition):
    """The rows of 11.5.2.5 and 11.5.2.6 in each other's place."""
    return re.sub(r"^(\| 11\.5\.2\.5 [^\n]*\n)(\| 11\.5\.2\.6 [^\n]*\n)", r"\2\1", text,
                  flags=re.M)


def unreachable_contact(text, edition):
    return text.replace("____________________", "numerillo@numerillo.invalid")


class ConformanceCheck(unittest.TestCase):
    def copy_of_the_report(self, change):
        """A tree with the report's editions changed, the tests as they are;
        whether the change changed anything."""
        tree = tempfile.TemporaryDirectory()
        self.addCleanup(tree.cleanup)
        os.mkdir(os.path.join(tree.name, "docs"))
        for name in ("conformance-en.md", "conformita-it.md", "accessibilita.md"):
            shutil.copy(os.path.join(SOURCE, "docs", name), os.path.join(tree.name, "docs"))
        os.symlink(os.path.join(SOURCE, "tests"), os.path.join(tree.name, "tests"))
        changed = False
        for edition in (ENGLISH, ITALIAN):
            path = os.path.join(tree.name, edition)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(change(text, edition))
            changed |= change(text, edition) != text
        return tree.name, changed

    def test_the_report_holds(self):
        self.assertEqual(conformance_report.problems(SOURCE), [])

    def test_faults_are_found(self):
        cases = [
            ("reflow claimed with a test that does not hold it", reflow_supported,
             "11.1.4.10: tst_form1::startUp does not say it holds 11.1.4.10"),
            ("clause 12 left out", without(r"^\| 12\.[^\n]*\n"), "12.1.1 is missing"),
            ("the void rows of 11.1.4 left out", without(r"^\| 11\.1\.4\.[6-9] [^\n]*\n"),
             "11.1.4.6 is missing"),
            ("Reflow split as the VPAT forms split it", split_reflow,
             "11.1.4.10.1 is not a clause of the table"),
            ("11.5.2.5 left out", without(r"^\| 11\.5\.2\.5 [^\n]*\n"), "11.5.2.5 is missing"),
            ("a clause under another title", retitled, "11.5.2.6 is titled 'Tables'"),
            ("a verdict word not the form's", reworded,
             "5.3 has 'Non pertinente', which is not a term of the form"),
            ("a closed-functionality clause claimed", closed_claimed,
             "5.1.3.8 (closed) can only be not applicable"),
            ("the editions disagreeing", english_only(closed_claimed),
             "5.1.3.8: the editions disagree"),
            ("a criterion at another WCAG level", level_lowered,
             "11.1.4.3 is not given as WCAG 1.4.3, level AA"),
            ("two rows out of the standard's order", rows_swapped,
             "the rows are not in the standard's order"),
            ("a contact that receives no mail", unreachable_contact,
             "an address that cannot receive mail"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                tree, changed = self.copy_of_the_report(change)
                self.assertTrue(changed, "the edit changed nothing")
                found = conformance_report.problems(tree)
                self.assertTrue(any(expected in p for p in found), found)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
