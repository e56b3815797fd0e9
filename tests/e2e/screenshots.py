#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the screenshots in docs/ from the real program under Xvfb.

Usage: screenshots.py PROGRAM TOOLS_DIR DOCS_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, wait_for  # noqa: E402
from layout import Layout  # noqa: E402
from picture import Picture  # noqa: E402


def shoot(program, layout, docs, scale=None, suffix=""):
    main = layout.main
    with Desktop(width=1600, height=1200, scale=scale, accessibility=False) as desk:
        app = desk.launch(program)
        window = desk.find_window(main.title_pattern)
        s = scale or 1
        x, y, _, _ = desk.client_geometry(window)

        def at(control):
            cx, cy = main.centre(control, s)
            return x + cx, y + cy

        def drawn(control, fill):
            c = main.control(control)
            wait_for(lambda: desk.pixel(x + round((c.x + 4) * s), y + round((c.y + 4) * s))
                     == fill, 5, f"{control} drawn")

        drawn("Command1", main.control("Command1").fill)
        desk.screenshot(os.path.join(docs, f"main-window{suffix}.png"), window)
        if scale:
            return app.terminate()

        # A wrong answer: the verdict and the crying face.
        desk.click(*at("Text5"))
        desk.type("0")
        desk.click(*at("Command1"))
        drawn("Text15", main.control("Text15").fill)
        desk.screenshot(os.path.join(docs, "main-window-wrong.png"), window)
        wait_for(lambda: desk.pixel(*at("Text15")) != main.control("Text15").fill, 5,
                 "the verdict to go")

        desk.click(*at("Command2"))  # help 1
        table = desk.find_window(layout.table.title_pattern)
        tx, ty, _, _ = desk.client_geometry(table)
        cx, cy, _, _ = layout.table.cell_box(10, 10)
        wait_for(lambda: desk.pixel(tx + cx + 4, ty + cy + 4) == layout.band_of(10, 10), 5,
                 "the table drawn")
        desk.screenshot(os.path.join(docs, "tabaiuto.png"), table)

        desk.click(*at("Command3"))  # help 2
        cross = desk.find_window(layout.cross.title_pattern)
        shot = os.path.join(docs, "tabaiuto1.png")

        def cross_drawn():
            desk.screenshot(shot, cross)
            picture = Picture(shot)
            return any(picture.find(band) for band in layout.bands)
        wait_for(cross_drawn, 5, "the cross drawn")
        app.terminate()


def main():
    program, tools, docs = (os.path.abspath(a) for a in sys.argv[1:4])
    layout = Layout(tools)
    os.makedirs(docs, exist_ok=True)
    shoot(program, layout, docs)
    shoot(program, layout, docs, scale=2, suffix="-2x")
    print("screenshots written to", docs)


if __name__ == "__main__":
    main()
