#!/usr/bin/python3
"""Draws every image of the game and writes its animation files and fonts; every run writes the same bytes.

Usage: /usr/bin/python3 tools/datagen/gen_art.py OUTPUT_ROOT

Writes under OUTPUT_ROOT/dat: the sprites and their .ani files, the menu, pause box, how-to pages and
splash screens, the in-game panels, the tilesets and backgrounds of the levels, the particle sheet and the
bitmap font (BMP), and a copy of DejaVu Sans Bold as the game's TrueType font, with its licence. Needs numpy and PIL
(Debian: python3-numpy, python3-pil) and the DejaVu fonts (fonts-dejavu-core).
"""

import math
import os
import shutil
import sys

import numpy as np
from PIL import Image

import gfxlib as g
import shapes
from gameconf import BUTTON_KEYS, ITEM_KEYS, ITEM_NAMES, PANEL_WIDTH, TILE, VALUES, item_threshold

FONT_COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"  # its licence asks to go along with the font
W, H = 800, 480
INK = g.colour(8, 12, 24)  # the outline of every sprite
TEXT = g.colour(232, 240, 252)
DIM = g.colour(150, 168, 200)
ACCENT = g.colour(120, 220, 255)
# The keys the art names, as the framework binds them: B shoots and confirms, X goes back, start pauses.
CONFIRM, BACK, PAUSE = BUTTON_KEYS["B"], BUTTON_KEYS["X"], BUTTON_KEYS["START"]
PAGE_MARGIN = 40  # the how-to pages keep their texts this far from their left and right edges

# Tile colours per difficulty: fill, highlight, shadow, outline, stripe.
TILE_PALETTES = {
    "easy": ((40, 168, 176), (136, 228, 228), (20, 100, 116), (8, 28, 44), (56, 184, 192)),
    "medium": ((228, 150, 36), (255, 218, 124), (156, 86, 20), (44, 22, 6), (236, 164, 56)),
    "hard": ((132, 92, 220), (198, 170, 255), (78, 50, 150), (22, 12, 46), (146, 108, 230)),
}
QUAD_PALETTE = ((214, 228, 244), (255, 255, 255), (130, 154, 184), (20, 28, 44), (226, 238, 250))
BACKGROUNDS = {"easy": ((6, 10, 30), (20, 48, 86)), "medium": ((20, 10, 34), (74, 42, 72)),
               "hard": ((12, 4, 20), (56, 18, 46))}
ITEM_RINGS = [(230, 70, 56), (70, 150, 255), (255, 156, 40), (130, 230, 70)]


# ---------------------------------------------------------------- tiles


def tile(neighbours, palette, outline_px=2, bevel_px=2, radius=6):
    """One tile of a figure: outline and bevel where the figure ends, nothing where it goes on.

    neighbours are the 3 x 3 cells of the figure around the tile. Each pixel is classed by its distance to
    the nearest cell outside the figure, so joined tiles meet without a seam, a corner joined on both sides
    but not inside a square gets a small rounded notch, and the corners of the figure are rounded."""
    fill, light, shade, ink, stripe = (np.array(g.colour(*c)) for c in palette)
    y, x = np.mgrid[0:TILE, 0:TILE] + 0.5
    dist = np.full((TILE, TILE), np.inf)
    vx, vy = np.zeros_like(dist), np.zeros_like(dist)

    def nearer(d, dx, dy, where=True):
        take = (d < dist) & where
        dist[take], vx[take], vy[take] = d[take], dx[take], dy[take]

    for j in range(3):
        for i in range(3):
            if neighbours[j][i]:
                continue
            x0, x1, y0, y1 = (i - 1) * TILE, i * TILE, (j - 1) * TILE, j * TILE
            dx, dy = np.clip(x, x0, x1) - x, np.clip(y, y0, y1) - y
            nearer(np.hypot(dx, dy), dx, dy)
    top, left, right, bottom = (not neighbours[0][1], not neighbours[1][0], not neighbours[1][2],
                                not neighbours[2][1])
    for closed, cx, cy in ((top and left, radius, radius), (top and right, TILE - radius, radius),
                           (bottom and right, TILE - radius, TILE - radius), (bottom and left, radius, TILE - radius)):
        if closed:
            inside = (np.abs(x - cx) < radius + 0.5) & (np.abs(y - cy) < radius + 0.5)
            inside &= ((x < cx) if cx == radius else (x > cx)) & ((y < cy) if cy == radius else (y > cy))
            nearer(radius - np.hypot(x - cx, y - cy), x - cx, y - cy, inside)

    out = np.empty((TILE, TILE, 3), dtype=np.uint8)
    out[:] = fill
    out[((x + y).astype(int) % 8) < 2] = stripe
    # A faint seam where the tile joins its neighbour, so the columns of a figure can still be counted.
    px, py = x.astype(int), y.astype(int)
    seam = (((px == 0) & (not left)) | ((px == TILE - 1) & (not right)) | ((py == 0) & (not top))
            | ((py == TILE - 1) & (not bottom)))
    out[seam] = (fill.astype(int) + shade) // 2
    toward = vx + vy
    bevel = dist < outline_px + bevel_px
    out[bevel & (toward < 0)] = light
    out[bevel & (toward > 0)] = shade
    out[bevel & (toward == 0)] = (light.astype(int) + shade) // 2
    out[dist < outline_px] = ink
    out[dist <= 0] = g.KEY
    return out


