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
A whole suite named (`e2e-focus`) holds what any of its tests holds. A test
that says it holds a clause asserts something, and gives at least one of
the kinds of evidence the table names for the clause (its body, with the
helpers of its file that it calls, matches the kind's pattern in
EVIDENCE): a comment added over a test that checks something else fails. The
report gives no address that cannot receive mail, and the Italian edition
points to the Italian accessibility documentation and manual review, which
exist.

What a careless edit breaks is held too: a verdict other than "Supports"
says what is not met in a "Not met:" sentence, which a "Supports" never
has; the summary of what is not "Supports" lists exactly those rows; the
terms are defined in the form's words; the legal disclaimer is there; the
version is the tree's; the two editions give the same date and the same
versions of everything tried; and no screen reader is claimed for Windows,
where none was tried.

Usage: conformance_report.py --evaluated-source SOURCE_DIR checks instead
that the program's sources (drill/, ui/, app/, resources/) are as they
were at the commit the report names; it exits 77, a skip, where the tree
has no history to ask.
"""

import os
import re
import shutil
import subprocess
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
        "Soddisfatto": "Supports", "Parzialmente soddisfatto": "Partially supports",
        "Non soddisfatto": "Does not support", "Non applicabile": "Not applicable",
        "Non valutato": "Not evaluated",
        "Intestazione, nessuna risposta richiesta": "heading"}),
}
ITALIAN_DOCUMENTATION = "accessibilita.md"
ITALIAN_REVIEW = "revisione-accessibilita.md"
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


# What each edition must say in its own words, beside the verdicts.
WORDING = {
    "en": {
        "not met": "Not met:",
        "summary": '## Criteria that are not "Supports"',
        "terms": "## Terms",
        "disclaimer": ("## Legal disclaimer", "not a certification by a third party",
                       "comes with no warranty"),
        "version": r"^\| Name of product and version \| Numerillo (\S+) \|",
        "builds": r"^\| Builds evaluated \| ([^\n]*)",
        "source": r"^\| Source evaluated \| commit `([0-9a-f]{7,40})`",
        "tried": "## Assistive technologies and platforms tested",
        "report": "## EN 301 549 report",
        "platforms": "## Verdicts by platform",
        "windows checked": "- **Checked:**",
        "months": ["January", "February", "March", "April", "May", "June", "July", "August",
                   "September", "October", "November", "December"],
    },
    "it": {
        "not met": "Non soddisfatto:",
        "summary": '## Criteri che non sono "Soddisfatto"',
        "terms": "## Termini",
        "disclaimer": ("## Note legali", "non una certificazione di terzi",
                       "non ha alcuna garanzia"),
        "version": r"^\| Nome e versione del prodotto \| Numerillo (\S+) \|",
        "builds": r"^\| Versioni valutate \| ([^\n]*)",
        "source": r"^\| Sorgenti valutati \| il commit `([0-9a-f]{7,40})`",
        "tried": "## Tecnologie assistive e piattaforme provate",
        "report": "## Rapporto sulla EN 301 549",
        "platforms": "## Esiti per piattaforma",
        "windows checked": "- **Verificato:**",
        "months": ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio",
                   "agosto", "settembre", "ottobre", "novembre", "dicembre"],
    },
}
# The form's terms, defined as the form defines them; a report that words
# them otherwise answers another question.
DEFINITIONS = {
    "en": {
        "Supports": "the functionality of the product has at least one method that meets the "
                    "criterion without known defects, or meets it with equivalent facilitation.",
        "Partially supports": "some functionality of the product does not meet the criterion; "
                              'the remark says which, after "Not met:".',
        "Does not support": "the majority of the product's functionality does not meet the "
                            "criterion.",
        "Not applicable": "the criterion does not concern the product; the reason is given.",
        "Not evaluated": "the product has not been evaluated against the criterion; this report "
                         "uses it only in its verdicts by platform, for a platform where the "
                         "assistive technology the criterion rests on was not tried, and says "
                         "why.",
        "Heading cell, no response required": "a heading of the standard, whose requirements "
                                              "are the rows under it.",
    },
    "it": {
        "Soddisfatto": "la funzionalità del prodotto ha almeno un modo che soddisfa il criterio "
                       "senza difetti noti, o lo soddisfa con una soluzione equivalente.",
        "Parzialmente soddisfatto": "una parte della funzionalità del prodotto non soddisfa il "
                                    "criterio; l'osservazione dice che cosa, dopo \"Non "
                                    "soddisfatto:\".",
        "Non soddisfatto": "la maggior parte della funzionalità del prodotto non soddisfa il "
                           "criterio.",
        "Non applicabile": "il criterio non riguarda il prodotto; se ne dà il motivo.",
        "Non valutato": "il prodotto non è stato valutato rispetto al criterio; questo rapporto "
                        "lo usa solo negli esiti per piattaforma, per una piattaforma su cui la "
                        "tecnologia assistiva su cui il criterio si fonda non è stata provata, e "
                        "dice perché.",
        "Intestazione, nessuna risposta richiesta": "un titolo della norma, i cui requisiti sono "
                                                    "le righe che lo seguono.",
    },
}
# Screen readers of other platforms, none of which any test runs.
UNTRIED_SCREEN_READERS = ("NVDA", "JAWS", "Narrator", "Assistente vocale", "VoiceOver", "TalkBack")


# The tests that hear Orca or read the accessibility bus: a claim resting on
# them rests on a screen reader, and holds only where one was tried.
ASSISTIVE_TECHNOLOGY_TESTS = ("e2e-screenreader", "e2e::test_every_control_on_the_bus",
                              "e2e::test_labels_tied", "e2e::test_grids_are_tables",
                              "e2e::test_answer_box_edited", "e2e::test_extents_where_drawn",
                              "e2e::test_italian_on_the_bus")


def rests_on_assistive_technology(number, remarks):
    cited = re.findall(r"`([^`]+)`", remarks)
    return number.startswith("11.5.2.") or any(
        t.startswith(ASSISTIVE_TECHNOLOGY_TESTS) for t in cited)


def section(text, heading, until="\n## "):
    """The text under a heading, to the next heading of its level."""
    start = text.find(heading + "\n")
    if start < 0:
        return None
    start += len(heading) + 1
    end = text.find(until, start)
    return text[start:] if end < 0 else text[start:end]


def term(lang, verdict):
    """The edition's word for a verdict of the form."""
    return next(word for word, meant in EDITIONS[lang][1].items() if meant == verdict)


