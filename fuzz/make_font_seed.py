#!/usr/bin/python3
"""Writes a small TrueType font for the font target's corpus: the whole file within the short phase's
length limit, unlike the shipped font, so that every mutation still reaches the glyphs. Each text the game
draws has its glyphs: squares for letters, shapes of curves for digits; every run writes the same bytes.

Besides the font, the variants write what the font reader must refuse or survive, each as small: the font
as WOFF, a BDF font, and TrueType fonts of composites nested past the bound, in a cycle, of too many
components, doubling in a chain, with a bitmap strike, with programs that loop for ever, with digits
whose numbers outgrow any one digit repeated, and with one long zigzag for every code.

Usage: /usr/bin/python3 fuzz/make_font_seed.py OUTPUT [VARIANT]   (VARIANT: one of VARIANTS, default ttf)
"""

import struct
import sys
import zlib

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


def composite(components):
    """Each component placed at (0, 0)."""
    out = struct.pack(">hhhhh", -1, 100, 0, 500, 700)
    for i, c in enumerate(components):
        more = 0x20 if i + 1 < len(components) else 0
        out += struct.pack(">HHhh", 0x0003 | more, c, 0, 0)
    return out


def glyph_points(outline):
    """The points of a simple glyph's outline; 0 for a composite or an empty one."""
    if len(outline) < 10 or struct.unpack(">h", outline[:2])[0] <= 0:
        return 0
    contours = struct.unpack(">h", outline[:2])[0]
    return struct.unpack(">H", outline[10 + 2 * contours - 2:10 + 2 * contours])[0] + 1


def scaled(contours, factor):
    return [[(round(x * factor), round(y * factor), on) for x, y, on in contour] for contour in contours]


def font(extra_glyphs=(), extra_tables=None, e_glyph=None, units_per_em=UNITS_PER_EM, own=None, every_code=None):
    """`extra_glyphs` follow the font's own, the first of them numbered FIRST_EXTRA; "E" draws `e_glyph`
    when it is given. The font's glyphs are drawn at 1000 units to the em and scaled to `units_per_em`;
    `own` gives characters glyphs of their own, each (outline, advance, left side bearing) in the font's
    units; `every_code`, an outline, is the glyph of every code from 1 to 255."""
    factor = units_per_em / UNITS_PER_EM
    advance, bearing = round(600 * factor), round(60 * factor)
    glyphs = [(simple_glyph(scaled(square(), factor)), advance, bearing)]  # .notdef
    glyph_of = {}
    for c in CODES:
        glyph_of[ord(c)] = len(glyphs)
        outline = b"" if c == " " else simple_glyph(scaled(rounded() if c.isdigit() else square(), factor))
        glyphs.append((outline, advance, bearing))
    glyphs += [(g, 600, 60) for g in extra_glyphs]
    if e_glyph is not None:
        glyph_of[ord("E")] = e_glyph
    for c, glyph in (own or {}).items():
        glyph_of[ord(c)] = len(glyphs)
        glyphs.append(glyph)
    if every_code is not None:
        glyph_of = {code: len(glyphs) for code in range(1, 256)}
        glyphs.append((every_code, advance, 0))
    outlines = [g[0] + b"\0" * (len(g[0]) % 2) for g in glyphs]
    offsets = [0]
    for g in outlines:
        offsets.append(offsets[-1] + len(g))
    ascent, descent = round(ASCENT * factor), round(DESCENT * factor)
    points = max([12] + [glyph_points(g[0]) for g in glyphs])
    tables = {
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, units_per_em,
                             0, 0, bearing, round(-20 * factor), round(540 * factor), round(720 * factor), 0, 8, 2,
                             0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh8xhH", 0x10000, ascent, descent, 0, advance, bearing, bearing,
                             round(540 * factor), 1, 0, 0, 0, len(glyphs)),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), points, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"hmtx": b"".join(struct.pack(">Hh", g[1], g[2]) for g in glyphs),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in offsets),
        b"glyf": b"".join(outlines),
        b"cmap": cmap(glyph_of),
    }
    tables.update(extra_tables or {})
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


FIRST_EXTRA = len(CODES) + 1


