"""Image helpers for the art generator: the 16-bit screen's colours, the transparent key, text and files.

The screen is RGB565: every colour is snapped to what that format shows, gradients are dithered, and no
pixel may come near the transparent key (255, 0, 128) unless it is the key itself.
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

KEY = (255, 0, 128)
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_MONO = os.path.join(FONT_DIR, "DejaVuSansMono-Bold.ttf")
KEY_DISTANCE = 64  # how far from the key every visible colour stays, as seen on the screen

BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def snap(rgb):
    """The colours as the screen shows them: 5 bits of red and blue, 6 of green, widened again."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    r, g, b = rgb[..., 0] >> 3, rgb[..., 1] >> 2, rgb[..., 2] >> 3
    return np.stack([(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)], axis=-1).astype(np.uint8)


def dither(rgb):
    """Snaps a float picture with an ordered dither, so gradients do not band on the 16-bit screen."""
    rgb = np.asarray(rgb, dtype=np.float64)
    h, w = rgb.shape[:2]
    threshold = np.tile(BAYER, (h // 4 + 1, w // 4 + 1))[:h, :w, None]
    steps = np.array([8.0, 4.0, 8.0])
    levels = np.floor(rgb / steps + threshold)
    levels = np.clip(levels, 0, np.array([31, 63, 31]))
    return snap((levels * steps).astype(np.uint8))


def colour(r, g, b):
    return tuple(int(v) for v in snap(np.array([[r, g, b]]))[0])


def noise(h, w, seed):
    """Values in [0, 1) from an integer hash of the position, the same on every run and every version."""
    y, x = np.mgrid[0:h, 0:w].astype(np.uint32)
    v = x * np.uint32(0x8DA6B343) ^ y * np.uint32(0xD8163841) ^ np.uint32(seed * 0x9E3779B1 & 0xFFFFFFFF)
    v ^= v >> np.uint32(15)
    v *= np.uint32(0x2C1B3C6D)
    v ^= v >> np.uint32(12)
    v *= np.uint32(0x297A2D39)
    v ^= v >> np.uint32(15)
    return v / 2.0**32


def font(size, mono=False):
    return ImageFont.truetype(FONT_MONO if mono else FONT_BOLD, size)


def canvas(w, h, fill=(0, 0, 0, 0)):
    image = Image.new("RGBA", (w, h), fill)
    return image, ImageDraw.Draw(image)


def keep_texts_within(draw, area):
    """Makes text() on this drawing refuse a text that leaves area (left, top, right, bottom), such as a
    page's margins or a panel's boxes; without one a text must stay on its image."""
    draw.text_area = area


def text(draw, xy, string, size, fill, anchor="la", stroke=0, stroke_fill=None, mono=False):
    """Draws a text, or ends the generator with an error naming it when it does not fit its area."""
    face = font(size, mono)
    width, height = draw.im.size
    area = getattr(draw, "text_area", (0, 0, width, height))
    # Across, the text's advance from where its anchor puts it, as the layouts measure it (text_width);
    # down, its letters. An outline (stroke) is left out.
    length = face.getlength(string)
    _, top, _, bottom = draw.textbbox(xy, string, font=face, anchor=anchor)
    left = xy[0] - length * {"l": 0, "m": 0.5, "r": 1}[anchor[0]]
    box = (round(left), top, round(left + length), bottom)
    if box[0] < area[0] or box[1] < area[1] or box[2] > area[2] or box[3] > area[3]:
        sys.exit(f"{os.path.basename(sys.argv[0])}: the text {string!r} does not fit: it spans x {box[0]} to "
                 f"{box[2]} and y {box[1]} to {box[3]}, its area x {area[0]} to {area[2]} and y {area[1]} to "
                 f"{area[3]} of a {width} x {height} image")
    draw.text(xy, string, font=face, fill=fill, anchor=anchor, stroke_width=stroke, stroke_fill=stroke_fill)


def text_width(string, size):
    return font(size).getlength(string)


def flatten(image, matte):
    """Hard-edged sprite: pixels at least half covered are laid over the matte, the rest become the key."""
    rgba = np.asarray(image.convert("RGBA"), dtype=np.float64)
    alpha = rgba[..., 3:] / 255.0
    rgb = rgba[..., :3] * alpha + np.array(matte, dtype=np.float64) * (1 - alpha)
    out = snap(np.clip(rgb + 0.5, 0, 255).astype(np.uint8))
    out[rgba[..., 3] < 128] = KEY
    return out


def opaque(image):
    return snap(np.asarray(image.convert("RGB"), dtype=np.uint8))


def outline(image, fill):
    """Adds a one-pixel outline around the covered pixels of an RGBA sprite (4-neighbourhood)."""
    rgba = np.asarray(image, dtype=np.uint8).copy()
    covered = rgba[..., 3] >= 128
    around = np.zeros_like(covered)
    around[1:, :] |= covered[:-1, :]
    around[:-1, :] |= covered[1:, :]
    around[:, 1:] |= covered[:, :-1]
    around[:, :-1] |= covered[:, 1:]
    ring = around & ~covered
    rgba[ring] = tuple(fill) + (255,)
    return Image.fromarray(rgba, "RGBA")


def check(rgb, name, keyed):
    """Refuses colours that the screen would show as, or near, the transparent key."""
    shown = snap(rgb).astype(np.int32)
    key = snap(np.array([[KEY]], dtype=np.uint8)).astype(np.int32)[0, 0]
    is_key = np.all(np.asarray(rgb) == KEY, axis=-1)
    if not keyed and is_key.any():
        raise ValueError(f"{name}: transparent pixels in an opaque image")
    distance = np.sqrt(((shown - key) ** 2).sum(axis=-1))
    near = (distance < KEY_DISTANCE) & ~is_key
    if near.any():
        y, x = np.argwhere(near)[0]
        raise ValueError(f"{name}: colour {tuple(rgb[y, x])} at {x},{y} is too close to the transparent key")


def save_png(root, relative, rgb, keyed):
    rgb = np.asarray(rgb, dtype=np.uint8)
    check(rgb, relative, keyed)
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(rgb, "RGB").save(path, format="PNG", optimize=False, compress_level=9)


def save_bmp(root, relative, rgb, keyed):
    rgb = np.asarray(rgb, dtype=np.uint8)
    check(rgb, relative, keyed)
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(rgb, "RGB").save(path, format="BMP")


def write_text(root, relative, content):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n", encoding="utf-8") as f:
        f.write(content)


def write_animation(root, relative, image, frames):
    """An animation file; image is its bitmap's path as the file names it, frames are (x, y, w, h, ms)."""
    lines = ["<animation>", f'    <bmp path="{image}"/>']
    for x, y, w, h, ms in frames:
        lines.append(f'    <frame><duration ms="{ms}"/><rect x="{x}" y="{y}" w="{w}" h="{h}"/></frame>')
    lines.append("</animation>")
    write_text(root, relative, "\n".join(lines) + "\n")


def strip(frames_rgb):
    """Frames of one size side by side in one image; returns it and each frame's (x, y, w, h)."""
    h, w = frames_rgb[0].shape[:2]
    return np.concatenate(frames_rgb, axis=1), [(i * w, 0, w, h) for i in range(len(frames_rgb))]


def keyed(rgb):
    """A keyed sprite as RGBA, its key pixels clear, to be laid onto an opaque picture."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    alpha = np.where(np.all(rgb == KEY, axis=-1), 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, alpha]), "RGBA")