def tileset(palette):
    """The 42 shapes, 7 to a row, in id order: gid n is shape n - 1."""
    sheet = np.zeros((TILE * 6, TILE * 7, 3), dtype=np.uint8)
    for shape in range(shapes.SHAPE_COUNT):
        y, x = divmod(shape, 7)
        sheet[y * TILE:(y + 1) * TILE, x * TILE:(x + 1) * TILE] = tile(shapes.neighbourhood(shape), palette)
    return sheet


def figure(cells, palette):
    """A small drawing of tiles as an RGBA image. A cell is a shape id, None for an empty cell, or a
    (shape id, palette) pair for a tile in other colours, such as a block just shot."""
    rows, cols = len(cells), len(cells[0])
    out = np.zeros((rows * TILE, cols * TILE, 4), dtype=np.uint8)
    for r, row in enumerate(cells):
        for c, cell in enumerate(row):
            if cell is None:
                continue
            shape, colours = cell if isinstance(cell, tuple) else (cell, palette)
            out[r * TILE:(r + 1) * TILE, c * TILE:(c + 1) * TILE] = g.keyed(tile(shapes.neighbourhood(shape), colours))
    return Image.fromarray(out, "RGBA")


# ---------------------------------------------------------------- backgrounds


def gradient(w, h, top, bottom):
    t = np.linspace(0, 1, h)[:, None, None]
    return np.broadcast_to(np.array(top) * (1 - t) + np.array(bottom) * t, (h, w, 3)).copy()


def stars(img, seed, density=0.0025):
    h, w = img.shape[:2]
    n = g.noise(h, w, seed)
    bright = g.noise(h, w, seed + 1)
    spot = n < density
    img[spot] = np.clip(img[spot] + (80 + 150 * bright[spot])[:, None], 0, 255)
    return img


def silhouettes(img, seed, tint, count, size):
    """Faint blocks behind the field: far enough back that the tiles in front stay easy to read."""
    h, w = img.shape[:2]
    rng = g.noise(1, count * 4, seed)[0]
    for i in range(count):
        bw = int(size * (0.6 + rng[4 * i]))
        bh = int(size * (0.6 + rng[4 * i + 1]))
        bx = int(rng[4 * i + 2] * (w - bw))
        by = int(rng[4 * i + 3] * (h - bh))
        img[by:by + bh, bx:bx + bw] = img[by:by + bh, bx:bx + bw] * 0.75 + np.array(tint) * 0.25
        img[by:by + 2, bx:bx + bw] = img[by:by + 2, bx:bx + bw] * 0.6 + np.array(tint) * 0.4
    return img


def level_background(difficulty, seed):
    top, bottom = BACKGROUNDS[difficulty]
    width = TILE * 13  # the band plus the widest shake on either side
    img = gradient(width, 2 * H, top, bottom)
    fill = np.array(TILE_PALETTES[difficulty][0])
    img = silhouettes(img, seed, np.array(top) * 0.5 + fill * 0.3, 26, 56)
    img = stars(img, seed + 7)
    return g.dither(img)


# ---------------------------------------------------------------- sprites


def sprite(w, h, shapes_fn, matte=INK, border=True):
    image, draw = g.canvas(w, h)
    shapes_fn(draw)
    if border:
        image = g.outline(image, matte)
    return g.flatten(image, matte)


