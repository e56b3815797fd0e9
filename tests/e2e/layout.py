# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program's windows as its own layout table makes them, read from the
layout-dump tool built with the tests (tests/e2e/layout_dump.cpp): captions,
names, places, sizes, fills, band colours and grade words. Every place an
end-to-end test clicks, looks or measures at comes from here.
"""

import collections
import os
import subprocess
import json

Control = collections.namedtuple("Control", "x y width height fill name")


class Window:
    def __init__(self, data):
        self.title = data["title"]
        self.name = data["name"]  # what a screen reader calls it
        self.width, self.height = data["size"]
        self.place = tuple(data.get("place", (0, 0)))
        self.grid = tuple(data.get("grid", (0, 0)))
        self.cell = data.get("cell")
        self.pitch = data.get("pitch")
        self.controls = {name: Control(*c["rect"], c.get("fill"), c["name"])
                         for name, c in data.get("controls", {}).items()}

    @property
    def title_pattern(self):
        """The caption as xdotool's regular expressions match it."""
        return "".join("\\" + c if c in "()[]{}.*+?^$|\\" else c for c in self.title)

    def control(self, name):
        return self.controls[name]

    def box(self, name, origin=(0, 0)):
        """A control's place from an origin (the client area's by default):
        x, y, width, height."""
        c = self.controls[name]
        return origin[0] + c.x, origin[1] + c.y, c.width, c.height

    def centre(self, name, scale=1):
        c = self.controls[name]
        return round((c.x + c.width / 2) * scale), round((c.y + c.height / 2) * scale)

    def cell_box(self, row, column):
        """A grid cell's place in the client area: x, y, width, height."""
        x = self.grid[0] + self.pitch * (column - 1)
        y = self.grid[1] + self.pitch * (row - 1)
        return x, y, self.cell, self.cell

    def cell_centre(self, row, column):
        x, y, w, h = self.cell_box(row, column)
        return x + w // 2, y + h // 2


class Layout:
    def __init__(self, tools):
        out = subprocess.run([os.path.join(tools, "layout-dump")], capture_output=True,
                             check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        data = json.loads(out.stdout)
        self.main = Window(data["Form1"])
        self.table = Window(data["tabaiuto"])
        self.cross = Window(data["tabaiuto1"])
        self.bands = data["bands"]
        self.grades = data["grades"]

    def band_of(self, row, column):
        return self.bands[min(row, column) - 1]
