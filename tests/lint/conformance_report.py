#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The accessibility conformance report, both editions, held against the
clauses of EN 301 549 V3.2.1 (en301549-v3.2.1.tsv, beside this file) and
against the tests it cites.

Usage: conformance_report.py SOURCE_DIR

Each edition has one row for each clause of the table, in its order, with
the clause's own number and title (English or Italian), and for 11.1 to
11.4 its WCAG criterion and level; nothing else and nothing missing. Each
verdict is one of the form's terms in the edition's language: a heading's
row says it needs no answer, and a closed-functionality, void or
chapter-wide row is "Not applicable". Both editions give the same verdict
to every row. Every "Supports" names a test, and every test it names holds
that clause: its source says so in a comment above it,

    // Conformance: 11.1.4.3, 4.2.2

(`#` in Python), over a Qt Test function, a Python test method or class.
A whole suite named (`e2e-focus`) holds what any of its tests holds. The
report gives no address that cannot receive mail, and the Italian edition
points to the Italian accessibility documentation, which exists.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CLAUSES = os.path.join(HERE, "en301549-v3.2.1.tsv")
EDITIONS = {
    "en": ("docs/conformance-en.md", {
        "Supports": "Supports", "Partially supports": "Partially supports",
        "Does not support": "Does not support", "Not applicable": "Not applicable",
        "Not evaluated": "Not evaluated",
        "Heading cell, no response required": "heading"}),
    "it": ("docs/conformita-it.md", {
        "Supportato": "Supports", "Parzialmente supportato": "Partially supports",
        "Non supportato": "Does not support", "Non applicabile": "Not applicable",
        "Non valutato": "Not evaluated",
        "Intestazione, nessuna risposta richiesta": "heading"}),
}
ITALIAN_DOCUMENTATION = "accessibilita.md"
ROW = re.compile(r"^\|\s*(\d+(?:\.\d+)*)\s+([^|]*?)\s*\|")
SUITES = {"e2e": "tests/e2e/test_e2e.py", "e2e-focus": "tests/e2e/test_focus.py",
          "e2e-screenreader": "tests/e2e/test_screenreader.py",
          "e2e-palette": "tests/e2e/test_palette.py", "e2e-wayland": "tests/e2e/test_wayland.py",
          "packaging": "tests/packaging/test_packaging.py",
          "windows-package": "tests/windows/test_package.py"}
TEST_NAME = re.compile(r"^(?:(tst_\w+|e2e(?:-\w+)?|packaging|windows-package)(?:::([\w.]+))?|"
                       r"(test_\w+)|"
                       r"([a-z]+[A-Z]\w*))$")
HOLDS = re.compile(r"^\s*(?://|#)\s*Conformance:\s*(.*)$")
DEFINITION = re.compile(r"^(\s*)(?:def|class)\s+(\w+)|^void\s+\w+::(\w+)\(")


def clauses():
    """The table's rows: (number, kind, wcag, level, title, titolo)."""
    with open(CLAUSES, encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f
                if line.strip() and not line.startswith("#")]


def report_rows(path):
    """(number, title, cells) of every table row that starts with a clause."""
    found = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = ROW.match(line)
            if match:
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                found.append((match.group(1), match.group(2), cells))
    return found


def holdings(source):
    """What each test says it holds: by file, the clauses over each name
    (a function, method or class, also as Class.method) and over the file."""
    found = {}
    for folder, _, files in os.walk(os.path.join(source, "tests")):
        for name in files:
            if not name.endswith((".cpp", ".py")):
                continue
            path = os.path.join(folder, name)
            names, pending, cls = {}, set(), None
            with open(path, encoding="utf-8") as f:
                for line in f:
                    holds = HOLDS.match(line)
                    if holds:
                        pending |= set(re.findall(r"\d+(?:\.\d+)+", holds.group(1)))
                        continue
                    definition = DEFINITION.match(line)
                    if not definition:
                        continue
                    indent, py_name, cpp_name = definition.groups()
                    defined = py_name or cpp_name
                    if py_name and not indent and line.lstrip().startswith("class"):
                        cls = py_name
                    names.setdefault(defined, set()).update(pending)
                    if py_name and indent and cls:
                        names.setdefault(f"{cls}.{defined}", set()).update(pending)
                        names.setdefault(cls, set()).update(pending)
                    pending = set()
            found[os.path.relpath(path, source)] = names
    return found


