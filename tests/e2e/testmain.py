"""The one way the Python tests end: CTest reads their exit status.

0 when every test ran and passed, 1 when one failed, and SKIPPED when none
failed but one or more could not run here: CTest then reports the whole test
as skipped (the tests' SKIP_RETURN_CODE), never as passed.
"""

import sys
import unittest
import warnings

SKIPPED = 77


def main():
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    program = unittest.main(verbosity=2, exit=False)
    result = program.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        for test, reason in result.skipped:
            print(f"skipped: {test.id()}: {reason}", file=sys.stderr)
        sys.exit(SKIPPED)
    sys.exit(0)