def ship(flame, recoil=0, flash=0):
    """The player's ship, nose up; flame is the exhaust length, flash the muzzle flash's size."""
    hull, hull_dark, grey, cockpit, glass = (232, 240, 250), (176, 190, 210), (112, 128, 152), (40, 170, 230), (190, 240, 255)
    red = (214, 60, 50)

    def draw(d):
        if flame:
            d.polygon([(13, 28), (18, 28), (16, 28 + flame + 1), (15, 28 + flame + 1)], fill=(255, 150, 40))
            d.polygon([(14, 28), (17, 28), (16, 28 + flame - 1), (15, 28 + flame - 1)], fill=(255, 236, 120))
        d.rectangle([15, 2 + recoil, 16, 8], fill=grey)
        d.rectangle([15, 2 + recoil, 15, 8], fill=hull_dark)
        d.polygon([(3, 22), (11, 14), (11, 25), (3, 27)], fill=hull)
        d.polygon([(28, 22), (20, 14), (20, 25), (28, 27)], fill=hull_dark)
        d.line([(3, 23), (3, 27)], fill=red)
        d.line([(28, 23), (28, 27)], fill=red)
        d.polygon([(15, 6), (16, 6), (21, 15), (21, 25), (18, 28), (13, 28), (10, 25), (10, 15)], fill=hull)
        d.polygon([(16, 6), (21, 15), (21, 25), (18, 28), (16, 28)], fill=hull_dark)
        d.rectangle([12, 27, 19, 28], fill=grey)
        d.ellipse([13, 12, 18, 19], fill=cockpit)
        d.point([(14, 13), (14, 14), (15, 13)], fill=glass)
        d.line([(11, 21), (20, 21)], fill=red)
        if flash:
            r = flash
            d.polygon([(16 - r, 3), (15, 3 - r), (16, 3 - r), (15 + r, 3), (16, 3 + r // 2), (15, 3 + r // 2)],
                      fill=(255, 230, 120))
            d.rectangle([15, 2, 16, 3], fill=(255, 255, 255))

    return sprite(32, 34, draw)[1:33]


def quad_frames():
    """The shot block: the lone tile in white, pulsing."""
    frames = []
    for glow in (0, 18, 32, 18):
        palette = tuple(tuple(min(255, c + glow) for c in colour) if k != 3 else colour
                        for k, colour in enumerate(QUAD_PALETTE))
        frames.append(tile(shapes.neighbourhood(shapes.LONE), palette))
    return frames


def cursor_frames():
    green, ink = (170, 255, 100), INK
    frames = []
    for inset in (1, 3):
        def draw(d, inset=inset):
            a, b, arm = inset, 31 - inset, 8
            for cx, cy, sx, sy in ((a, a, 1, 1), (b, a, -1, 1), (b, b, -1, -1), (a, b, 1, -1)):
                d.rectangle(sorted_box(cx, cy, cx + sx * arm, cy + sy * 2), fill=green)
                d.rectangle(sorted_box(cx, cy, cx + sx * 2, cy + sy * arm), fill=green)
        frames.append(sprite(32, 32, draw, matte=ink))
    return frames


def sorted_box(x0, y0, x1, y1):
    return [min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)]


def rocket_frames():
    frames = []
    for flame in (4, 6, 5):
        def draw(d, flame=flame):
            d.polygon([(5, 22), (8, 22), (7, 22 + flame), (6, 22 + flame)], fill=(255, 150, 40))
            d.line([(6, 22), (6, 20 + flame)], fill=(255, 236, 120))
            d.polygon([(1, 16), (4, 12), (4, 21), (1, 22)], fill=(200, 60, 50))
            d.polygon([(12, 16), (9, 12), (9, 21), (12, 22)], fill=(160, 44, 40))
            d.rectangle([4, 7, 9, 21], fill=(232, 240, 250))
            d.rectangle([7, 7, 9, 21], fill=(176, 190, 210))
            d.polygon([(4, 7), (6, 1), (7, 1), (9, 7)], fill=(220, 64, 52))
            d.ellipse([5, 10, 8, 13], fill=(40, 170, 230))
        frames.append(sprite(14, 30, draw))
    return frames


def item_icon(item, bright):
    """The four items in coloured rings: bomb, stop (a clock), rocket and rapid fire (a bolt)."""
    ring = tuple(int(c * (1.0 if bright else 0.78)) for c in ITEM_RINGS[item])

    def draw(d):
        d.ellipse([1, 1, 22, 22], fill=ring)
        d.ellipse([4, 4, 19, 19], fill=(20, 26, 44))
        if item == 0:
            d.ellipse([6, 8, 16, 18], fill=(70, 76, 96))
            d.point([(8, 10), (9, 10), (8, 11)], fill=(200, 206, 224))
            d.line([(13, 8), (15, 5)], fill=(200, 170, 110))
            d.point([(16, 4)], fill=(255, 240, 140) if bright else (255, 160, 60))
        elif item == 1:
            d.ellipse([6, 6, 17, 17], fill=(220, 236, 255))
            d.line([(11, 11), (11, 7)], fill=(20, 26, 44), width=2)
            d.line([(11, 11), (14, 11)], fill=(20, 26, 44), width=2)
        elif item == 2:
            d.polygon([(7, 16), (14, 7), (16, 9), (9, 18)], fill=(232, 240, 250))
            d.polygon([(14, 7), (17, 6), (16, 9)], fill=(220, 64, 52))
            d.point([(6, 17), (7, 18)], fill=(255, 180, 60))
        else:
            d.polygon([(13, 5), (7, 13), (11, 13), (9, 19), (16, 10), (12, 10)], fill=(255, 236, 110))

    return sprite(24, 24, draw)


def border_frames(width):
    frames = []
    for shift in (0, 8):
        def draw(d, shift=shift):
            for x in range(-16 + shift, width, 16):
                d.rectangle([max(0, x), 2, min(width - 1, x + 9), 5], fill=(236, 56, 52))
            for x0, step in ((0, 1), (width - 1, -1)):
                d.polygon([(x0, 0), (x0 + step * 6, 3), (x0 + step * 6, 4), (x0, 7)], fill=(255, 110, 90))
        frames.append(sprite(width, 8, draw, border=False))
    return frames


def multiplier_frames(w, h):
    x = np.linspace(0, 1, w)
    low, mid, high = np.array([80, 220, 90]), np.array([250, 220, 60]), np.array([250, 80, 50])
    base = np.where(x[:, None] < 0.5, low + (mid - low) * (x[:, None] * 2), mid + (high - mid) * (x[:, None] * 2 - 1))
    frames = []
    for f in range(4):
        shine = np.exp(-(((x - f / 4) * 8) % 8 - 4) ** 2 / 2)[:, None] * 60
        row = np.clip(base + shine, 0, 255)
        img = np.broadcast_to(row, (h, w, 3)).copy()
        img[: h // 3] = np.clip(img[: h // 3] + 40, 0, 255)
        img[-3:] *= 0.7
        frames.append(g.dither(img))
    return frames


def text_sprite(string, size, fills, stroke, pad=6):
    """A title word: each fill is one frame, a colour or a (top, bottom) gradient, with a dark outline."""
    f = g.font(size)
    left, top, right, bottom = f.getbbox(string, stroke_width=stroke)
    w, h = right - left + 2 * pad, bottom - top + 2 * pad
    frames = []
    for fill in fills:
        mask, d = g.canvas(w, h)
        d.text((pad - left, pad - top), string, font=f, fill=(255, 255, 255, 255))
        image, d = g.canvas(w, h)
        d.text((pad - left, pad - top), string, font=f, fill=INK + (255,), stroke_width=stroke, stroke_fill=INK + (255,))
        top_c, bottom_c = fill if isinstance(fill[0], tuple) else (fill, fill)
        grad = gradient(w, h, top_c, bottom_c)
        body = np.dstack([grad, np.asarray(mask)[..., 3]]).astype(np.uint8)
        image = Image.alpha_composite(image, Image.fromarray(body, "RGBA"))
        frames.append(g.flatten(image, INK))
    return frames


# ---------------------------------------------------------------- screens


def plate(w, h, fill, edge, label, label_fill, size, markers=False):
    image, d = g.canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=10, fill=INK + (255,))
    d.rounded_rectangle([2, 2, w - 3, h - 3], radius=9, fill=edge)
    d.rounded_rectangle([4, 4, w - 5, h - 5], radius=7, fill=fill)
    if markers:
        for x, s in ((14, 1), (w - 15, -1)):
            d.polygon([(x, h // 2 - 6), (x + s * 7, h // 2), (x, h // 2 + 6)], fill=label_fill)
    g.text(d, (w // 2 + 1, h // 2 + 2), label, size, INK + (255,), anchor="mm")
    g.text(d, (w // 2, h // 2), label, size, label_fill, anchor="mm")
    return g.flatten(image, INK)


def entry_pair(label, w=180, h=48, size=24):
    disabled = plate(w, h, (26, 36, 66), (56, 74, 120), label, (140, 160, 200), size)
    enabled = plate(w, h, (36, 140, 196), (200, 240, 255), label, (255, 255, 255), size, markers=True)
    return disabled, enabled


def panel_base(w, h, seed):
    img = gradient(w, h, (22, 30, 54), (10, 14, 30))
    img = stars(img, seed, 0.0008)
    return Image.fromarray(g.dither(img), "RGB").convert("RGBA")


def box(d, rect, caption=None, size=13):
    x0, y0, x1, y1 = rect
    d.rounded_rectangle(rect, radius=8, fill=(8, 12, 26), outline=(62, 84, 130), width=2)
    if caption:
        g.text(d, ((x0 + x1) // 2, y0 + 12), caption, size, DIM, anchor="mm")


def keycap_width(label, size=13):
    return int(g.text_width(label, size)) + 10


def keycap(d, x, y, label, size=13, w=None):
    """A key's cap with its left edge at x, as wide as its label or w; returns its right edge."""
    w = w or keycap_width(label, size)
    d.rounded_rectangle([x, y - 10, x + w, y + 10], radius=4, fill=(44, 58, 96), outline=(110, 130, 180))
    g.text(d, (x + w // 2, y), label, size, TEXT, anchor="mm")
    return x + w


def gui_left():
    image = panel_base(PANEL_WIDTH, H, 101)
    d = g.ImageDraw.Draw(image)
    d.rectangle([PANEL_WIDTH - 4, 0, PANEL_WIDTH - 1, H], fill=(70, 92, 140))
    d.rectangle([PANEL_WIDTH - 1, 0, PANEL_WIDTH - 1, H], fill=INK)
    g.keep_texts_within(d, (14, 0, 192, H))  # the boxes' width
    g.text(d, (104, 32), "BLOCRISE", 28, ACCENT, anchor="mm", stroke=2, stroke_fill=INK)
    box(d, (14, 62, 192, 128), "SCORE")
    bx, by = VALUES["MULTIPLIER_BAR_X"], VALUES["MULTIPLIER_BAR_Y"]
    box(d, (14, 140, 192, 240), "MULTIPLIER")
    d.rectangle([bx - 2, by - 2, bx + 161, by + 17], fill=(2, 4, 10), outline=(90, 110, 160))
    g.text(d, (24, 216), "FACTOR", 14, DIM, anchor="lm")
    g.text(d, (166, 216), "x", 22, TEXT, anchor="rm")
    box(d, (14, 252, 192, 468), "CONTROLS")
    controls = [("← →", "move"), ("↑", "rise faster"), ("↓", "pull items in"), (CONFIRM, "shoot a block"),
                (PAUSE, "pause")]
    # The texts in one column after the widest cap, as on the how-to page.
    column = 20 + max(keycap_width(key) for key, _ in controls) + 6
    for i, (key, what) in enumerate(controls):
        y = 292 + i * 30
        keycap(d, 20, y, key)
        g.text(d, (column, y), what, 13, TEXT, anchor="lm")
    g.text(d, (104, 450), "Clear every tile to win", 12, DIM, anchor="mm")
    return g.opaque(image)


def gui_right(icons):
    image = panel_base(PANEL_WIDTH, H, 202)
    d = g.ImageDraw.Draw(image)
    d.rectangle([0, 0, 3, H], fill=(70, 92, 140))
    d.rectangle([0, 0, 0, H], fill=INK)
    g.keep_texts_within(d, (12, 0, 196, H))  # the boxes' width
    g.text(d, (104, 22), "ITEMS", 16, ACCENT, anchor="mm")
    start, step = VALUES["ITEM_COUNT_START_Y"], VALUES["ITEM_COUNT_STEP_Y"]
    # The caps as wide as the widest, so that the thresholds line up.
    cap = max(keycap_width(key, 12) for key in ITEM_KEYS)
    for i in range(4):
        top = start + i * step - 18
        box(d, (12, top, 196, top + 60))
        image.alpha_composite(g.keyed(icons[i]), (18, top + 18))
        g.text(d, (50, top + 17), ITEM_NAMES[i], 15, TEXT, anchor="lm")
        end = keycap(d, 50, top + 41, ITEM_KEYS[i], 12, cap)
        g.text(d, (end + 6, top + 41), f"{item_threshold(i)}+ tiles", 11, DIM, anchor="lm")
    box(d, (12, 328, 196, 468), "HOW TO CLEAR")
    pic = figure([[26, 27], [(13, QUAD_PALETTE), (13, QUAD_PALETTE)]], TILE_PALETTES["easy"])
    pic = pic.resize((pic.width // 2, pic.height // 2), Image.NEAREST)
    image.alpha_composite(pic, (30, 352))
    g.text(d, (84, 368), "→", 18, TEXT, anchor="mm")
    g.text(d, (142, 368), "cleared!", 14, ACCENT, anchor="mm")
    for i, line in enumerate(["Shots stick under tiles.", "Close a rectangle, two", "or more rows high,",
                              "and it clears."]):
        g.text(d, (104, 402 + i * 15), line, 12, TEXT, anchor="mm")
    return g.opaque(image)


def menu_background():
    img = gradient(W, H, (6, 10, 32), (36, 22, 64))
    img = stars(img, 303, 0.003)
    image = Image.fromarray(g.dither(img), "RGB").convert("RGBA")
    # A skyline of figures along the bottom, dimmed so the menu reads over it.
    skyline = [(0, 3, 2), (2, 1, 1), (3, 4, 3), (6, 2, 2), (8, 3, 1), (9, 5, 2), (11, 2, 3), (14, 4, 2),
               (16, 1, 2), (17, 3, 3), (20, 2, 1), (21, 4, 2), (23, 2, 2)]
    for x, h, w in skyline:
        pic = figure(shapes.rectangle(w, h), TILE_PALETTES["easy" if x % 3 == 0 else "medium" if x % 3 == 1 else "hard"])
        dim = np.asarray(pic).astype(np.float64)
        dim[..., :3] *= 0.32
        image.alpha_composite(Image.fromarray(dim.astype(np.uint8), "RGBA"), (x * TILE + 4, H - h * TILE + 12))
    d = g.ImageDraw.Draw(image)
    bar_y = VALUES["HIGHSCORE_BAR_START_Y"]
    d.rectangle([0, bar_y - 10, W, bar_y + 32], fill=(4, 6, 16))
    d.line([(0, bar_y - 10), (W, bar_y - 10)], fill=(62, 84, 130))
    d.line([(0, bar_y + 32), (W, bar_y + 32)], fill=(62, 84, 130))
    g.text(d, (W // 2, 370), "HIGH SCORES", 13, DIM, anchor="mm")
    d.rectangle([0, 438, W, 474], fill=(4, 6, 16))
    # One picture behind both rows: S acts in the difficulties only, and the hint says so.
    hints = [("← →", "choose"), (CONFIRM, "select"), (BACK, "back from the difficulties")]
    widths = [keycap_width(key) + 8 + int(g.text_width(what, 14)) for key, what in hints]
    x = (W - sum(widths) - 40 * (len(hints) - 1)) // 2
    for (key, what), width in zip(hints, widths):
        end = keycap(d, x, 456, key)
        g.text(d, (end + 8, 456), what, 14, TEXT, anchor="lm")
        x += width + 40
    return g.opaque(image)


def page(number, title):
    img = gradient(W, H, (10, 16, 40), (24, 16, 50))
    image = Image.fromarray(g.dither(img), "RGB").convert("RGBA")
    d = g.ImageDraw.Draw(image)
    d.rectangle([0, 0, W - 1, H - 1], outline=(62, 84, 130), width=3)
    g.keep_texts_within(d, (PAGE_MARGIN, 0, W - PAGE_MARGIN, H))
    g.text(d, (PAGE_MARGIN, 40), title, 30, ACCENT, anchor="lm", stroke=2, stroke_fill=INK)
    g.text(d, (W - PAGE_MARGIN, 40), f"{number} / 2", 16, DIM, anchor="rm")
    d.line([(PAGE_MARGIN, 66), (W - PAGE_MARGIN, 66)], fill=(62, 84, 130), width=2)
    return image, d


def footer(d, what):
    x = W - PAGE_MARGIN - math.ceil(g.text_width(what, 15)) - 8 - keycap_width(CONFIRM)
    x = keycap(d, x, 452, CONFIRM)
    g.text(d, (x + 8, 452), what, 15, TEXT, anchor="lm")


def howto_controls(icons):
    image, d = page(1, "HOW TO PLAY")
    lines = ["Your ship rises through a field of tiles. Clear every tile to win the level.",
             "If a tile reaches the red line at the ship's nose, the ship is lost."]
    for i, line in enumerate(lines):
        g.text(d, (40, 92 + i * 24), line, 16, TEXT, anchor="lm")
    g.text(d, (40, 154), "IN PLAY", 15, ACCENT, anchor="lm")
    play = [("← →", "move one column"), ("↑", "hold to rise faster"), ("↓", "hold to pull falling items in"),
            (CONFIRM, "shoot a block up your column"), (PAUSE, f"pause: ↑ ↓ choose, {CONFIRM} confirms")]
    for i, (key, what) in enumerate(play):
        y = 184 + i * 32
        end = keycap(d, 40, y, key, 14)
        g.text(d, (max(end, 110) + 10, y), what, 15, TEXT, anchor="lm")
    items_x = 404
    g.text(d, (items_x, 154), "ITEMS", 15, ACCENT, anchor="lm")
    uses = ["destroys every tile group in view", "holds your ship still for a while",
            "flies up and destroys the group it hits", "your blocks fly much faster for a while"]
    # The caps as wide as the widest, so that the names and uses line up.
    cap = max(keycap_width(key, 14) for key in ITEM_KEYS)
    for i in range(4):
        y = 184 + i * 44
        image.alpha_composite(g.keyed(icons[i]), (items_x, y - 12))
        end = keycap(d, items_x + 32, y, ITEM_KEYS[i], 14, cap)
        g.text(d, (end + 10, y - 8), ITEM_NAMES[i], 14, TEXT, anchor="lm")
        g.text(d, (end + 10, y + 9), uses[i], 13, DIM, anchor="lm")
    g.text(d, (40, 356), "IN THE MENU", 15, ACCENT, anchor="lm")
    end = keycap(d, 40, 386, "← →", 14)
    g.text(d, (end + 10, 386), "choose", 15, TEXT, anchor="lm")
    end = keycap(d, 200, 386, CONFIRM, 14)
    g.text(d, (end + 10, 386), "select", 15, TEXT, anchor="lm")
    end = keycap(d, 330, 386, BACK, 14)
    g.text(d, (end + 10, 386), "back from the difficulties", 15, TEXT, anchor="lm")
    footer(d, "next page")
    return g.opaque(image)


def wrap(words, size, width):
    lines = [""]
    for word in words.split():
        candidate = f"{lines[-1]} {word}".strip()
        if g.text_width(candidate, size) <= width:
            lines[-1] = candidate
        else:
            lines.append(word)
    return lines


def howto_rules():
    image, d = page(2, "THE RULES")
    easy = TILE_PALETTES["easy"]

    def q(shape):
        return shape, QUAD_PALETTE

    def picture(cells, x, y):
        image.alpha_composite(figure(cells, easy), (x, y))

    def caption(x, words):
        for i, line in enumerate(wrap(words, 13, 228)):
            g.text(d, (x, 196 + i * 17), line, 13, TEXT, anchor="lm")

    picture([[20], [None], [q(20)]], 48, 84)
    g.text(d, (64, 132), "↑", 16, ACCENT, anchor="mm")
    g.text(d, (112, 132), "→", 20, TEXT, anchor="mm")
    picture([[12], [q(13)]], 144, 100)
    g.text(d, (194, 132), "clear!", 14, ACCENT, anchor="lm")
    caption(40, "A block sticks under the first tile it meets and joins it. Joined tiles that close a "
                "rectangle two or more rows high are cleared at once.")
    picture([[3, 27], [q(13), None]], 290, 100)
    g.text(d, (378, 132), "→", 20, TEXT, anchor="mm")
    picture([[0, 2], [q(28), q(30)]], 402, 100)
    caption(290, "A wide group needs a block under each of its columns: blocks side by side join where "
                 "the tiles above them are joined.")
    picture([[26, 32, 27], [0, 1, 2], [28, 29, 30]], 560, 84)
    g.text(d, (676, 132), "= one", 14, ACCENT, anchor="lm")
    g.text(d, (676, 150), "block", 14, ACCENT, anchor="lm")
    caption(540, "Groups of one width stacked on each other clear together, as one big block, once the "
                 "lowest one closes.")
    per_tile, minimum = VALUES["SCORE_PER_TILE"], VALUES["MULTIPLIER_MIN_DESTRUCTION"]
    size = VALUES["SCORE_SIZE_FACTOR"]
    square = "n × n" if size == 1 else f"{size:g} × n × n"
    lines = [
        f"A block of n tiles scores ({square} + {per_tile} × n) × the factor: big blocks pay far more.",
        "Every clear stops your rise for a moment, the longer the bigger the block.",
        f"Blocks of {minimum} tiles or more fill the multiplier bar; a full bar raises the factor by one.",
        "The bar drains by itself, faster at high factors; once it is empty the factor falls back to 1.",
        "Big clears drop an item: catch it within a column of your ship, or hold ↓ to pull it in.",
        f"Items drop from blocks of {item_threshold(0)} tiles ({ITEM_NAMES[0].lower()}), "
        + ", ".join(f"{item_threshold(i)} ({ITEM_NAMES[i].lower()})" for i in range(1, 3))
        + f" and {item_threshold(3)} ({ITEM_NAMES[3].lower()}).",
        "The green marker shows where your next block will stick.",
    ]
    for i, line in enumerate(lines):
        g.text(d, (40, 298 + i * 21), line, 14, TEXT, anchor="lm")
    footer(d, "back to the menu")
    return g.opaque(image)


def pause_box():
    w, h = 320, 220
    image, d = g.canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=14, fill=INK + (255,))
    d.rounded_rectangle([3, 3, w - 4, h - 4], radius=12, fill=(70, 96, 150))
    d.rounded_rectangle([6, 6, w - 7, h - 7], radius=10, fill=(14, 20, 40))
    g.keep_texts_within(d, (6, 6, w - 6, h - 6))
    g.text(d, (w // 2, 44), "PAUSED", 34, ACCENT, anchor="mm", stroke=2, stroke_fill=INK)
    x = 56
    for key, what in (("↑ ↓", "choose"), (CONFIRM, "confirm")):
        x = keycap(d, x, 196, key, 13)
        g.text(d, (x + 6, 196), what, 14, TEXT, anchor="lm")
        x += 6 + int(g.text_width(what, 14)) + 28
    return g.flatten(image, INK)


def splash_logo():
    img = gradient(W, H, (4, 8, 26), (30, 20, 60))
    img = stars(img, 404, 0.004)
    image = Image.fromarray(g.dither(img), "RGB").convert("RGBA")
    for x, y, w, h, pal in ((60, 300, 3, 2, "easy"), (610, 80, 2, 3, "medium"), (660, 330, 3, 1, "hard"),
                            (90, 90, 1, 2, "hard"), (200, 360, 1, 1, "medium")):
        image.alpha_composite(figure(shapes.rectangle(w, h), TILE_PALETTES[pal]), (x, y))
    title = text_sprite("Blocrise", 120, [((255, 255, 255), (110, 210, 255))], 5)[0]
    image.alpha_composite(g.keyed(title), ((W - title.shape[1]) // 2, 150))
    d = g.ImageDraw.Draw(image)
    g.text(d, (W // 2, 330), "shoot  ·  join  ·  clear  ·  rise", 22, DIM, anchor="mm")
    return g.opaque(image)


def splash_story():
    img = gradient(W, H, (30, 20, 60), (6, 10, 30))
    img = stars(img, 505, 0.003)
    image = Image.fromarray(g.dither(img), "RGB").convert("RGBA")
    # A corner of a level: a field of groups, a block on its way up to the lone tile, the ship below.
    x0, y0 = 56, 72
    field = [[0, 2, 20, 26, 27, 12], [28, 30, None, None, None, 13]]
    image.alpha_composite(figure(field, TILE_PALETTES["easy"]), (x0, y0))
    image.alpha_composite(figure([[(20, QUAD_PALETTE)]], TILE_PALETTES["easy"]), (x0 + 2 * TILE, y0 + 4 * TILE))
    image.alpha_composite(g.keyed(ship(3)), (x0 + 2 * TILE, y0 + 7 * TILE))
    line = g.keyed(border_frames(6 * TILE)[0])
    image.alpha_composite(line, (x0, y0 + 7 * TILE - 4))
    d = g.ImageDraw.Draw(image)
    for i, text in enumerate(["Shoot blocks up into the field.", "Join them into rectangles.",
                              "Clear the field before", "it reaches you."]):
        g.text(d, (330, 150 + i * 40), text, 24, TEXT, anchor="lm")
    g.text(d, (W // 2, 440), "three difficulties  ·  a high-score table for each", 16, DIM, anchor="mm")
    return g.opaque(image)


# ---------------------------------------------------------------- small files


def particle_sheet():
    """Six frames of a spark burning out: 6, 4, 3, 3, 2 and 1 pixels wide, side by side."""
    sheet = np.zeros((6, 20, 3), dtype=np.uint8)
    sheet[:] = g.KEY
    spark = [(0, 6, (255, 250, 220)), (6, 4, (255, 230, 120)), (10, 3, (255, 190, 70)), (13, 3, (250, 140, 50)),
             (16, 2, (220, 90, 40)), (19, 1, (160, 60, 40))]
    for x, size, c in spark:
        sheet[0:size, x:x + size] = g.colour(*c)
    sheet[0, 0] = sheet[0, 5] = sheet[5, 0] = sheet[5, 5] = g.KEY
    sheet[1:5, 1:5] = g.colour(255, 255, 255)
    return sheet


def bitmap_font():
    """ASCII in a 16 x 16 grid of 8 x 12 cells, white on the transparent key."""
    cw, ch = 8, 12
    image, d = g.canvas(16 * cw, 16 * ch)
    f = g.font(10, mono=True)
    for code in range(32, 127):
        x, y = (code % 16) * cw, (code // 16) * ch
        d.text((x + cw // 2, y + ch // 2), chr(code), font=f, fill=(240, 244, 255, 255), anchor="mm")
    return g.flatten(image, INK)


# ---------------------------------------------------------------- output


def save_strip(root, folder, name, frames, ms, image=None):
    """Frames side by side in one image, each shown for ms milliseconds."""
    sheet, rects = g.strip(frames)
    base = f"dat/{folder}/" if folder else "dat/"
    image = image or f"{name}.png"
    g.save_png(root, base + image, sheet, keyed=True)
    g.write_animation(root, f"{base}{name}.ani", f"./{image}", [r + (ms,) for r in rects])


def main(argv):
    if len(argv) != 2:
        sys.exit(f"usage: {argv[0]} OUTPUT_ROOT")
    root = argv[1]

    # Level art: one tileset and one background per difficulty.
    for seed, difficulty in enumerate(TILE_PALETTES):
        g.save_png(root, f"dat/level/tiles_{difficulty}.png", tileset(TILE_PALETTES[difficulty]), keyed=True)
        g.save_png(root, f"dat/level/background_{difficulty}.png", level_background(difficulty, 11 + seed),
                   keyed=False)

    # Sprites of the level.
    save_strip(root, "player", "normal", [ship(f) for f in (3, 4, 2, 4)], 70, "normal.png")
    save_strip(root, "player", "shooting", [ship(3, 2, 4), ship(3, 1, 3), ship(3, 0, 2), ship(3)], 40,
               "shooting.png")
    save_strip(root, "", "quad", quad_frames(), 60)
    save_strip(root, "", "cursor", cursor_frames(), 250)
    save_strip(root, "", "rocket", rocket_frames(), 60)
    icons = [item_icon(i, True) for i in range(4)]
    dim = [item_icon(i, False) for i in range(4)]
    # Every animation has an image of its own, here and for the menu entries and pause choices below: the
    # game decodes an image once per animation that names it, so shared sheets would be decoded many times.
    for i in range(4):
        save_strip(root, "item", str(i), [icons[i], dim[i]], 300)
        save_strip(root, "gui", f"item_{i}", [icons[i]], 300)
    save_strip(root, "", "new_highscore",
               text_sprite("NEW HIGHSCORE!", 64, [((255, 250, 200), (255, 170, 40)), ((255, 255, 255), (255, 200, 80)),
                                                 ((255, 230, 150), (240, 120, 40)), ((255, 255, 255), (255, 200, 80))], 4),
               120)

    # The in-game display.
    g.save_png(root, "dat/gui/left.png", gui_left(), keyed=False)
    g.write_animation(root, "dat/gui/left.ani", "./left.png", [(0, 0, PANEL_WIDTH, H, 1)])
    g.save_png(root, "dat/gui/right.png", gui_right(icons), keyed=False)
    g.write_animation(root, "dat/gui/right.ani", "./right.png", [(0, 0, PANEL_WIDTH, H, 1)])
    save_strip(root, "gui", "border", border_frames(VALUES["GUI_VIEWPORT_WIDTH"]), 150)
    bars = multiplier_frames(160, 16)
    sheet, rects = g.strip(bars)
    g.save_png(root, "dat/gui/multiplier.png", sheet, keyed=False)
    g.write_animation(root, "dat/gui/multiplier.ani", "./multiplier.png", [r + (120,) for r in rects])

    # Main menu, how-to pages and pause box.
    g.save_png(root, "dat/mainmenu/background.png", menu_background(), keyed=False)
    g.write_animation(root, "dat/mainmenu/background.ani", "./background.png", [(0, 0, W, H, 1)])
    title = text_sprite("Blocrise", 110, [((255, 255, 255), (100, 200, 255))], 5)[0]
    g.save_png(root, "dat/mainmenu/title.png", title, keyed=True)
    g.write_animation(root, "dat/mainmenu/title.ani", "./title.png", [(0, 0, title.shape[1], title.shape[0], 1)])
    entries = [entry_pair(label) for label in ("START", "HOW TO", "QUIT", "EASY", "MEDIUM", "HARD")]
    for (row, i), pair in zip([("main", i) for i in range(3)] + [("sub", i) for i in range(3)], entries):
        for look, image in zip(("disabled", "enabled"), pair):
            save_strip(root, "mainmenu", f"{row}_{i}_{look}", [image], 1)
    g.save_png(root, "dat/mainmenu/howto_0.png", howto_controls(icons), keyed=False)
    g.save_png(root, "dat/mainmenu/howto_1.png", howto_rules(), keyed=False)
    for i in range(2):
        g.write_animation(root, f"dat/mainmenu/howto_{i}.ani", f"./howto_{i}.png", [(0, 0, W, H, 1)])
    g.save_png(root, "dat/pause/box.png", pause_box(), keyed=True)
    g.write_animation(root, "dat/pause/box.ani", "./box.png", [(0, 0, 320, 220, 1)])
    choices = [entry_pair(label, 220, 40, 20) for label in ("CONTINUE", "QUIT")]
    for i, pair in enumerate(choices):
        for look, image in zip(("disabled", "enabled"), pair):
            save_strip(root, "pause", f"{i}_{look}", [image], 1)

    # Splash screens, particles, fonts.
    g.save_png(root, "dat/splash/splash_0.png", splash_logo(), keyed=False)
    g.save_png(root, "dat/splash/splash_1.png", splash_story(), keyed=False)
    g.save_bmp(root, "dat/particle.bmp", particle_sheet(), keyed=True)
    g.save_bmp(root, "dat/font.bmp", bitmap_font(), keyed=True)
    os.makedirs(os.path.join(root, "dat", "font"), exist_ok=True)
    shutil.copyfile(g.FONT_BOLD, os.path.join(root, "dat", "font", "FreeUniversal-Bold.ttf"))
    shutil.copyfile(FONT_COPYRIGHT, os.path.join(root, "dat", "font", "copyright"))


if __name__ == "__main__":
    main(sys.argv)