def woff(sfnt):
    """The font's tables as WOFF, each packed with zlib."""
    count = struct.unpack(">H", sfnt[4:6])[0]
    records, body = b"", b""
    start = 44 + 20 * count
    for i in range(count):
        tag, check, offset, length = struct.unpack(">4sIII", sfnt[12 + 16 * i:28 + 16 * i])
        data = sfnt[offset:offset + length]
        packed = zlib.compress(data, 9)
        packed = packed if len(packed) < len(data) else data
        records += tag + struct.pack(">IIII", start + len(body), len(packed), length, check)
        body += packed + b"\0" * (-len(packed) % 4)
    header = struct.pack(">4sIIHHIHHIIIII", b"wOFF", 0x10000, start + len(body), count, 0, len(sfnt), 1, 0,
                         0, 0, 0, 0, 0)
    return header + records + body


# A BDF font whose one glyph has no BITMAP section: SDL_ttf read a null bitmap drawing it.
BDF = (b"STARTFONT 2.1\nFONT f\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nCHARS 1\nSTARTCHAR H\nENCODING 72\n"
       b"SWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nENDCHAR\nENDFONT\n")
# Function 0 jumps back to its own start for ever; the size program calls it.
LOOP = bytes([0xB0, 0x00, 0x2C, 0xB8, 0xFF, 0xFD, 0x1C, 0x2D])
CALL = bytes([0xB0, 0x00, 0x2B])


def box(left, bottom, right, top):
    """A rectangle's outline."""
    return simple_glyph([[(left, bottom, True), (left, top, True), (right, top, True), (right, bottom, True)]])


def zigzag(points):
    """One contour of `points` points on the curve, from side to side of a 1000-unit box as it climbs."""
    return simple_glyph([[(1000 * (i % 2), 1000 * i // (points - 1), True) for i in range(points)]])


# Digits whose drawn numbers outgrow what any one digit repeated shows, at 56 units to the em (a unit a
# pixel at 56 points): a "0" 1000 wide that advances 1 beside digits that advance 800; a "0" that
# reaches 200 before its pen; a blank "0" that does not advance.
WIDE_ZERO = {"0": (box(0, 0, 1000, 20), 1, 0)}
WIDE_ZERO.update({str(d): (box(0, 0, 20, 20), 800, 0) for d in range(1, 10)})
REACHING_ZERO = {"0": (box(-200, 0, 20, 20), 34, -200)}
BLANK_ZERO = {"0": (b"", 0, 0)}


def strike():
    """An 'sbix' strike whose glyphs are one PNG header claiming 16000 x 16000."""
    png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sIIBBBBBI", 13, b"IHDR", 16000, 16000, 1, 0, 0, 0, 0, 0)
    glyphs = FIRST_EXTRA
    data = struct.pack(">hh4s", 0, 0, b"png ") + png
    offsets = [4 + 4 * (glyphs + 1) + (0 if g == 0 else len(data)) for g in range(glyphs + 1)]
    body = struct.pack(">HH", 100, 72) + struct.pack(">%dI" % (glyphs + 1), *offsets) + data
    return struct.pack(">HHII", 1, 1, 1, 12) + body


def chain(levels, copies):
    """Composites each of `copies` copies of the next, over a square; "E" draws the first."""
    glyphs = [composite([FIRST_EXTRA + i + 1] * copies) for i in range(levels)] + [simple_glyph(square())]
    return font(glyphs, e_glyph=FIRST_EXTRA)


VARIANTS = {
    "ttf": font,
    "woff": lambda: woff(font()),
    "bdf": lambda: BDF,
    "nested": lambda: chain(40, 1),
    "doubling": lambda: chain(40, 2),
    "cycle": lambda: font([composite([FIRST_EXTRA + 1]), composite([FIRST_EXTRA])], e_glyph=FIRST_EXTRA),
    "components": lambda: font([composite([1] * 300)], e_glyph=FIRST_EXTRA),
    "sbix": lambda: font(extra_tables={b"sbix": strike()}),
    "programs": lambda: font(extra_tables={b"fpgm": LOOP, b"prep": CALL}),
    "wide_zero": lambda: font(units_per_em=56, own=WIDE_ZERO),
    "reaching_zero": lambda: font(units_per_em=56, own=REACHING_ZERO),
    "blank_zero": lambda: font(units_per_em=56, own=BLANK_ZERO),
}
VARIANTS.update({"zigzag_%d" % n: (lambda n=n: font(every_code=zigzag(n))) for n in (128, 256, 384, 512)})

if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(VARIANTS[sys.argv[2] if len(sys.argv) > 2 else "ttf"]())