def cited_problems(number, remarks, supports, held):
    """The tests a row names that do not exist, or, for a "Supports", that
    do not hold its clause."""
    problems = []
    named = [t for t in re.findall(r"`([^`]+)`", remarks) if TEST_NAME.match(t)]
    if supports and not named:
        problems.append(f"{number}: a Supports that names no test")
    suite = None
    for token in named:
        match = TEST_NAME.match(token)
        if match.group(1):
            suite, function = match.group(1), match.group(2)
        else:
            function = match.group(3) or match.group(4)
        if suite and suite.startswith("tst_"):
            files = [n for p, n in held.items() if p.endswith(f"/{suite}.cpp")]
        elif suite:
            files = [held[SUITES[suite]]] if SUITES.get(suite) in held else []
        else:
            files = list(held.values())
        if function:
            names = [n[function] for n in files if function in n]
        else:  # the whole suite
            names = [set().union(*n.values()) for n in files if n]
        if not names:
            problems.append(f"{number}: {token} does not exist")
        elif supports and not any(number in n for n in names):
            problems.append(f"{number}: {token} does not say it holds {number}")
    return problems


def problems(source):
    table = clauses()
    held = holdings(source)
    found = []
    verdicts = {}
    for lang, (path, terms) in EDITIONS.items():
        full = os.path.join(source, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        if ".invalid" in text:
            found.append(f"{path}: an address that cannot receive mail (.invalid)")
        rows = report_rows(full)
        numbers = [r[0] for r in rows]
        wanted = [c[0] for c in table]
        for number in sorted(set(wanted) - set(numbers), key=wanted.index):
            found.append(f"{path}: {number} is missing")
        for number in sorted(set(numbers) - set(wanted), key=numbers.index):
            found.append(f"{path}: {number} is not a clause of the table")
        for number in {n for n in numbers if numbers.count(n) > 1}:
            found.append(f"{path}: {number} has more than one row")
        present = [n for n in numbers if n in wanted]
        if present != [n for n in wanted if n in numbers]:
            found.append(f"{path}: the rows are not in the standard's order")
        by_number = {c[0]: c for c in table}
        verdicts[lang] = {}
        for number, title, cells in rows:
            if number not in by_number:
                continue
            _, kind, wcag, level, english, italian = by_number[number]
            expected = english if lang == "en" else italian
            if title != expected:
                found.append(f"{path}: {number} is titled {title!r}, not {expected!r}")
            if wcag != "-" and (len(cells) < 5 or cells[1] != wcag or cells[2] != level):
                found.append(f"{path}: {number} is not given as WCAG {wcag}, level {level}")
            verdict = terms.get(cells[-2] if len(cells) >= 3 else "")
            if verdict is None:
                found.append(f"{path}: {number} has {cells[-2]!r}, which is not a term of the form")
                continue
            verdicts[lang][number] = verdict
            if kind == "heading" and verdict != "heading":
                found.append(f"{path}: {number} is a heading, answered with no verdict")
            elif kind != "heading" and verdict == "heading":
                found.append(f"{path}: {number} is a requirement, not a heading")
            elif kind in ("closed", "void", "chapter") and verdict != "Not applicable":
                found.append(f"{path}: {number} ({kind}) can only be not applicable")
            elif verdict == "Not evaluated":
                found.append(f"{path}: {number} is not evaluated, which the form keeps for AAA")
            found += [f"{path}: {p}" for p in
                      cited_problems(number, cells[-1], verdict == "Supports", held)]
    for number in verdicts["en"].keys() & verdicts["it"].keys():
        if verdicts["en"][number] != verdicts["it"][number]:
            found.append(f"{number}: the editions disagree ({verdicts['en'][number]}, "
                         f"{verdicts['it'][number]})")
    italian_path, _ = EDITIONS["it"]
    with open(os.path.join(source, italian_path), encoding="utf-8") as f:
        if f"({ITALIAN_DOCUMENTATION})" not in f.read():
            found.append(f"{italian_path}: no link to {ITALIAN_DOCUMENTATION}")
    if not os.path.exists(os.path.join(source, "docs", ITALIAN_DOCUMENTATION)):
        found.append(f"docs/{ITALIAN_DOCUMENTATION} does not exist")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: conformance_report.py SOURCE_DIR")
    found = problems(os.path.abspath(sys.argv[1]))
    for problem in found:
        print(problem)
    print(f"{len(found)} problems" if found else "the report holds")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
