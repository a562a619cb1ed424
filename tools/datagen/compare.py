#!/usr/bin/python3
"""Fails unless a tree the generators wrote holds the committed data: the same files under dat/, text and
sounds with the same bytes, images with the same decoded pixels, music tracks from the same samples.

Usage: /usr/bin/python3 tools/datagen/compare.py COMMITTED_ROOT WRITTEN_ROOT

Images and music are not compared byte for byte: a Debian update of zlib, PIL or libvorbis writes other
bytes for the same pixels and samples. The tracks' samples are compared through the digests that
gen_audio.py writes to tools/datagen/music.sha256.
"""

import os
import sys

from PIL import Image

IMAGES = (".png", ".bmp")
ENCODED = (".ogg",)
DIGESTS = os.path.join("tools", "datagen", "music.sha256")


def files(root):
    found = set()
    for folder, _, names in os.walk(os.path.join(root, "dat")):
        found.update(os.path.relpath(os.path.join(folder, name), root) for name in names)
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pixels(path):
    with Image.open(path) as image:
        return image.mode, image.size, image.tobytes()


def same(committed, written, relative):
    a, b = os.path.join(committed, relative), os.path.join(written, relative)
    if not (os.path.isfile(a) and os.path.isfile(b)):
        return False
    if relative.endswith(ENCODED):
        return True
    if relative.endswith(IMAGES):
        return pixels(a) == pixels(b)
    return read(a) == read(b)


def main(argv):
    if len(argv) != 3:
        sys.exit(f"usage: {argv[0]} COMMITTED_ROOT WRITTEN_ROOT")
    committed, written = argv[1], argv[2]
    ours, theirs = files(committed), files(written)
    problems = [f"only in the committed data: {name}" for name in sorted(ours - theirs)]
    problems += [f"not in the committed data: {name}" for name in sorted(theirs - ours)]
    compared = sorted(ours & theirs) + [DIGESTS]
    problems += [f"differs: {name}" for name in compared if not same(committed, written, name)]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("dat/ is reproduced: text and sounds byte for byte, images pixel for pixel, music sample for sample")


if __name__ == "__main__":
    main(sys.argv)
