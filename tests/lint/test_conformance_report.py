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
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import conformance_report  # noqa: E402
from testmain import main  # noqa: E402

SOURCE = None
ENGLISH, ITALIAN = "docs/conformance-en.md", "docs/conformita-it.md"


def reflow_supported(text, edition):
    """Reflow claimed, citing a test that exists but does not hold it."""
    verdict = "Supports" if edition == ENGLISH else "Soddisfatto"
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


def supported_as_it_stood(text, edition):
    """11.7 raised to the top verdict, its remark left saying what is unmet."""
    partial, full = (("Partially supports", "Supports") if edition == ENGLISH
                     else ("Parzialmente soddisfatto", "Soddisfatto"))
    return re.sub(r"^(\| 11\.7 [^|]*\| )" + partial, r"\g<1>" + full, text, flags=re.M)


def summary_emptied(text, edition):
    return re.sub(r"^(- \*\*(?:Partially supports|Parzialmente soddisfatto):\*\*).*?(?=^- \*\*)",
                  r"\1 none.\n", text, flags=re.M | re.S)


def redefined(text, edition):
    return text.replace("at least one method\n  that meets the criterion",
                        "some method\n  that meets the criterion").replace(
        "almeno un modo che\n  soddisfa il criterio", "qualche modo che\n  soddisfa il criterio")


def disclaimer_dropped(text, edition):
    return re.sub(r"^## (Legal disclaimer|Note legali)\n.*", "", text, flags=re.M | re.S)


def version_stale(text, edition):
    return text.replace("| Numerillo 1.0.0 |", "| Numerillo 0.9.0 |")


def date_moved(text, edition):
    """The Italian edition dated another day."""
    return re.sub(r"^(\| Data del rapporto \| )\d+", r"\g<1>28", text, flags=re.M)


def orca_moved(text, edition):
    """The Italian edition alone naming another Orca for Debian 12."""
    return text.replace("| 43.1 | 48.1 |", "| 43.2 | 48.1 |") if edition == ITALIAN else text


def nvda_claimed(text, edition):
    return text.replace("| no screen reader |", "| NVDA 2024.4 and Narrator |")


def windows_supported(text, edition):
    """The screen reader's 4.2.1 claimed for Windows, where none was tried."""
    return re.sub(r"^(\| 4\.2\.1 [^|]*\| [^|]*\| )(Not evaluated|Non valutato)",
                  lambda m: m.group(1) + ("Supports" if edition == ENGLISH else "Soddisfatto"),
                  text, flags=re.M)


def unreachable_contact(text, edition):
    return text.replace("____________________", "numerillo@numerillo.invalid")


def copy_of_the_report(case, change, tests_copied=False):
    """A tree with the report's editions changed, and the tests as they are,
    linked or (tests_copied) copied to be edited; whether the change changed
    anything."""
    tree = tempfile.TemporaryDirectory()
    case.addCleanup(tree.cleanup)
    os.mkdir(os.path.join(tree.name, "docs"))
    for name in ("conformance-en.md", "conformita-it.md", "accessibilita.md",
                 "revisione-accessibilita.md"):
        shutil.copy(os.path.join(SOURCE, "docs", name), os.path.join(tree.name, "docs"))
    if tests_copied:
        shutil.copytree(os.path.join(SOURCE, "tests"), os.path.join(tree.name, "tests"))
    for shared in ("CMakeLists.txt", "debian") + (() if tests_copied else ("tests",)):
        os.symlink(os.path.join(SOURCE, shared), os.path.join(tree.name, shared))
    changed = False
    for edition in (ENGLISH, ITALIAN):
        path = os.path.join(tree.name, edition)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(change(text, edition))
        changed |= change(text, edition) != text
    return tree.name, changed


