#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows package holds, read from its files as Windows reads
them: every program and library without symbols, the program's icon with
its largest size as a PNG, Qt's Italian translation beside the program,
the user guides as pages whose every link and picture is found, and the
list of where the source of it all is.

    test_package.py PACKAGE ICON [unittest options]
"""

import html.parser
import os
import re
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging", "windows"))
import release  # noqa: E402
import sources  # noqa: E402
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


def icon_directory(path):
    """An .ico's bytes, and its images' widths, each with where its image
    starts."""
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path} is no icon")
    entries = []
    for n in range(count):
        width, _, _, _, _, _, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * n)
        entries.append((width or 256, offset))
    return data, entries


def icon_images(path):
    """The images of an .ico: (width, the first bytes of the image)."""
    data, entries = icon_directory(path)
    return [(width, data[offset:offset + 8]) for width, offset in entries]


def icon_pixels(path, width):
    """The (red, green, blue) of each pixel of an .ico's bitmap image of
    that width: 32 bits a pixel, or 4 or 8 with a palette, as icotool
    writes an image of few colours."""
    data, entries = icon_directory(path)
    for found, offset in entries:
        if found != width:
            continue
        header, bits = struct.unpack_from("<I", data, offset)[0], struct.unpack_from(
            "<H", data, offset + 14)[0]
        start = offset + header
        if bits == 32:
            return [tuple(data[start + 4 * i + 2 - c] for c in range(3))
                    for i in range(width * width)]
        colours = struct.unpack_from("<I", data, offset + 32)[0] or 1 << bits
        palette = [tuple(data[start + 4 * i + 2 - c] for c in range(3)) for i in range(colours)]
        start += 4 * colours
        row = (width * bits + 31) // 32 * 4
        per_byte = 8 // bits
        pixels = []
        for y in range(width):
            for x in range(width):
                byte = data[start + y * row + x // per_byte]
                shift = (per_byte - 1 - x % per_byte) * bits
                pixels.append(palette[(byte >> shift) & ((1 << bits) - 1)])
        return pixels
    raise ValueError(f"{path} has no {width}-pixel image")


class Page(html.parser.HTMLParser):
    """A page's language, title, headings, and the links and pictures it
    shows."""
    def __init__(self, path):
        super().__init__()
        self.language, self.title, self.headings, self.links = None, "", [], []
        self.inside = None
        with open(path, encoding="utf-8") as f:
            self.feed(f.read())

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "html":
            self.language = attributes.get("lang")
        self.links += [attributes[a] for a in ("href", "src") if a in attributes]
        self.inside = tag

    def handle_data(self, data):
        if self.inside == "title":
            self.title += data
        elif self.inside in ("h1", "h2"):
            self.headings.append(data.strip())

    def handle_endtag(self, tag):
        self.inside = None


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

    def test_small_icon_shows_the_table(self):
        """At 16 pixels, on the taskbar, the icon is the table's corner: its
        red, beige and green cells, and a multiplication sign small enough
        not to look like a window's close button."""
        pixels = icon_pixels(ICON, 16)
        share = {name: sum(1 for p in pixels if p == colour) / len(pixels)
                 for name, colour in (("factors", (0xFF, 0x80, 0x80)),
                                      ("products", (0xFF, 0xE0, 0xC0)),
                                      ("answer", (0xC0, 0xFF, 0xC0)),
                                      ("sign", (0x00, 0x00, 0xFF)))}
        self.assertGreater(share["factors"], 0.2, share)
        self.assertGreater(share["products"], 0.15, share)
        self.assertGreater(share["answer"], 0.05, share)
        self.assertLess(share["sign"], 0.04, share)

    def test_qt_italian_beside_the_program(self):
        translation = os.path.join(PACKAGE, "translations", "qtbase_it.qm")
        with open(translation, "rb") as f:
            # Qt's own mark at the start of every .qm.
            self.assertEqual(f.read(16), bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd"))
        self.assertTrue(os.path.isfile(os.path.join(PACKAGE, "licenses",
                                                    "qt6-translations-l10n", "copyright")))

    def test_says_where_its_source_is(self):
        with open(os.path.join(PACKAGE, sources.LISTING), encoding="utf-8") as f:
            text = f.read()
        self.assertIn("dove sono i sorgenti", text)
        self.assertIn("Where the source", text)
        self.assertIn(f"- numerillo_{release.version()}.orig.tar.xz", text)
        listed = dict(sources.listed(PACKAGE))
        # Qt, its translation, mingw-w64's runtime and the GCC it was built from.
        for name in ("qt6-base", "qt6-translations", "gcc-mingw-w64", "mingw-w64"):
            self.assertRegex(listed.get(name, ""), r"^[0-9]", (name, listed))
        self.assertTrue(any(re.fullmatch(r"gcc-[0-9]+", n) for n in listed), listed)

    # Conformance: 12.1.1, 12.1.2
    def test_guides_as_pages(self):
        for name, language, heading in (("guida.html", "it", "Con un lettore di schermo"),
                                        ("readme.html", "en", "Windows")):
            with self.subTest(page=name):
                path = os.path.join(PACKAGE, "docs", name)
                page = Page(path)
                self.assertEqual(page.language, language)
                self.assertTrue(page.title.startswith("Numerillo"), page.title)
                self.assertIn(heading, page.headings)
                for link in page.links:
                    if "://" in link:
                        # Only to the project's own site.
                        self.assertTrue(link.startswith(release.homepage()), link)
                        continue
                    target = os.path.join(os.path.dirname(path), link.split("#")[0])
                    self.assertTrue(os.path.isfile(target), f"{name}: {link}")
                    self.assertFalse(link.endswith(".md"), f"{name}: {link}")


if __name__ == "__main__":
    main()
