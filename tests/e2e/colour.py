# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Colours as the screenshots give them, and how readable a text is on its fill,
as WCAG 2 measures it: from 1 (none) to 21 (black on white)."""

import collections


def hex_colour(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def rgb(hex_value):
    return tuple(int(hex_value[i:i + 2], 16) for i in (1, 3, 5))


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def fill_and_text(colours):
    """The fill (the commonest colour) and the text colour (the one farthest
    from it: the full ink of the glyphs' stems)."""
    fill = collections.Counter(colours).most_common(1)[0][0]
    return fill, max(colours, key=lambda c: contrast(c, fill))
