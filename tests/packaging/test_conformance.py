#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The accessibility conformance report, in English and in Italian, against
the tests it cites.

Usage: test_conformance.py SOURCE_DIR

Both editions list the same clauses with the same verdict; every "Supports"
names at least one test; every test named exists in tests/ (a Qt Test
function, a Python test method or class, or a CTest test).
"""

import os
import re
import sys
import unittest

SOURCE = None
# The Italian edition's words for them, as UNI CEI EN 301549 and AgID's
# guidelines have them.
VERDICTS = {"Supportato": "Supports", "Parzialmente supportato": "Partially supports",
            "Non supportato": "Does not support", "Non applicabile": "Not applicable"}
CLAUSE = re.compile(r"^\d+(\.\d+)+(–[\d.]+)?(\s|$)")
SUITES = {"e2e": "tests/e2e/test_e2e.py", "e2e-focus": "tests/e2e/test_focus.py",
          "e2e-screenreader": "tests/e2e/test_screenreader.py",
          "e2e-palette": "tests/e2e/test_palette.py", "e2e-wayland": "tests/e2e/test_wayland.py",
          "packaging": "tests/packaging/test_packaging.py"}
TEST_NAME = re.compile(r"^(?:(tst_\w+|e2e(?:-\w+)?|packaging)(?:::([\w.]+))?|(test_\w+)|"
                       r"([a-z]+[A-Z]\w*))$")


def rows(path):
    """(clause, verdict, remarks) of each row of the report's tables."""
    found = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 3 or not CLAUSE.match(cells[0]):
                continue
            verdict = cells[2] if cells[1] in ("A", "AA") else cells[1]
            found.append((cells[0].split()[0], VERDICTS.get(verdict, verdict), cells[-1]))
    return found


def sources():
    texts = {}
    for folder, _, files in os.walk(os.path.join(SOURCE, "tests")):
        for name in files:
            if name.endswith((".cpp", ".py", ".txt")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    texts[os.path.relpath(os.path.join(folder, name), SOURCE)] = f.read()
    return texts


def defined(name, text):
    return re.search(rf"(void \w+::{name}\(|def {name}\(|class {name}\b)", text) is not None


class Report(unittest.TestCase):
    def setUp(self):
        self.english = rows(os.path.join(SOURCE, "docs", "conformance-en.md"))
        self.italian = rows(os.path.join(SOURCE, "docs", "conformita-it.md"))

    def test_both_editions_say_the_same(self):
        self.assertGreater(len(self.english), 80)
        self.assertEqual([(c, v) for c, v, _ in self.english],
                         [(c, v) for c, v, _ in self.italian])
        for _, verdict, _ in self.english:
            self.assertIn(verdict, VERDICTS.values())

    def test_every_wcag_criterion_is_there(self):
        wcag = {c for c, _, _ in self.english if re.match(r"11\.[1-4]\.\d+\.\d+$", c)}
        # WCAG 2.1 A and AA: 50 success criteria, all under 11.1 to 11.4.
        self.assertEqual(len(wcag), 50, sorted(wcag))

    def test_every_claim_names_tests_that_exist(self):
        texts = sources()
        missing = []
        for edition in (self.english, self.italian):
            for clause, verdict, remarks in edition:
                named = [t for t in re.findall(r"`([^`]+)`", remarks) if TEST_NAME.match(t)]
                if verdict == "Supports" and not named:
                    missing.append(f"{clause}: a Supports with no test")
                suite = None
                for token in named:
                    match = TEST_NAME.match(token)
                    if match.group(1):
                        suite = match.group(1)
                        function = (match.group(2) or "").split(".")[-1]
                    else:
                        function = match.group(3) or match.group(4)
                    if suite and suite.startswith("tst_"):
                        files = [t for p, t in texts.items() if p.endswith(f"/{suite}.cpp")]
                    elif suite:
                        files = [texts[SUITES[suite]]] if suite in SUITES else []
                    else:
                        files = list(texts.values())
                    if not files or (function and not any(defined(function, t) for t in files)):
                        missing.append(f"{clause}: {token}")
        self.assertEqual(missing, [])


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
