#!/usr/bin/python3
"""Writes a small TrueType font for the font target's corpus: the whole file within the short phase's
length limit, unlike the shipped font, so that every mutation still reaches the glyphs. Each text the game
draws has its glyphs: squares for letters, shapes of curves for digits; every run writes the same bytes.

Usage: /usr/bin/python3 fuzz/make_font_seed.py OUTPUT.ttf
"""

import struct
import sys

UNITS_PER_EM = 1000
ASCENT, DESCENT = 800, -200
CODES = sorted(set("0123456789xEASYMDIUHR1STND "))


def square():
    """One contour of four points on the curve."""
    return [[(100, 0, True), (100, 700, True), (500, 700, True), (500, 0, True)]]


def rounded():
    """A contour with points off the curve, and a second one inside it."""
    outer = [(300, -20, True), (80, 60, False), (60, 360, True), (80, 660, False), (300, 720, True),
             (520, 660, False), (540, 360, True), (520, 60, False)]
    inner = [(300, 120, True), (420, 360, False), (300, 600, True), (180, 360, False)]
    return [outer, inner]


def simple_glyph(contours):
    points = [p for contour in contours for p in contour]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes(1 if p[2] else 0 for p in points)
    for axis in (0, 1):
        last = 0
        for p in points:
            out += struct.pack(">h", p[axis] - last)
            last = p[axis]
    return out + b"\0" * (len(out) % 2)


def cmap(glyph_of):
    codes = sorted(glyph_of)
    segments = [(c, c, (glyph_of[c] - c) % 65536) for c in codes] + [(0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    search = 2 ** (n.bit_length() - 1)
    body = struct.pack(">HHHH", n * 2, search * 2, search.bit_length() - 1, n * 2 - search * 2)
    body += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s[0]) for s in segments)
    body += b"".join(struct.pack(">H", s[2]) for s in segments)
    body += b"\0\0" * n
    table = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + table


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) % 2**32


def font():
    glyphs = [simple_glyph(square())]  # .notdef
    glyph_of = {}
    for c in CODES:
        glyph_of[ord(c)] = len(glyphs)
        glyphs.append(b"" if c == " " else simple_glyph(rounded() if c.isdigit() else square()))
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    tables = {
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, UNITS_PER_EM,
                             0, 0, 60, -20, 540, 720, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh8xhH", 0x10000, ASCENT, DESCENT, 0, 600, 60, 60, 540, 1, 0, 0, 0,
                             len(glyphs)),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), 12, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"hmtx": b"".join(struct.pack(">Hh", 600, 60) for _ in glyphs),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in offsets),
        b"glyf": b"".join(glyphs),
        b"cmap": cmap(glyph_of),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    out = struct.pack(">IHHHH", 0x10000, len(tags), search * 16, search.bit_length() - 1,
                      len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(font())