class ConformanceCheck(unittest.TestCase):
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
            ("a Supports whose remark still says what is unmet", supported_as_it_stood,
             "11.7 is a Supports whose remark says"),
            ("the summary of what is not Supports emptied", summary_emptied,
             "the summary's 'Partially supports' lists [], not the rows"),
            ("a term defined in other words", redefined,
             "the terms are not defined in the form's words"),
            ("the legal disclaimer dropped", disclaimer_dropped, "no legal disclaimer"),
            ("a stale version", english_only(version_stale),
             "the product's version is not the tree's (1.0.0)"),
            ("the editions' dates apart", date_moved, "the editions disagree in the dates"),
            ("the editions' Orca apart", orca_moved,
             "the editions disagree in the versions of what was tried"),
            ("Windows screen readers claimed as tried", english_only(nvda_claimed),
             "NVDA is claimed as tried, and no test runs it"),
            ("a screen reader's verdict claimed for Windows", windows_supported,
             "4.2.1 claims 'Supports' on Windows, where no screen reader was tried"),
            ("a verdict by platform left out", without(r"^\| 11\.5\.2\.8 [^|]*\| [^|]*\| "
                                                        r"(Not evaluated|Non valutato) \|\n"),
             "11.5.2.8 rests on a screen reader, and has no verdict by platform"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                tree, changed = copy_of_the_report(self, change)
                self.assertTrue(changed, "the edit changed nothing")
                found = conformance_report.problems(tree)
                self.assertTrue(any(expected in p for p in found), found)
                print(f"{name}: {next(p for p in found if expected in p)}", file=sys.stderr)


class Evidence(unittest.TestCase):
    """A test that says it holds a clause gives the clause's kind of evidence:
    the auditor's edit, a "Conformance:" comment added over a test that
    checks something else, and the clause's Supports citing it."""

    def test_a_comment_added_over_another_test(self):
        def cite_the_drill(report, edition):
            return re.sub(r"^(\| 11\.1\.4\.3 [^\n]*)`tst_form1::textsReadableOnTheirFills`",
                          r"\1`tst_drill::wrongAnswerKeepsQuestion`", report, flags=re.M)

        tree, changed = copy_of_the_report(self, cite_the_drill, tests_copied=True)
        self.assertTrue(changed, "the edit changed nothing")
        drill = os.path.join(tree, "tests", "drill", "tst_drill.cpp")
        with open(drill, encoding="utf-8") as f:
            text = f.read()
        edited = text.replace("// Conformance: 4.2.10\nvoid TestDrill::wrongAnswerKeepsQuestion()",
                              "// Conformance: 4.2.10, 11.1.4.3\n"
                              "void TestDrill::wrongAnswerKeepsQuestion()")
        self.assertNotEqual(edited, text)
        with open(drill, "w", encoding="utf-8") as f:
            f.write(edited)
        found = conformance_report.problems(tree)
        expected = ("tests/drill/tst_drill.cpp: wrongAnswerKeepsQuestion says it holds 11.1.4.3, "
                    "but gives none of its evidence (pixels)")
        self.assertIn(expected, found)
        print(f"the auditor's edit: {expected}", file=sys.stderr)
        # Without the comment, the test claims nothing, and nothing is asked of it.
        with open(drill, "w", encoding="utf-8") as f:
            f.write(text)
        self.assertFalse([p for p in conformance_report.problems(tree) if "evidence" in p])

    def test_a_comment_over_a_test_that_asserts_nothing(self):
        with tempfile.TemporaryDirectory() as tree:
            os.makedirs(os.path.join(tree, "tests", "e2e"))
            with open(os.path.join(tree, "tests", "e2e", "test_x.py"), "w") as f:
                f.write("class X:\n    # Conformance: 11.1.4.3\n"
                        "    def test_contrast(self):\n        print('contrast')\n")
            found = conformance_report.evidence_problems(tree, conformance_report.clauses())
            self.assertEqual(found, ["tests/e2e/test_x.py: test_contrast says it holds 11.1.4.3, "
                                     "and asserts nothing"])


class EvaluatedSource(unittest.TestCase):
    """The program's sources against the commit the report names."""

    def setUp(self):
        if not os.path.isdir(os.path.join(SOURCE, ".git")):
            self.skipTest("not a git checkout")

    def test_a_commit_the_tree_does_not_have(self):
        found, skipped = conformance_report.source_problems(SOURCE, "0000000")
        self.assertIsNone(skipped)
        self.assertEqual(found, ["the source evaluated, 0000000, is not a commit of this tree"])

    def test_a_commit_before_the_program_changed(self):
        # The first commit of the tree: everything has changed since.
        first = subprocess.run(["git", "-C", SOURCE, "rev-list", "--max-parents=0", "HEAD"],
                               capture_output=True, text=True, check=True).stdout.split()[0]
        found, skipped = conformance_report.source_problems(SOURCE, first[:7])
        self.assertIsNone(skipped)
        self.assertEqual(len(found), 1)
        self.assertIn(f"the program changed after the source evaluated, {first[:7]}", found[0])


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    main()
