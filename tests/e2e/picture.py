# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screenshot's pixels, read through ImageMagick as a binary PPM."""

import subprocess

from colour import rgb


class Picture:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        # Header: "P6", width, height, maximum, each ended by one blank.
        fields, position = [], 0
        while len(fields) < 4:
            end = position
            while data[end] not in b" \n\t\r":
                end += 1
            if end > position:
                fields.append(data[position:end])
            position = end + 1
        assert fields[0] == b"P6", fields[0]
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position:position + 3 * self.width * self.height]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def find(self, colour):
        """The first pixel of a colour (#rrggbb or a triple), row by row from
        the top left, or None."""
        target = bytes(rgb(colour) if isinstance(colour, str) else colour)
        i = self.pixels.find(target)
        while i >= 0 and i % 3:
            i = self.pixels.find(target, i + 1)
        if i < 0:
            return None
        return (i // 3) % self.width, (i // 3) // self.width

    def region(self, x, y, width, height):
        """The colours of a rectangle, row by row."""
        return [self.at(x + dx, y + dy) for dy in range(height) for dx in range(width)]
