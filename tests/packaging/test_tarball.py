#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The upstream tarball, as a distribution or a user takes it: made by
scripts/tarball from this tree, unpacked somewhere else, configured with
CMake's defaults, built, its unit tests run, and installed.

Usage: test_tarball.py SOURCE_DIR
"""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))


def run(argv, **kw):
    out = subprocess.run(argv, capture_output=True, text=True, **kw)
    assert out.returncode == 0, f"{' '.join(argv)}:\n{out.stdout[-4000:]}{out.stderr[-4000:]}"
    return out.stdout


class Tarball(unittest.TestCase):
    def test_builds_with_the_defaults_wherever_unpacked(self):
        with tempfile.TemporaryDirectory() as made, tempfile.TemporaryDirectory() as elsewhere:
            tarball = run([os.path.join(SOURCE, "scripts", "tarball"), made]).split()[-1]
            run(["tar", "-xf", tarball, "-C", elsewhere])
            tree, = glob.glob(os.path.join(elsewhere, "numerillo-*"))
            self.assertFalse(os.path.exists(os.path.join(tree, "debian")))
            build = os.path.join(elsewhere, "build")
            run(["cmake", "-S", tree, "-B", build])
            run(["cmake", "--build", build, "--parallel", str(os.cpu_count())])
            run(["ctest", "--test-dir", build, "--label-regex", "unit", "--output-on-failure"],
                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            root = os.path.join(elsewhere, "root")
            run(["cmake", "--install", build, "--prefix", "/usr"],
                env=dict(os.environ, DESTDIR=root))
            self.assertTrue(os.access(os.path.join(root, "usr/bin/numerillo"), os.X_OK))
            self.assertTrue(os.path.exists(os.path.join(root, "usr/share/man/man1/numerillo.1.gz")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
