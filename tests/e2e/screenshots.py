#!/usr/bin/python3
"""Takes the screenshots in docs/ from the real program under Xvfb.

Usage: screenshots.py PROGRAM DOCS_DIR
"""

import os
import sys
import time

from desktop import Desktop, px


def shoot(program, docs, scale=None, suffix=""):
    with Desktop(width=1600, height=1200, scale=scale, accessibility=False) as desk:
        app = desk.launch(program)
        main = desk.find_window("Numerillo")
        time.sleep(0.5)
        s = scale or 1
        x, y, _, _ = desk.client_geometry(main)
        desk.screenshot(os.path.join(docs, f"main-window{suffix}.png"), main)
        if scale:
            return app.terminate()

        # A wrong answer: the verdict and the crying face.
        desk.click(x + px(3653 + 487, s), y + px(840 + 337, s))
        desk.type("0")
        desk.click(x + px(2093 + 427, s), y + px(1800 + 247, s))
        time.sleep(0.4)
        desk.screenshot(os.path.join(docs, "main-window-wrong.png"), main)
        time.sleep(1.5)

        desk.click(x + px(2520 + 367, s), y + px(4320 + 187, s))  # help 1
        table = desk.find_window(r"Aiuto \(Seleziona la risposta giusta!\)")
        time.sleep(0.5)
        desk.screenshot(os.path.join(docs, "tabaiuto.png"), table)

        desk.click(x + px(2520 + 367, s), y + px(4920 + 187, s))  # help 2
        cross = desk.find_window("Form2")
        time.sleep(0.5)
        desk.screenshot(os.path.join(docs, "tabaiuto1.png"), cross)
        app.terminate()


def main():
    program, docs = sys.argv[1], sys.argv[2]
    os.makedirs(docs, exist_ok=True)
    shoot(os.path.abspath(program), docs)
    shoot(os.path.abspath(program), docs, scale=2, suffix="-2x")
    print("screenshots written to", docs)


if __name__ == "__main__":
    main()