def tried_section(text, lang):
    """What the edition says was tried, down to the report itself."""
    words = WORDING[lang]
    start, end = text.find(words["tried"]), text.find(words["report"])
    return text[start:end] if start >= 0 and end >= 0 else ""


def flat(text):
    return " ".join(text.split())


def dates(text, months):
    pattern = r"\b(\d{1,2}) (" + "|".join(months) + r") (\d{4})\b"
    return {(int(y), months.index(m) + 1, int(d)) for d, m, y in re.findall(pattern, text)}


def version_numbers(text):
    """Every dotted version in a text, a decimal comma read as a point."""
    return set(re.findall(r"\b\d+(?:\.\d+)+\b", re.sub(r"(\d),(\d)", r"\1.\2", text)))


def tree_versions(source):
    """(the project's version, the Debian package's) as the tree has them."""
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        project = re.search(r"project\(\w+\s+VERSION\s+(\S+)", f.read())
    package = None
    changelog = os.path.join(source, "debian", "changelog")
    if os.path.exists(changelog):
        with open(changelog, encoding="utf-8") as f:
            package = re.match(r"\S+ \(([^)]+)\)", f.readline())
    return (project.group(1) if project else None, package.group(1) if package else None)


def wording_problems(path, lang, text, rows, verdicts, table, source):
    """What a careless edit of an edition breaks beside the rows."""
    words = WORDING[lang]
    found = []
    by_number = {c[0]: c for c in table}
    for number, _, cells in rows:
        verdict = verdicts.get(number)
        says_not_met = words["not met"] in cells[-1]
        if verdict in ("Partially supports", "Does not support") and not says_not_met:
            found.append(f"{path}: {number} is not supported in full, but says nothing is "
                         f"unmet (no {words['not met']!r})")
        elif verdict == "Supports" and says_not_met:
            found.append(f"{path}: {number} is a Supports whose remark says {words['not met']!r}")

    summary = section(text, words["summary"])
    if summary is None:
        found.append(f"{path}: no summary of the rows that are not Supports")
    else:
        for kind in ("Partially supports", "Does not support"):
            word = term(lang, kind)
            item = re.search(r"^- \*\*" + re.escape(word) + r":\*\*(.*?)(?=^- \*\*|\Z)",
                             summary, re.M | re.S)
            listed = set()
            if item:
                bare = re.sub(r"\([^()]*\)", "", item.group(1))
                listed = set(re.findall(r"\b\d+(?:\.\d+)+\b", bare))
            elif kind == "Partially supports":
                found.append(f"{path}: the summary has no {word!r}")
            wanted = {by_number[n][2] if by_number[n][2] != "-" else n
                      for n, v in verdicts.items() if v == kind}
            if listed != wanted:
                found.append(f"{path}: the summary's {word!r} lists {sorted(listed)}, "
                             f"not the rows {sorted(wanted)}")

    terms = section(text, words["terms"]) or ""
    defined = {t: flat(d) for t, d in
               re.findall(r"^- \*\*([^*]+):\*\* (.*?)(?=^- \*\*|^\s*$|\Z)", terms, re.M | re.S)}
    if defined != DEFINITIONS[lang]:
        changed = sorted(set(defined.items()) ^ set(DEFINITIONS[lang].items()))
        found.append(f"{path}: the terms are not defined in the form's words: "
                     f"{sorted({t for t, _ in changed})}")

    heading, *phrases = words["disclaimer"]
    disclaimer = flat(section(text, heading) or "")
    if not disclaimer or not all(p in disclaimer for p in phrases):
        found.append(f"{path}: no legal disclaimer ({heading!r}, saying {phrases})")

    project, package = tree_versions(source)
    version = re.search(words["version"], text, re.M)
    if not version or version.group(1) != project:
        found.append(f"{path}: the product's version is not the tree's ({project})")
    builds = re.search(words["builds"], text, re.M)
    named = set(re.findall(r"Numerillo-([\d.]+)-", builds.group(1))) if builds else set()
    packages = set(re.findall(r"`numerillo` (\S+)", builds.group(1))) if builds else set()
    if named != {project} or (package and packages != {package}):
        found.append(f"{path}: the builds evaluated are not the tree's version "
                     f"({project}, package {package})")

    tried = tried_section(text, lang)
    table_rows = [line for line in tried.splitlines() if line.startswith("|")]
    windows = re.search(re.escape(words["windows checked"]) + r"(.*?)(?=^- \*\*|\Z)", tried,
                        re.M | re.S)
    claimed = "\n".join(table_rows) + (windows.group(1) if windows else "")
    for reader in UNTRIED_SCREEN_READERS:
        if reader in claimed:
            found.append(f"{path}: {reader} is claimed as tried, and no test runs it")
    return found


