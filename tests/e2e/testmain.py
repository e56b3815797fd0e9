# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the Python tests start and end.

arguments() takes the program and the folder of the test tools from the
command line. main() runs the tests; CTest reads the exit status: 0 when
every test ran and passed, 1 when one failed, and SKIPPED when none failed
but one or more could not run here: CTest then reports the whole test as
skipped (its SKIP_RETURN_CODE), never as passed.
"""

import os
import sys
import unittest
import warnings

from processes import install_signal_handlers

SKIPPED = 77


def arguments(count=2):
    """The first `count` arguments as absolute paths, taken off sys.argv so
    that unittest sees only its own."""
    values = [os.path.abspath(a) for a in sys.argv[1:1 + count]]
    if len(values) != count:
        sys.exit(f"usage: {os.path.basename(sys.argv[0])} PROGRAM TOOLS_DIR [unittest options]")
    del sys.argv[1:1 + count]
    return values


def main():
    install_signal_handlers()
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    result = unittest.main(verbosity=2, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        for test, reason in result.skipped:
            print(f"skipped: {test.id()}: {reason}", file=sys.stderr)
        sys.exit(SKIPPED)
    sys.exit(0)
