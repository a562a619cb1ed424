#!/usr/bin/python3
"""The art generator's text check: a text that leaves its area (its image, or the area its drawing keeps
to) ends the generator with an error naming the text, and one that fits is drawn.

Usage: /usr/bin/python3 gfxlib_test.py DATAGEN_FOLDER (tools/datagen)
"""

import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
import gfxlib as g  # noqa: E402 (found through the folder given)

PAGE = (40, 0, 760, 480)  # a how-to page's margins
RULES_LINE = "Items drop from blocks of 20 tiles (bomb), 12 tiles (stop), 9 tiles (rocket), 8 tiles (rapid fire)."


class TextFitsItsArea(unittest.TestCase):
    def test_cases(self):
        # area (None: the image) | where | anchor | text | whether it fits
        cases = [
            (PAGE, (40, 100), "lm", "Every clear stops your rise for a moment.", True),
            (PAGE, (760, 40), "rm", "1 / 2", True),
            (PAGE, (400, 100), "mm", "centred", True),
            (PAGE, (40, 400), "lm", RULES_LINE, False),  # ends near x 771
            (PAGE, (30, 100), "lm", "left of the margin", False),
            (PAGE, (760, 100), "lm", "x", False),
            (PAGE, (400, 476), "mm", "below the page", False),
            (None, (795, 100), "lm", "past the image", False),
            (None, (0, 0), "la", "at the corner", True),
        ]
        for area, xy, anchor, string, fits in cases:
            with self.subTest(string=string, xy=xy):
                _, draw = g.canvas(800, 480)
                if area:
                    g.keep_texts_within(draw, area)
                if fits:
                    g.text(draw, xy, string, 14, (255, 255, 255), anchor=anchor)
                    continue
                with self.assertRaises(SystemExit) as refused:
                    g.text(draw, xy, string, 14, (255, 255, 255), anchor=anchor)
                self.assertIn(repr(string), str(refused.exception.code))


if __name__ == "__main__":
    unittest.main()