def agreement_problems(texts):
    """Where the two editions disagree in their facts."""
    found = []
    facts = {}
    for lang, text in texts.items():
        facts[lang] = {"dates": dates(text, WORDING[lang]["months"]),
                       "versions of what was tried": version_numbers(tried_section(text, lang)),
                       "source evaluated": evaluated_commit(text, lang)}
    for fact in facts["en"]:
        if facts["en"][fact] != facts["it"][fact]:
            found.append(f"the editions disagree in the {fact}: {facts['en'][fact]} "
                         f"against {facts['it'][fact]}")
    return found


def clauses():
    """The table's rows: (number, kind, wcag, level, title, titolo, evidence)."""
    with open(CLAUSES, encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f
                if line.strip() and not line.startswith("#")]


def table_rows(text):
    """(number, title, cells) of every table row of a text that starts with a
    clause."""
    found = []
    for line in text.splitlines():
        match = ROW.match(line)
        if match:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            found.append((match.group(1), match.group(2), cells))
    return found


def report_rows(text, lang):
    """The rows of the clause report itself."""
    return table_rows(section(text, WORDING[lang]["report"]) or "")


def platform_problems(path, lang, text, rows, verdicts, terms):
    """The verdicts by platform: every criterion resting on a screen reader
    is there, with the report's verdict for Linux, and "Not evaluated" for
    Windows, where none was tried."""
    heading, not_evaluated = WORDING[lang]["platforms"], term(lang, "Not evaluated")
    platforms = section(text, heading)
    if platforms is None:
        return [f"{path}: no verdicts by platform ({heading!r})"]
    found = []
    listed = {number: cells for number, _, cells in table_rows(platforms)}
    for number, _, cells in rows:
        if verdicts.get(number) in (None, "heading", "Not applicable"):
            continue
        if rests_on_assistive_technology(number, cells[-1]) and number not in listed:
            found.append(f"{path}: {number} rests on a screen reader, and has no verdict "
                         f"by platform")
    for number, cells in listed.items():
        if number not in verdicts:
            found.append(f"{path}: {number} by platform is not a row of the report")
            continue
        if len(cells) != 3:
            found.append(f"{path}: {number} by platform has {len(cells)} cells, not 3")
            continue
        if terms.get(cells[1]) != verdicts[number]:
            found.append(f"{path}: {number} is {cells[1]!r} on Linux, but "
                         f"{verdicts[number]!r} in the report")
        if cells[2] != not_evaluated:
            found.append(f"{path}: {number} claims {cells[2]!r} on Windows, where no screen "
                         f"reader was tried")
    return found


