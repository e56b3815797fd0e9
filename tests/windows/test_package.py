#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows package holds, read from its files as Windows reads
them: every program and library without symbols, the program's icon with
its largest size as a PNG, and Qt's Italian translation beside the program.

    test_package.py PACKAGE ICON [unittest options]
"""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from testmain import main  # noqa: E402

PACKAGE, ICON = (os.path.abspath(a) for a in sys.argv[1:3])
del sys.argv[1:3]


def coff_symbols(path):
    """A PE file's COFF symbol table: where it starts and how many symbols."""
    with open(path, "rb") as f:
        data = f.read(4096)
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        raise ValueError(f"{path} is no PE file")
    return struct.unpack_from("<II", data, header + 4 + 8)


def icon_images(path):
    """The images of an .ico: (width, the first bytes of the image)."""
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path} is no icon")
    images = []
    for n in range(count):
        width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * n)
        images.append((width or 256, data[offset:offset + 8]))
    return images


class Package(unittest.TestCase):
    def test_no_symbols(self):
        binaries = [os.path.relpath(os.path.join(place, name), PACKAGE)
                    for place, _, names in os.walk(PACKAGE) for name in names
                    if name.endswith((".exe", ".dll"))]
        self.assertIn("numerillo.exe", binaries)
        self.assertIn(os.path.join("platforms", "qwindows.dll"), binaries)
        with_symbols = {path: coff_symbols(os.path.join(PACKAGE, path))[1] for path in binaries}
        self.assertEqual({path: n for path, n in with_symbols.items() if n}, {})

    def test_icon_sizes(self):
        images = dict(icon_images(ICON))
        self.assertEqual(sorted(images), [16, 24, 32, 48, 64, 256])
        self.assertEqual(images[256], b"\x89PNG\r\n\x1a\n")
        # The small ones as bitmaps, which every Windows draws.
        for width in (16, 24, 32, 48, 64):
            self.assertEqual(struct.unpack_from("<I", images[width])[0], 40, width)

    def test_qt_italian_beside_the_program(self):
        translation = os.path.join(PACKAGE, "translations", "qtbase_it.qm")
        with open(translation, "rb") as f:
            # Qt's own mark at the start of every .qm.
            self.assertEqual(f.read(16), bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd"))
        self.assertTrue(os.path.isfile(os.path.join(PACKAGE, "licenses",
                                                    "qt6-translations-l10n", "copyright")))


if __name__ == "__main__":
    main()
