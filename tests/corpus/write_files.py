"""The corpus's files that Python writes (tests/corpus/gather.sh runs it): WAVs from the wave module and
images from PIL in their common modes, and the picture ImageMagick converts.

Usage: write_files.py WORK OUT, where WORK holds the 16-bit mono WAV mono.wav; writes WORK/picture.png,
OUT/sound/wave-*.wav and OUT/image/pil-*.
"""

import array
import struct
import sys
import wave
from pathlib import Path

from PIL import Image, PngImagePlugin

WIDTH, HEIGHT = 48, 32
# The game's transparent colour, which its bitmaps key out by default.
KEY = (255, 0, 128)


def picture():
    """A gradient under a band of the key colour, with a few colours of their own and alpha that falls
    from left to right, so that every mode has something to keep and something to lose."""
    image = Image.new("RGBA", (WIDTH, HEIGHT))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if 12 <= y < 16:
                colour = KEY
            else:
                colour = (x * 255 // (WIDTH - 1), y * 255 // (HEIGHT - 1), (x * y) % 256)
            image.putpixel((x, y), colour + (255 - x * 5,))
    for i, colour in enumerate([(0, 0, 0), (255, 255, 255), (0, 255, 0), (255, 255, 0)]):
        image.putpixel((i, 0), colour + (255,))
    return image


def write_images(work, out):
    rgba = picture()
    rgba.save(work / "picture.png")
    rgb = rgba.convert("RGB")
    grey = rgba.convert("L")
    palette = rgb.quantize(colors=200)
    transparent_palette = rgba.quantize(colors=64, method=Image.Quantize.FASTOCTREE)
    text = PngImagePlugin.PngInfo()
    text.add_text("Title", "Blocrise corpus")
    text.add_text("Comment", "written by PIL " * 20, zip=True)
    text.add_itxt("Description", "Ein Bild für den Korpus", lang="de", tkey="Beschreibung")

    images = {
        "pil-1bit.png": (rgba.convert("1"), {}),
        "pil-grey.png": (grey, {}),
        "pil-grey-alpha.png": (rgba.convert("LA"), {}),
        "pil-grey-trns.png": (grey, {"transparency": 0}),
        "pil-16bit-grey.png": (grey.convert("I").point(lambda v: v * 257).convert("I;16"), {}),
        "pil-palette.png": (palette, {}),
        "pil-palette-4bit.png": (rgb.quantize(colors=16), {"bits": 4}),
        "pil-palette-trns.png": (transparent_palette, {}),
        "pil-rgb.png": (rgb, {}),
        "pil-rgb-trns.png": (rgb, {"transparency": KEY}),
        "pil-rgba.png": (rgba, {}),
        "pil-rgba-optimised.png": (rgba, {"optimize": True}),
        "pil-rgb-uncompressed.png": (rgb, {"compress_level": 0}),
        "pil-text-dpi.png": (rgb, {"pnginfo": text, "dpi": (96, 96)}),
        # A PNG under the other format's name: the loader goes by the content.
        "pil-png-named.bmp": (rgba, {"format": "PNG"}),
        "pil-1bit.bmp": (rgba.convert("1"), {}),
        "pil-grey.bmp": (grey, {}),
        "pil-palette.bmp": (palette, {}),
        "pil-rgb.bmp": (rgb, {}),
        "pil-rgba.bmp": (rgba, {}),
        # The sides and the pixels an image may have, on both sides of each bound.
        "pil-8192x2.png": (Image.new("1", (8192, 2), 1), {}),
        "pil-8193x1.png": (Image.new("1", (8193, 1), 1), {}),
        "pil-1x8193.bmp": (Image.new("1", (1, 8193), 1), {}),
        "pil-4097x4097.png": (Image.new("1", (4097, 4097), 1), {}),
    }
    for name, (image, options) in images.items():
        image.save(out / "image" / name, **options)
    # An animated PNG: its first frame is the picture.
    rgba.save(out / "image" / "pil-apng.png", save_all=True,
              append_images=[rgba.transpose(Image.Transpose.FLIP_LEFT_RIGHT)], duration=100, loop=0)


def write_sounds(work, out):
    with wave.open(str(work / "mono.wav"), "rb") as source:
        rate = source.getframerate()
        samples = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()

    def write(name, channels, width, frames, frame_rate=rate):
        with wave.open(str(out / "sound" / name), "wb") as target:
            target.setnchannels(channels)
            target.setsampwidth(width)
            target.setframerate(frame_rate)
            target.writeframes(frames)

    sixteen = struct.pack("<%dh" % len(samples), *samples)
    write("wave-16bit-1ch.wav", 1, 2, sixteen)
    write("wave-16bit-2ch.wav", 2, 2, struct.pack("<%dh" % (2 * len(samples)),
                                                  *[s for s in samples for _ in (0, 1)]))
    # The same samples taken as 44100 Hz: half as long, an octave up.
    write("wave-16bit-44100hz.wav", 1, 2, sixteen, 44100)
    write("wave-8bit.wav", 1, 1, bytes((s >> 8) + 128 for s in samples))
    write("wave-24bit.wav", 1, 3, b"".join(struct.pack("<i", s << 8)[:3] for s in samples))
    write("wave-32bit.wav", 1, 4, struct.pack("<%di" % len(samples), *[s << 16 for s in samples]))


def main():
    work, out = Path(sys.argv[1]), Path(sys.argv[2])
    write_images(work, out)
    write_sounds(work, out)


if __name__ == "__main__":
    main()