# What a test must do to give each kind of evidence, in its own body.
EVIDENCE = {
    "speech": r"spoken|braille|self\.reader|heard|SPEECH|said",
    "bus": r"pyatspi|Atspi|at\.(?:ROLE|STATE|RELATION)|getRelationSet|queryAction|queryText|"
           r"getRole|getState|QAccessible|accessibleName|accessibleDescription|\.find\(|"
           r"events|on_the_bus|\bp\.press\(",
    "pixels": r"grab|screenshot|contrast|luminance|[Pp]ixel|QImage|colou?r|fill",
    "scale": r"QT_SCALE_FACTOR|[Dd]pi|scale|devicePixelRatio",
    "keys": r"keyClick|keyPress|press_key|\.key\(|Key_|send_keys|keyboard|child\.press",
    "pointer": r"[Mm]ouse|[Cc]lick|[Pp]ointer",
    "focus": r"[Ff]ocus",
    "shown": r"[Vv]isible|shown|[Hh]idden",
    "time": r"QElapsedTimer|elapsed|monotonic",
    "sound": r"beep|[Bb]ell|sound",
    "words": r"Quanto fa|ESATTO|ERRATO|Scrivi|Riprova|Giudizio|Faccina",
    "flow": r"question|factor|[Dd]rill",
    "docs": r"man|guid|README|html|accessibilita",
}
ASSERTS = r"assert|QCOMPARE|QVERIFY|QTRY_|self\.fail|wait_for"


CPP_FUNCTION = re.compile(r"^(?:[\w:<>&*]+\s+)+\*?&?(\w+)\([^;]*$")
CALL = re.compile(r"\b(\w+)\(")


