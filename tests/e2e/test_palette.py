#!/usr/bin/python3
"""Numerillo under a dark desktop palette and under the light default.

Usage: test_palette.py PROGRAM [--write-reference]

Dark: Qt's own KDE theme reads KDE's Breeze Dark colours from kdeglobals, as
on a Plasma desktop that uses them. On a screenshot after a round, every
enabled text of the main window and every cell of the full table must be
readable on its fill: at least 4.5:1 (WCAG AA). Light: the default palette's
pixels stay exactly those of the reference screenshots, taken before the
dark-palette mend (--write-reference takes them anew).
"""

import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Driver  # noqa: E402
from desktop import Desktop, px  # noqa: E402
from picture import Picture  # noqa: E402

PROGRAM = None
WRITE_REFERENCE = False
HERE = os.path.dirname(os.path.abspath(__file__))
TABLE_TITLE = r"Aiuto \(Seleziona la risposta giusta!\)"
TABLE_CLIENT = (371, 110, 300, 279)

# Main-window controls with text, in twips: x, y, width, height, the design's
# fill (None: the window's own background), and the frame they sit in.
FRAME1, FRAME2 = (1080, 2520), (3360, 4080)
TEXTS = {
    "Command1": ((2093, 1800, 855, 495), "#ff0000", None),
    "Command2": ((2520, 4320, 735, 375), "#c0ffc0", None),
    "Command3": ((2520, 4920, 735, 375), "#c0c0ff", None),
    "Command4": ((720, 4200, 1095, 375), "#ffc080", None),
    "Text16": ((960, 360, 615, 285), "#c0ffc0", FRAME1),
    "Text17": ((960, 720, 615, 285), "#ffe0c0", FRAME1),
    "Text18": ((1680, 360, 615, 285), "#c0c0ff", FRAME1),
    "Text19": ((1680, 720, 615, 285), "#ffc0ff", FRAME1),
    "Label1": ((120, 360, 855, 255), None, FRAME1),
    "Label2": ((120, 720, 855, 255), None, FRAME1),
    "Label3": ((2280, 360, 375, 255), None, FRAME1),
    "Label6": ((1080, 360, 495, 495), None, FRAME2),
    "Label7": ((1080, 840, 495, 495), None, FRAME2),
    "Label5": ((0, 5520, 1575, 255), None, None),
}
# Boxes whose content changes from run to run: the question and the answer
# box with its blinking caret.
RANDOM = [(533, 840, 975, 675), (2093, 840, 975, 675), (3653, 840, 975, 675)]
BANDS = ["#ff8080", "#ffe0c0", "#c0ffc0", "#c0c0ff", "#ffc0ff",
         "#c0ffff", "#ffffc0", "#ffc080", "#ffff80", "#80ff80"]


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def fill_and_text(colours):
    """The fill (the commonest colour) and the text colour (the one farthest
    from it: the full ink of the glyphs' stems)."""
    fill = collections.Counter(colours).most_common(1)[0][0]
    return fill, max(colours, key=lambda c: contrast(c, fill))


def release():
    with open("/etc/os-release") as f:
        fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return f"{fields.get('ID', 'linux')}-{fields.get('VERSION_ID', '').strip(chr(34))}"


