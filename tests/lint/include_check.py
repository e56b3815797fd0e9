#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every file includes the Qt header of each Qt class it uses.

Usage: include_check.py SOURCE_DIR QT_INCLUDE_DIR

A Qt header that happens to include another today may not tomorrow: Qt 6.11
stopped bringing in QElapsedTimer with QTest, and a file that used it without
including it no longer built. So each file (a .cpp with its own .h) must
include, itself, a header that defines each Qt class it names: the class's
own header (<QElapsedTimer>) or another that Qt declares it in
(<QAccessible> for QAccessibleTextInterface). Which header defines a class
is read from the installed Qt's per-class headers, so the check follows the
Qt it builds with.

Why not include-what-you-use or clang-tidy's misc-include-cleaner: the first
reports hundreds of Qt-internal headers without a mapping file of its own for
Qt 6, the second needs clang-tidy 17, newer than Debian 12 has. Both would
add a compiler's worth of packages; this check reads text and needs none.
"""

import functools
import os
import re
import sys

# Names whose per-class header is not the one Qt documents them in.
DOCUMENTED_IN = {"QStringLiteral": "qstring.h", "QLatin1String": "qstring.h",
                 "QLatin1StringView": "qstring.h", "QLatin1Char": "qchar.h",
                 "QStringView": "qstring.h", "QAnyStringView": "qstring.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:Qt\w+/)?(\w+(?:\.h)?)[>"]', re.M)
NAME = re.compile(r"\bQ[A-Z]\w*[a-z]\w*\b")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'',
                               re.S)
FORWARD = re.compile(r"^\s*(?:class|struct)\s+(Q\w+)\s*;", re.M)
FOLDERS = ("app", "drill", "ui", "tests", "bench")


def qt_files(include_dir):
    """(name, path) of every file in the Qt modules' include folders."""
    for module in sorted(os.listdir(include_dir)):
        folder = os.path.join(include_dir, module)
        if module.startswith("Qt") and os.path.isdir(folder):
            for name in os.listdir(folder):
                yield name, os.path.join(folder, name)


@functools.lru_cache(maxsize=None)
def includes_of(path):
    """What a header includes, in order; each is read once for all files."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return tuple(INCLUDE.findall(f.read()))
    except OSError:
        return ()


def problems(source_dir, include_dir):
    # Each Qt class's defining header, as its per-class header names it.
    defining = {}
    for name, path in qt_files(include_dir):
        if NAME.fullmatch(name):
            forwarded = includes_of(path)
            if forwarded:
                defining[name] = forwarded[0]
    defining.update(DOCUMENTED_IN)
    sources = [os.path.join(top, name) for folder in FOLDERS
               for top, _, files in sorted(os.walk(os.path.join(source_dir, folder)))
               for name in sorted(files) if name.endswith((".cpp", ".h"))]
    project = {}
    for path in sources:
        if path.endswith(".h"):
            project.setdefault(os.path.basename(path), path)
    found = []
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # What the file includes, and what the project's own headers it
        # includes name in their turn (its own .h among them).
        included = set(INCLUDE.findall(text))
        pending = [i for i in included if i in project]
        while pending:
            more = set(includes_of(project[pending.pop()])) - included
            included |= more
            pending += [i for i in more if i in project]
        # Only the headers included: what a Qt header includes itself is
        # there by chance, one level down as much as two.
        headers = {defining.get(i, i) for i in included}
        # A class declared ahead, and only named, needs no header.
        declared = set(FORWARD.findall(text))
        for used in sorted(set(NAME.findall(COMMENT_OR_STRING.sub(" ", text)))):
            header = defining.get(used)
            if header and header not in headers and used not in declared:
                found.append(f"{os.path.relpath(path, source_dir)}: uses {used} "
                             f"but includes no header of it (<{used}>)")
    return found


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: include_check.py SOURCE_DIR QT_INCLUDE_DIR")
    missing = problems(*sys.argv[1:])
    for line in missing:
        print(line)
    print(f"{len(missing)} Qt classes used without their header", file=sys.stderr)
    sys.exit(1 if missing else 0)
