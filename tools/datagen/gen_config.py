#!/usr/bin/python3
"""Writes the configuration, the default high-score tables and the licence notes; the same bytes every run.

Usage: /usr/bin/python3 tools/datagen/gen_config.py OUTPUT_ROOT

Writes OUTPUT_ROOT/dat/config.conf (from gameconf.py), the file DEFAULT_HIGHSCORE_PATH names and
OUTPUT_ROOT/dat/LICENSE.
"""

import sys

from gameconf import GROUPS, VALUES
from gfxlib import write_text

# The default tables, best first: three places each, as many as the main menu's high-score bar shows.
DEFAULT_SCORES = {"easy": [12000, 6000, 2000], "medium": [24000, 12000, 4000], "hard": [40000, 20000, 6000]}

LICENSE = """\
Blocrise game data

Everything under dat/ but the items below is made for this game by the generators in
tools/datagen (gen_art.py: images, animation files and the bitmap font; gen_levels.py: the level maps;
gen_config.py: config.conf, highscore.xml and this file) and is under the licence of the game itself.

dat/font/FreeUniversal-Bold.ttf
    A copy of DejaVuSans-Bold.ttf from the Debian package fonts-dejavu-core (DejaVu fonts 2.37), under
    the Bitstream Vera Fonts licence with the DejaVu changes in the public domain; dat/font/copyright is
    that package's copyright file, with the licence's full text. The file name is the one the game
    loads; the font is DejaVu Sans Bold, unchanged. The text in the images and the glyphs of dat/font.bmp
    are rendered from DejaVu Sans Bold and DejaVu Sans Mono Bold of the same package.

dat/sfx and dat/music
    Made for this game by tools/datagen/gen_audio.py, under the licence of the game itself.
"""


def config_text():
    lines = ["# Blocrise configuration: one NAME = VALUE a line; every key is required.",
             "# Written by tools/datagen/gen_config.py from tools/datagen/gameconf.py.", ""]
    for heading, pairs in GROUPS:
        lines.append(f"# {heading}")
        width = max(len(key) for key, _ in pairs)
        for key, value in pairs:
            lines.append(f"{key.ljust(width)} = {value}")
        lines.append("")
    return "\n".join(lines)


def highscore_text():
    lines = ["<highscores>"]
    for difficulty in ("easy", "medium", "hard"):
        lines.append("    <highscore>")
        for score in DEFAULT_SCORES[difficulty]:
            lines.append(f'        <entry score="{score}" name="{difficulty}" />')
        lines.append("    </highscore>")
    lines.append("</highscores>")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.exit(f"usage: {argv[0]} OUTPUT_ROOT")
    write_text(argv[1], "dat/config.conf", config_text())
    write_text(argv[1], VALUES["DEFAULT_HIGHSCORE_PATH"], highscore_text())
    write_text(argv[1], "dat/LICENSE", LICENSE)


if __name__ == "__main__":
    main(sys.argv)