class Palette(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop(width=1280, height=1024)
        cls.addClassCleanup(cls.desk.stop)  # also when the set-up fails
        cls.desk.start()
        cls.desk.share_with_this_process()
        import pyatspi
        cls.pyatspi = pyatspi

    def play(self, extra_env):
        """A round that leaves every text of the main window on screen and
        enabled, with the full table open; returns the screenshot."""
        p = Driver(self.desk, self.pyatspi, PROGRAM, extra_env=extra_env)
        self.addCleanup(p.close)
        a, b = p.factors()
        p.answer(str(a * b))
        p.press("Ok")
        self.desk.wait_for(lambda: p.text("Risposte esatte") == "1", 5, "the right answer")
        p.wait_ready()
        p.answer("0")
        p.press("Ok")
        self.desk.wait_for(lambda: p.text("Errori") == "1", 5, "the wrong answer")
        p.wait_ready()
        p.press("Aiuto", "riga e la colonna")
        self.desk.find_window("Form2")
        a, b = p.factors()
        p.press(str(a * b), f"{a} per {b}")  # closes the cross window
        self.desk.wait_for(lambda: not self.desk.window_exists("Form2", visible=False), 5,
                           "the cross window to go")
        p.press("Aiuto", "tabella intera")
        self.desk.find_window(TABLE_TITLE)
        time.sleep(0.3)
        p.answer("")
        # An empty "Ok" finishes at once and enables help 1 and "Giudizio"
        # again; clicked, as AT-SPI loses the button once a window has gone.
        window = self.desk.find_window("Numerillo")
        x, y, w, h = self.box(self.desk.client_geometry(window)[:2],
                              TEXTS["Command1"][0], None)
        self.desk.click(x + w // 2, y + h // 2)
        self.desk.wait_for(lambda: p.find("Giudizio").getState().contains(
            self.pyatspi.STATE_ENABLED), 5, "Giudizio enabled")
        self.assertEqual([p.text(n) for n in ("Risposte esatte", "Errori", "Percentuale esatte",
                                              "Percentuale errate")],
                         ["1", "1.75", "50", "50"])
        # The window manager centres the main window over part of the table:
        # move it aside so that both are seen whole.
        self.desk.run(["xdotool", "windowmove", str(window), "720", "110"])
        time.sleep(0.5)
        shot = os.path.join(self.desk.tmp.name, "shot.png")
        self.desk.screenshot(shot)
        return Picture(shot), self.desk.client_geometry(window)[:2], shot

    @staticmethod
    def box(origin, twips, frame):
        x, y, w, h = twips
        fx, fy = frame or (0, 0)
        return origin[0] + px(fx) + px(x), origin[1] + px(fy) + px(y), px(w), px(h)

    def test_dark_palette_keeps_every_text_readable(self):
        config = tempfile.mkdtemp(dir=self.desk.tmp.name)
        shutil.copy(os.path.join(HERE, "palettes", "BreezeDark.kdeglobals"),
                    os.path.join(config, "kdeglobals"))
        picture, origin, _ = self.play({"XDG_CONFIG_HOME": config, "XDG_CURRENT_DESKTOP": "KDE",
                                        "KDE_SESSION_VERSION": "5"})
        # The desktop's palette did arrive: Breeze Dark's window colour (42, 46, 50).
        self.assertEqual(hex_colour(picture.at(origin[0] + 3, origin[1] + 3)), "#2a2e32")

        failures = []
        ratios = {}
        for name, (twips, design_fill, frame) in TEXTS.items():
            x, y, w, h = self.box(origin, twips, frame)
            inset = 5 if design_fill else 0  # inside the edge and the focus rectangle
            fill, text = fill_and_text(picture.region(x + inset, y + inset, w - 2 * inset,
                                                      h - 2 * inset))
            if design_fill:
                self.assertEqual(hex_colour(fill), design_fill, name)
            ratio = contrast(fill, text)
            ratios[name] = f"{hex_colour(text)} on {hex_colour(fill)}, {ratio:.2f}"
            if ratio < 4.5:
                failures.append(f"{name}: {ratios[name]}")
        tx, ty = TABLE_CLIENT[:2]
        for r in range(1, 11):
            for c in range(1, 11):
                x, y = tx + 30 + 24 * (c - 1), ty + 19 + 24 * (r - 1)
                fill, text = fill_and_text(picture.region(x + 5, y + 5, 15, 15))
                self.assertEqual(hex_colour(fill), BANDS[min(r, c) - 1], f"cell {r} x {c}")
                ratio = contrast(fill, text)
                if ratio < 4.5:
                    failures.append(f"cell {r} x {c}: {hex_colour(text)} on "
                                    f"{hex_colour(fill)}, {ratio:.2f}")
        print("Breeze Dark, measured on the screenshot:", file=sys.stderr)
        for name, measured in ratios.items():
            print(f"  {name}: {measured}", file=sys.stderr)
        self.assertEqual(failures, [], "texts below 4.5:1 under Breeze Dark")

    def test_light_palette_pixels_unchanged(self):
        picture, origin, shot = self.play({})
        reference_dir = os.path.join(HERE, "palettes", "light-" + release())
        main = (origin[0], origin[1], px(5160), px(5865))
        regions = {"main": main, "table": TABLE_CLIENT}
        if WRITE_REFERENCE:
            os.makedirs(reference_dir, exist_ok=True)
            for name, (x, y, w, h) in regions.items():
                subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                                os.path.join(reference_dir, name + ".png")], check=True)
            return
        if not os.path.isdir(reference_dir):
            self.skipTest(f"no reference screenshots for {release()}")
        masks = [self.box((0, 0), twips, None) for twips in RANDOM]
        for name, (x, y, w, h) in regions.items():
            reference = Picture(os.path.join(reference_dir, name + ".png"))
            self.assertEqual((reference.width, reference.height), (w, h), name)
            differing = [(dx, dy) for dy in range(h) for dx in range(w)
                         if not (name == "main" and any(mx <= dx < mx + mw and my <= dy < my + mh
                                                        for mx, my, mw, mh in masks))
                         and picture.at(x + dx, y + dy) != reference.at(dx, dy)]
            self.assertEqual(differing[:10], [], f"{len(differing)} pixels of {name} changed")


if __name__ == "__main__":
    import warnings
    warnings.simplefilter("ignore", DeprecationWarning)  # inside pyatspi
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    if "--write-reference" in sys.argv:
        sys.argv.remove("--write-reference")
        WRITE_REFERENCE = True
    unittest.main(verbosity=2)
