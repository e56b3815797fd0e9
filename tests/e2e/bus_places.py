#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Numerillo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the accessibility bus says Numerillo's controls are, and where they
are drawn, on a private desktop scaled as asked.

Usage: bus_places.py PROGRAM TOOLS_DIR SCALE BY

BY is "QT_SCALE_FACTOR" (Qt's own scale), "Xft.dpi" (the desktop's font DPI,
which Qt follows) or "nothing". Prints a JSON list of [what, place on the
bus, place drawn], each place as [x, y, width, height] in the screen's
pixels. Drawn means: the program's own layout, scaled, from where the X
server has the window; and, for each control with a fill of its own, the
edges of that fill on a screenshot, looked for outwards from the middle of
the place the bus gives.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import LOADED, Desktop  # noqa: E402
from driver import Program, walk  # noqa: E402
from layout import Layout  # noqa: E402
from colour import hex_colour  # noqa: E402
from picture import Picture  # noqa: E402


def extents(accessible):
    from gi.repository import Atspi
    rect = accessible.queryComponent().getExtents(Atspi.CoordType.SCREEN)
    return [rect.x, rect.y, rect.width, rect.height]


def scaled(box, origin, scale):
    """A box of the layout, in Qt's pixels from the client area's corner, on
    the screen: each edge scaled, as Qt draws it."""
    x, y, w, h = box
    left, top = round(x * scale), round(y * scale)
    return [origin[0] + left, origin[1] + top,
            round((x + w) * scale) - left, round((y + h) * scale) - top]


def distance(a, b):
    """How far apart two boxes' edges are, the farthest of the four."""
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]),
               abs(a[0] + a[2] - b[0] - b[2]), abs(a[1] + a[3] - b[1] - b[3]))


def drawn(shot, place, grey):
    """The box of what is not the window's grey around the middle of a place:
    from there, left, right, up and down to the last pixel before the grey."""
    x, y, w, h = place
    cx, cy = x + w // 2, y + h // 2

    def reach(dx, dy):
        px, py = cx, cy
        for _ in range(2 * max(w, h)):
            if shot.at(px + dx, py + dy) == grey:
                break
            px, py = px + dx, py + dy
        return px, py

    left, right = reach(-1, 0)[0], reach(1, 0)[0]
    top, bottom = reach(0, -1)[1], reach(0, 1)[1]
    return [left, top, right - left + 1, bottom - top + 1]


def main():
    program, tools = (os.path.abspath(a) for a in sys.argv[1:3])
    scale, by = float(sys.argv[3]), sys.argv[4]
    layout = Layout(tools)
    places = []
    with Desktop(width=1600, height=1200,
                 scale=scale if by == "QT_SCALE_FACTOR" else None) as desk:
        if by == "Xft.dpi":
            desk.run(["xrdb", "-merge", "-"], input=f"Xft.dpi: {round(96 * scale)}\n".encode())
        p = Program.launch(desk, program, layout)
        main = layout.main
        window = desk.find_window(main.title_pattern)
        p.wait_focus(lambda f: f.name == "Risposta", LOADED, "the window ready")
        client = desk.client_geometry(window)
        frame = p.find(main.name)
        places.append(["the main window", extents(frame), list(client)])
        shown = [a for a in walk(frame) if a.getState().contains(p.pyatspi.STATE_SHOWING)]
        path = os.path.join(desk.tmp.name, "screen.png")
        desk.screenshot(path)
        shot = Picture(path)
        grey = shot.at(client[0] + 2, client[1] + 2)
        for name, control in main.controls.items():
            box = scaled((control.x, control.y, control.width, control.height), client, scale)
            found = [extents(a) for a in shown if a.name == control.name]
            if not found:
                continue  # hidden at start
            # Two buttons share a name: each is the one nearest its place.
            place = min(found, key=lambda e: distance(e, box))
            places.append([f"{name} ({control.name})", place, box])
            inside = shot.at(box[0] + round(3 * scale), box[1] + box[3] // 2)
            if control.fill and hex_colour(inside) == control.fill:
                places.append([f"{name} on the screenshot", place, drawn(shot, place, grey)])

        # A help window's cells, from its own place.
        desk.click(*(o + c for o, c in zip(client, main.centre("Command2", scale))))
        table = desk.find_window(layout.table.title_pattern)
        origin = desk.client_geometry(table)[:2]
        grid = p.find("Tabella dei prodotti", window=layout.table.name).queryTable()
        for row, column in ((1, 1), (6, 5), (10, 10)):
            box = scaled(layout.table.cell_box(row, column), origin, scale)
            places.append([f"cell {row} per {column}",
                           extents(grid.getAccessibleAt(row - 1, column - 1)), box])
        p.close()
    print(json.dumps(places))


if __name__ == "__main__":
    main()
