#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""include_check.py on small trees of its own: a Qt of a few headers laid
out as Qt lays them out, and a source file for each case the check must
tell apart.

Usage: test_include_check.py
"""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import include_check  # noqa: E402

# A Qt in miniature: per-class headers that include the real ones, and
# QTest's header bringing in QElapsedTimer, as Qt 6.10's did and 6.11's
# does not, one level down and two.
QT = {
    "QtCore/QElapsedTimer": '#include "qelapsedtimer.h"\n',
    "QtCore/qelapsedtimer.h": "class QElapsedTimer {};\n",
    "QtCore/QString": '#include "qstring.h"\n',
    "QtCore/qstring.h": "class QString {};\n",
    "QtTest/QTest": '#include "qtest.h"\n',
    "QtTest/qtest.h": '#include <QtCore/qelapsedtimer.h>\n#include "qtestcase.h"\n',
    "QtTest/QSignalSpy": '#include "qsignalspy.h"\n',
    "QtTest/qsignalspy.h": '#include "qtestcase.h"\n',
    "QtTest/qtestcase.h": '#include <QtCore/qelapsedtimer.h>\n',
}

# (what a file holds, the classes the check must say it lacks)
CASES = {
    "used, not included": ("void f() { QElapsedTimer t; }\n", ["QElapsedTimer"]),
    "used and included": ("#include <QElapsedTimer>\nQElapsedTimer t;\n", []),
    "included by its module's name": ("#include <QtCore/QElapsedTimer>\nQElapsedTimer t;\n", []),
    "brought in by QTest, one level down": ("#include <QTest>\nQElapsedTimer t;\n",
                                            ["QElapsedTimer"]),
    "brought in by QSignalSpy, two levels down": ("#include <QSignalSpy>\nQElapsedTimer t;\n",
                                                  ["QElapsedTimer"]),
    "declared ahead, only named": ("class QElapsedTimer;\nvoid f(QElapsedTimer *);\n", []),
    "declared ahead, another used": ("class QString;\nQElapsedTimer *t;\n", ["QElapsedTimer"]),
    "QStringLiteral from <QString>": ('#include <QString>\nauto s = QStringLiteral("a");\n', []),
    "QStringLiteral alone": ('auto s = QStringLiteral("a");\n', ["QStringLiteral"]),
    "in a comment and a string": ('// QElapsedTimer\nconst char *s = "QElapsedTimer";\n', []),
    "through the project's own header": ('#include "Timer.h"\nQElapsedTimer t;\n', []),
}


def write(root, files):
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class IncludeCheck(unittest.TestCase):
    def test_each_case(self):
        for case, (text, lacking) in CASES.items():
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                write(os.path.join(root, "qt"), QT)
                write(os.path.join(root, "src"), {
                    "app/File.cpp": text,
                    "app/Timer.h": "#pragma once\n#include <QElapsedTimer>\n",
                })
                found = include_check.problems(os.path.join(root, "src"), os.path.join(root, "qt"))
                said = sorted(line.split(" uses ")[1].split()[0] for line in found
                              if line.startswith("app/File.cpp"))
                self.assertEqual(said, lacking, found)


if __name__ == "__main__":
    unittest.main(verbosity=2)