def test_files(source):
    """(path from the source, lines) of each test source; the checks' own
    folder is left out, its examples hold nothing."""
    for folder, _, files in os.walk(os.path.join(source, "tests")):
        if os.path.basename(folder) == "lint":
            continue
        for name in sorted(files):
            if name.endswith((".cpp", ".py")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    yield os.path.relpath(path, source), f.read().splitlines()


def definitions(path, lines):
    """(first line, end, indent, name, clauses, class, test) of each
    definition of a test file: its functions, methods and classes, and in
    C++ also the file's helpers (test False). The clauses are what the
    Conformance comments just above it say; a definition ends at the next
    one at its level or above, so a class holds its methods."""
    found, pending, cls = [], set(), None
    for i, line in enumerate(lines):
        holds = HOLDS.match(line)
        if holds:
            pending |= set(re.findall(r"\d+(?:\.\d+)+", holds.group(1)))
            continue
        definition = DEFINITION.match(line)
        helper = None if definition or path.endswith(".py") else CPP_FUNCTION.match(line)
        if not (definition or helper):
            continue
        if definition:
            indent, py_name, cpp_name = definition.groups()
            indent, defined = len(indent or ""), py_name or cpp_name
            if py_name and not indent and line.lstrip().startswith("class"):
                cls = py_name
        else:
            indent, defined = 0, helper.group(1)
        found.append([i, len(lines), indent, defined, pending,
                      cls if definition and definition.group(2) and indent else None,
                      bool(definition)])
        pending = set()
    for k, here in enumerate(found):
        here[1] = next((d[0] for d in found[k + 1:] if d[2] <= here[2]), len(lines))
    return [tuple(d) for d in found]


def claims(source):
    """(file, name, clauses, body) of each test that says it holds clauses:
    its body, with the bodies of the file's own helpers it calls, and
    theirs."""
    found = []
    for path, lines in test_files(source):
        defined = definitions(path, lines)
        bodies = {}
        for start, end, _, name, _, _, _ in defined:
            bodies.setdefault(name, []).append("\n".join(lines[start:end]))
        for start, end, _, name, held, _, _ in defined:
            if not held:
                continue
            own = "\n".join(lines[start:end])
            body, seen, todo = [own], {name}, [own]
            while todo:
                for called in CALL.findall(todo.pop()):
                    if called in bodies and called not in seen:
                        seen.add(called)
                        body += bodies[called]
                        todo += bodies[called]
            found.append((path, name, held, "\n".join(body)))
    return found


def holdings(source):
    """What each test says it holds: by file, the clauses over each name
    (a function, method or class, also as Class.method)."""
    found = {}
    for path, lines in test_files(source):
        names = {}
        for _, _, _, name, held, cls, test in definitions(path, lines):
            if not test:
                continue
            names.setdefault(name, set()).update(held)
            if cls:
                names.setdefault(f"{cls}.{name}", set()).update(held)
                names.setdefault(cls, set()).update(held)
        found[path] = names
    return found


def evidence_problems(source, table):
    """Each test that says it holds a clause asserts something, and something
    of the kind of evidence the clause needs."""
    needs = {c[0]: [k for k in c[6].split(",") if k != "-"] for c in table}
    found = []
    for path, name, held, body in claims(source):
        if not re.search(ASSERTS, body):
            found.append(f"{path}: {name} says it holds {', '.join(sorted(held))}, "
                         f"and asserts nothing")
            continue
        for clause in sorted(held):
            kinds = needs.get(clause)
            if kinds is None:
                found.append(f"{path}: {name} says it holds {clause}, not a clause of the table")
            elif kinds and not any(re.search(EVIDENCE[k], body) for k in kinds):
                found.append(f"{path}: {name} says it holds {clause}, but gives none of its "
                             f"evidence ({', '.join(kinds)})")
            elif not kinds:
                found.append(f"{path}: {name} says it holds {clause}, which needs no test")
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
    verdicts, texts = {}, {}
    for lang, (path, terms) in EDITIONS.items():
        full = os.path.join(source, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        if ".invalid" in text:
            found.append(f"{path}: an address that cannot receive mail (.invalid)")
        rows = report_rows(text, lang)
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
        texts[lang] = text
        verdicts[lang] = {}
        for number, title, cells in rows:
            if number not in by_number:
                continue
            _, kind, wcag, level, english, italian, _ = by_number[number]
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
                found.append(f"{path}: {number} is not evaluated, which this report keeps for "
                             f"its verdicts by platform")
            found += [f"{path}: {p}" for p in
                      cited_problems(number, cells[-1], verdict == "Supports", held)]
        found += wording_problems(path, lang, text, rows, verdicts[lang], table, source)
        found += platform_problems(path, lang, text, rows, verdicts[lang], terms)
    found += agreement_problems(texts)
    found += evidence_problems(source, table)
    for number in verdicts["en"].keys() & verdicts["it"].keys():
        if verdicts["en"][number] != verdicts["it"][number]:
            found.append(f"{number}: the editions disagree ({verdicts['en'][number]}, "
                         f"{verdicts['it'][number]})")
    italian_path, _ = EDITIONS["it"]
    for italian in (ITALIAN_DOCUMENTATION, ITALIAN_REVIEW):
        if f"({italian})" not in texts["it"]:
            found.append(f"{italian_path}: no link to {italian}")
        if not os.path.exists(os.path.join(source, "docs", italian)):
            found.append(f"docs/{italian} does not exist")
    return found


PROGRAM_SOURCES = ("drill", "ui", "app", "resources")
SKIP = 77


def evaluated_commit(text, lang):
    """The commit an edition names as the source evaluated."""
    match = re.search(WORDING[lang]["source"], text, re.M)
    return match.group(1) if match else None


def source_problems(source, commit):
    """(problems, why skipped): the program's sources against the commit
    the report evaluated, where the tree's history can say."""
    if not commit:
        return ["the report names no commit as the source evaluated"], None

    def git(*args):
        return subprocess.run(["git", "-C", source, *args], capture_output=True, text=True)

    if not shutil.which("git"):
        return [], "git is not installed: no history to compare the sources with"
    if git("rev-parse", "--git-dir").returncode != 0:
        return [], "not a git checkout: no history to compare the sources with"
    if git("cat-file", "-e", f"{commit}^{{commit}}").returncode != 0:
        if git("rev-parse", "--is-shallow-repository").stdout.strip() == "true":
            return [], f"a shallow clone, without the commit {commit}"
        return [f"the source evaluated, {commit}, is not a commit of this tree"], None
    if git("merge-base", "--is-ancestor", commit, "HEAD").returncode != 0:
        return [f"the source evaluated, {commit}, is not in this tree's history"], None
    changed = git("diff", "--name-only", commit, "--", *PROGRAM_SOURCES).stdout.split()
    if changed:
        return [f"the program changed after the source evaluated, {commit}: "
                + ", ".join(changed[:5]) + (" and more" if len(changed) > 5 else "")], None
    return [], None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--evaluated-source":
        source = os.path.abspath(sys.argv[2])
        with open(os.path.join(source, EDITIONS["en"][0]), encoding="utf-8") as f:
            found, skipped = source_problems(source, evaluated_commit(f.read(), "en"))
        if skipped:
            print(f"SKIP: {skipped}")
            sys.exit(SKIP)
        for problem in found:
            print(problem)
        print(f"{len(found)} problems" if found else "the program is the one evaluated")
        sys.exit(1 if found else 0)
    if len(sys.argv) != 2:
        sys.exit("usage: conformance_report.py [--evaluated-source] SOURCE_DIR")
    found = problems(os.path.abspath(sys.argv[1]))
    for problem in found:
        print(problem)
    print(f"{len(found)} problems" if found else "the report holds")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
