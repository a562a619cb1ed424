/*
 * Exercises the bitmap class against SDL and SDL_image. Loads must decode PNG or BMP into the
 * screen's format, or keep a format with alpha when the file has alpha. Checks must refuse a file
 * from its bytes before any decoder runs: for its format, a cut, its sides, its pixel count, a
 * per-load budget and a count of pixels held by the whole program. Blank bitmaps, copies,
 * transparency keys, RLE, surface alpha, fills and primitives are covered too. Two linker-wrapped
 * SDL calls let a test make conversion or surface creation fail on demand. The held-pixel tests
 * need the count at zero on entry, so they rely on each earlier bitmap giving its pixels back when
 * destroyed.
 */
#include "framework/gfx/Bmp.h"

#include "framework/framework/framework.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/image_check.h"
#include "harness/TempDir.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The test binary links SDL_DisplayFormat and SDL_CreateRGBSurface to these (ld --wrap), so a test can
// make the conversion or the creation of a surface fail.
bool fail_display_format = false;
// Both flags are set only around the one call they target and reset right after it, since later
// tests in the same process need the real SDL calls.
bool fail_create_surface = false;

typedef std::vector<std::string> Rows;

// Black packed as getRGBA packs a colour, for pixel values written into files and for the
// background that draw comparisons expect.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

// A colour that 16 bits per pixel cannot hold exactly.
const gfx::Color ODD(0x12, 0x34, 0x56, 0xFF);

// `color` as the screen's pixel format holds it, packed as getPixel packs a pixel.
u32 onScreen(const gfx::Color& color) {
    // The colour is mapped to the nearest pixel the screen format stores and unpacked again, so
    // the result is what a bitmap in the screen's format reads back. Only red, green and blue go
    // through the mapping, so alpha is set to full.
    SDL_PixelFormat* format = SDL_GetVideoSurface()->format;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(SDL_MapRGB(format, color.getRed(), color.getGreen(), color.getBlue()), format, &r, &g, &b);
    return gfx::Color(r, g, b, 0xFF).getRGBA();
}

class BmpTest : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    // A fresh temporary directory for each test, holding every file the test writes and then
    // loads.
    test::TempDir dir;
};

} // namespace

extern "C" SDL_Surface* __real_SDL_DisplayFormat(SDL_Surface* surface);
// Forwards to SDL's own function unless the flag is set. On failure it sets the error text that
// the load's message is expected to quote.
extern "C" SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* surface) {
    if (!fail_display_format)
        return __real_SDL_DisplayFormat(surface);
    SDL_SetError("Out of memory");
    return nullptr;
}

extern "C" SDL_Surface* __real_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth,
                                                    Uint32 rmask, Uint32 gmask, Uint32 bmask, Uint32 amask);
// Same scheme for surface creation: the real call unless the flag is set, otherwise null with
// SDL's error set to the quoted text.
extern "C" SDL_Surface* __wrap_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth,
                                                    Uint32 rmask, Uint32 gmask, Uint32 bmask, Uint32 amask) {
    if (!fail_create_surface)
        return __real_SDL_CreateRGBSurface(flags, width, height, depth, rmask, gmask, bmask, amask);
    SDL_SetError("Out of memory");
    return nullptr;
}

// The same picture is loaded once from a BMP and once from a PNG without alpha. Each load must
// give the same rows, keep its path, turn transparency on and leave RLE off.
TEST_F(BmpTest, ImagesLoadInTheScreenFormatWithDefaultTransparency) {
    const Rows rows = {"RGBW", "YK.B", "WWRG"};
    gfx::Bmp painted;
    test::paint(painted, rows);
    std::vector<u32> pixels;
    // The painted bitmap's pixels as the screen format holds them, so the PNG written from them
    // decodes to the same picture as the BMP.
    for (u32 y = 0; y < painted.getHeight(); ++y)
        for (u32 x = 0; x < painted.getWidth(); ++x)
            pixels.push_back(painted.getPixel(x, y));

    const std::string files[] = {test::writeBmp(dir, "plain.bmp", painted),
                                 test::writePng(dir, "plain.png", 4, 3, pixels, false)};
    for (const std::string& file : files) {
        gfx::Bmp bmp(file);
        EXPECT_EQ(test::picture(bmp), rows) << file;
        EXPECT_EQ(std::string(bmp.getPath()), file);
        EXPECT_TRUE(bmp.isTransparencyActive());
        EXPECT_FALSE(bmp.isRleAccelerationActive());
        EXPECT_EQ(bmp.getTransparentColor(), painted.getPixel(1, 1)) << "the default key as 16 bits hold it";
    }

    // ODD must change when stored in the screen format. Without that, the next check could not
    // tell a load converted to the screen's format from one that kept the file's exact colour.
    ASSERT_NE(onScreen(ODD), ODD.getRGBA());
    const gfx::Bmp odd(test::writePng(dir, "odd.png", 1, 1, {ODD.getRGBA()}, false));
    EXPECT_EQ(odd.getPixel(0, 0), onScreen(ODD));
}

TEST_F(BmpTest, PngWithAlphaKeepsItsPerPixelAlpha) {
    // The three pixels are opaque white, white with alpha 0, and ODD. Because the file has alpha,
    // ODD reads back exactly, and the draw shows the white while the second pixel leaves the blank
    // target untouched.
    const std::string file =
        test::writePng(dir, "alpha.png", 3, 1, {0xFFFFFFFF, 0xFFFFFF00, ODD.getRGBA()}, true);
    gfx::Bmp bmp(file);
    EXPECT_EQ(bmp.getPixel(2, 0), ODD.getRGBA()) << "in a format with room for alpha, not the screen's";
    gfx::Bmp target;
    test::blank(target, 2, 1);
    bmp.drawByCorner(geo::Point<int>(0, 0), &target);
    EXPECT_EQ(test::picture(target), Rows({"W."}));
}

namespace {

// Writes the lowest byte first, `bytes` of them, and drops any higher bytes of the value. It is
// used for the fields of BMP headers.
std::string littleEndian(u32 value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// Writes four bytes, highest first, the order in which PNG stores a chunk's length.
std::string bigEndian(u32 value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
    return out;
}

// Reads the whole file as raw bytes, so a test can cut or patch a valid image.
std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message a refused load throws: the file's path, then the reason.
std::string refusal(const std::string& file, const std::string& reason) {
    return "Couldn't load [Path: '" + file + "']: " + reason;
}

// What a failed or refused load must leave behind, whatever the bitmap held before: no size, no
// path and transparency off.
void expectEmpty(const gfx::Bmp& bmp) {
    EXPECT_EQ(bmp.getWidth(), 0u);
    EXPECT_EQ(bmp.getHeight(), 0u);
    EXPECT_TRUE(bmp.getPath().isEmpty());
    EXPECT_FALSE(bmp.isTransparencyActive());
}

} // namespace

TEST_F(BmpTest, FailedLoadNamesTheFileAndLeavesTheBitmapEmpty) {
    // Named pipe: a read of it would wait for a writer that never comes.
    const std::string fifo = dir.file("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Whole chunks around pixel data that does not inflate: only the decoder can tell.
    std::string broken = contentOf(test::writePng(dir, "whole.png", 2, 2, std::vector<u32>(4, BLACK), false));
    // The two bytes after the IDAT tag are the start of its compressed data. Overwriting them
    // keeps the chunk's length and position, so the file still passes the header and completeness
    // checks and only the decoder finds the fault.
    const std::size_t idat = broken.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    broken[idat + 4] = '\x55';
    broken[idat + 5] = '\x55';
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("missing.png"), "No such file [Path: '" + dir.file("missing.png") + "']"},
        {dir.write("junk.png", "not an image"), refusal(dir.file("junk.png"), "it is neither PNG nor BMP")},
        // Neither would ever end: a writer that never comes, or a reader that reads for good.
        {fifo, "[Path: '" + fifo + "'] is not a regular file"},
        {dir.path(), "[Path: '" + dir.path() + "'] is not a regular file"},
        {dir.write("broken.png", broken), ""},
        {dir.write("grey.png", test::pngOfZeros(test::PngLayout{2, 2, 8, 0, false},
                                                test::pngChunk("tRNS", std::string(2, '\0')))),
         refusal(dir.file("grey.png"),
                 "it is a grey PNG with a transparent shade, which its decoder does not read")},
    };
    for (const Case& c : cases) {
        // Each case starts from a 3 x 2 bitmap, so an empty result also shows that a failed load
        // drops what was there before.
        gfx::Bmp bmp(3, 2);
        const std::string message = test::messageOf([&] { bmp.load(c.file); });
        // An empty expected message stands for a decoder failure. In that case the thrown text
        // must be SDL's error as it stands after the load.
        EXPECT_EQ(message, c.message.empty() ? std::string(SDL_GetError()) : c.message) << c.file;
        // This rules out the case where nothing was thrown and the message compared still matched.
        EXPECT_NE(message, test::NO_EXCEPTION);
        expectEmpty(bmp);
    }
}

namespace {

// Files of formats that SDL_image would decode by content or by name, each stating a size that would cost
// gigabytes or crash its decoder.
struct OtherFormat {
    const char* name;
    std::string content;
};

// A BMP of 2 x 2 pixels in the given layout, its pixel data present: what no decoder of BMP should see.
std::string bmpLayout(u32 bits, u32 compression) {
    // The 14-byte file header and a 40-byte info header put the pixel data at offset 54. Sixteen
    // bytes of it end the file at 70. The 20 zero bytes complete the info header, so the colour
    // count and the remaining fields are zero.
    return "BM" + littleEndian(70, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4) +
           littleEndian(2, 4) + littleEndian(2, 4) + littleEndian(1, 2) + littleEndian(bits, 2) +
           littleEndian(compression, 4) + std::string(20 + 16, '\0');
}

// Some contents come back under a second name with another extension, such as the TGA saved as
// runs.png, so a refusal cannot depend on the file name. The BMP entries carry the BM signature,
// yet their bit count or compression is one the check does not accept, so they get the same
// refusal as foreign formats.
std::vector<OtherFormat> otherFormats() {
    // A JPEG's start and the frame header stating 16000 x 44000.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + "\xAB\xE0" + "\x3E\x80" +
                             std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    // A run-length TGA of 16000 x 16000: one packet of 128 pixels.
    const std::string tga = std::string("\0\0\x0A\0\0\0\0\0\0\0\0\0", 12) + littleEndian(16000, 2) +
                            littleEndian(16000, 2) + std::string("\x18\0\xFF\x10\x20\x30", 6);
    // A GIF of 32767 x 32767 without a global palette.
    const std::string gif = "GIF89a" + littleEndian(32767, 2) + littleEndian(32767, 2) +
                            std::string("\0\0\0,\0\0\0\0", 8) + littleEndian(32767, 2) +
                            littleEndian(32767, 2) + std::string("\0\x02\x02\x4C\x01\0;", 7);
    // In "palette past 256", offset 46 is the info header's colour count, set to 257 for an 8-bit
    // image.
    return {
        {"header.png", jpeg},
        {"runs.tga", tga},
        {"runs.png", tga},
        {"short.xpm", "/* XPM */\nstatic char *x[] = {\"4 2 1 1\", \"a c #FF0000\", \"aaaa\", \"a\"};\n"},
        {"huge.gif", gif},
        {"plain.ppm", "P6\n2 1\n255\n" + std::string("\xff\0\0\0\xff\0", 6)},
        {"empty.png", ""},
        {"short.bmp", "BM"},
        {"no bits.bmp", bmpLayout(0, 0)},
        {"odd bits.bmp", bmpLayout(7, 0)},
        {"runs of 24 bits.bmp", bmpLayout(24, 1)},
        {"fields of 8 bits.bmp", bmpLayout(8, 3)},
        {"jpeg inside.bmp", bmpLayout(24, 4)},
        {"palette past 256.bmp", bmpLayout(8, 0).replace(46, 4, littleEndian(257, 4))},
    };
}

} // namespace

TEST_F(BmpTest, ContentOtherThanPngOrBmpIsRefusedBeforeDecoding) {
    // Each format gets its own file, loaded into a 3 x 2 bitmap that must end up empty after the
    // refusal.
    for (const OtherFormat& format : otherFormats()) {
        const std::string file = dir.write(format.name, format.content);
        gfx::Bmp bmp(3, 2);
        EXPECT_EQ(test::messageOf([&] { bmp.load(file); }), refusal(file, "it is neither PNG nor BMP"));
        expectEmpty(bmp);
    }
}

// The size that the header check reads is the size decoded: each file is decoded as what its bytes are.
TEST_F(BmpTest, ImagesAreDecodedAsTheirContentWhateverTheirName) {
    // A BMP and a PNG of the same red, green and blue row, each saved under two names of other
    // formats. All four files must decode to the same picture.
    gfx::Bmp painted;
    test::paint(painted, {"RGB"});
    const std::string bmpfile = contentOf(test::writeBmp(dir, "plain.bmp", painted));
    const std::string pngfile = contentOf(
        test::writePng(dir, "plain.png", 3, 1,
                       {painted.getPixel(0, 0), painted.getPixel(1, 0), painted.getPixel(2, 0)}, false));
    const std::string files[] = {dir.write("bmp.tga", bmpfile), dir.write("bmp.png", bmpfile),
                                 dir.write("png.bmp", pngfile), dir.write("png.gif", pngfile)};
    for (const std::string& file : files) {
        const gfx::Bmp bmp(file);
        EXPECT_EQ(test::picture(bmp), Rows({"RGB"})) << file;
    }
}

TEST_F(BmpTest, ImagesCutShortAreRefusedBeforeDecoding) {
    // A valid 8 x 8 black PNG that the cases below cut or patch.
    const std::string png =
        contentOf(test::writePng(dir, "whole.png", 8, 8, std::vector<u32>(64, BLACK), false));
    // Backing up 4 bytes from the tag puts idat at the start of the IDAT chunk's big-endian length
    // field.
    const std::size_t idat = png.find("IDAT") - 4;
    gfx::Bmp painted;
    test::paint(painted, {"RGBW", "YK.B", "WWRG"});
    const std::string bmp = contentOf(test::writeBmp(dir, "whole.bmp", painted));
    // A run-length BMP of 300 x 2, used whole at the end and cut in three of the cases.
    const std::string runs =
        contentOf(test::writeRunLengthBmp(dir, "runs.bmp", 300, 2, gfx::Color(gfx::BLUE)));
    // Every row ended, but not the bitmap: the decoder reads on for its end.
    const std::string lastrow = runs.substr(0, runs.size() - 2) + std::string("\0\0", 2);
    // Rows of 9 bytes padded to 12: the last row's padding is read too.
    gfx::Bmp padded;
    test::paint(padded, {"RGB", "WY."});
    const std::string paddedbmp = contentOf(test::writeBmp(dir, "padded.bmp", padded));
    // Byte 10 is the file header's offset to the pixel data. Here it points at 4096, far past the
    // end of the small file.
    std::string farbmp = bmp;
    farbmp.replace(10, 4, littleEndian(4096, 4));
    struct Case {
        const char* name;
        std::string content;
    };
    // How the PNG cases cut the file. "first row" keeps the length, the tag and only 5 data bytes.
    // "no end" drops the last 12 bytes, the IEND chunk with its length, tag and CRC. "long chunk"
    // and "longest chunk" replace the IDAT length with values far beyond the file's size. "long
    // header" sets the BMP info header size at byte 14 to 217. "palette" has a colour count of
    // zero for 8 bits, which stands for a full palette and is far more than the 16 bytes that
    // follow its header.
    const Case cases[] = {
        {"first row.png", png.substr(0, idat + 8 + 5)},
        {"no end.png", png.substr(0, png.size() - 12)},
        {"end cut.png", png.substr(0, png.size() - 1)},
        {"header only.png", png.substr(0, idat)},
        {"long chunk.png", png.substr(0, idat) + bigEndian(0x7FFFFFFF) + png.substr(idat + 4)},
        {"longest chunk.png", png.substr(0, idat) + bigEndian(0xFFFFFFF0) + png.substr(idat + 4)},
        {"last byte.bmp", bmp.substr(0, bmp.size() - 1)},
        {"headers only.bmp", bmp.substr(0, 54)},
        {"last row's padding.bmp", paddedbmp.substr(0, paddedbmp.size() - 3)},
        {"far pixels.bmp", farbmp},
        {"runs without end.bmp", runs.substr(0, runs.size() - 2)},
        {"half the runs.bmp", runs.substr(0, runs.size() / 2)},
        {"rows without end.bmp", lastrow},
        // What the decoder reads before the pixels: the header as long as it says, the channel masks that
        // an offset past the header makes it read, and the palette.
        {"long header.bmp", bmp.substr(0, 14) + littleEndian(217, 4) + bmp.substr(18)},
        {"masks.bmp", bmpLayout(16, 0).replace(10, 4, littleEndian(58, 4)).substr(0, 62)},
        {"palette.bmp", bmpLayout(8, 0)},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write(c.name, c.content);
        gfx::Bmp loaded(3, 2);
        EXPECT_EQ(test::messageOf([&] { loaded.load(file); }), refusal(file, "it is cut short"));
        expectEmpty(loaded);
    }
    // The same layout with the pixel offset at 58, left whole. It joins the untouched sources
    // below.
    const std::string masks = bmpLayout(16, 0).replace(10, 4, littleEndian(58, 4));
    // Every source, uncut, must load without throwing, so each refusal above comes from the cut
    // and not from the layout itself.
    for (const std::string& whole : {png, bmp, paddedbmp, runs, masks}) {
        const std::string file = dir.write("whole", whole);
        EXPECT_EQ(test::messageOf([&] { gfx::Bmp{Path(file)}; }), test::NO_EXCEPTION) << whole.size();
    }
}

namespace {

const u32 R = gfx::Color(gfx::RED).getRGBA();
const u32 G = gfx::Color(gfx::GREEN).getRGBA();
const u32 B = gfx::Color(gfx::BLUE).getRGBA();
const u32 W = gfx::Color(gfx::WHITE).getRGBA();

// Four colours first, then black up to `count`.
std::vector<u32> fourColours(u32 count) {
    std::vector<u32> colours(count, BLACK);
    const u32 first[] = {R, G, B, W};
    // min keeps a count under four from copying past the end of the vector.
    std::copy(first, first + std::min(count, 4u), colours.begin());
    return colours;
}

std::string little(u32 value) {
    return littleEndian(value, 4);
}

} // namespace

// The layouts that PIL and ImageMagick write, and the edges the checks draw, as the decoder reads them: the
// pixels come out as their file says, so what the checks take for the decoder's reading of headers,
// palettes, masks and rows is what it reads.
TEST_F(BmpTest, EveryLayoutTheChecksAcceptDecodesToItsPixels) {
    // The 5-6-5 masks for red, green and blue, each as a 32-bit little-endian word.
    const std::string colours565 = little(0xF800) + little(0x07E0) + little(0x001F);
    const std::string rows565 =
        littleEndian(0x001F, 2) + littleEndian(0xFFFF, 2) + littleEndian(0xF800, 2) + littleEndian(0x07E0, 2);
    const std::string rows24 =
        std::string("\xFF\0\0\xFF\xFF\xFF\0\0", 8) + std::string("\0\0\xFF\0\xFF\0\0\0", 8);
    const std::string rows32 =
        std::string("\xFF\0\0\xFF\xFF\xFF\xFF\xFF", 8) + std::string("\0\0\xFF\xFF\0\xFF\0\xFF", 8);
    // A 124-byte header with its masks, red, green, blue and alpha, in place.
    const auto masked = [](std::string file, const std::string& masks) {
        return file.replace(54, 16, masks);
    };
    const Rows square = {"RG", "BW"};
    const Rows runs = {"RGB", "WWR"};
    // Bottom row first: white twice and red, the end of the row; then red, green and blue as they are.
    const std::string runs8("\x02\x03\x01\0\0\0\0\x03\0\x01\x02\0\0\x01", 14);
    const std::string runs4("\x02\x33\x01\0\0\0\0\x03\x01\x20\0\x01", 12);
    struct Case {
        const char* name;
        std::string bytes;
        Rows rows;
    };
    const Case cases[] = {
        // PIL: palettes named in full.
        {"1 bit",
         test::bmpFile(40, 2, 2, 1, 0, 2, test::bmpPalette({R, G}, 4),
                       std::string("\x80\0\0\0\x40\0\0\0", 8)),
         {"RG", "GR"}},
        {"8 bits",
         test::bmpFile(40, 2, 2, 8, 0, 256, test::bmpPalette(fourColours(256), 4),
                       std::string("\x02\x03\0\0\0\x01\0\0", 8)),
         square},
        {"4 bits",
         test::bmpFile(40, 2, 2, 4, 0, 16, test::bmpPalette(fourColours(16), 4),
                       std::string("\x23\0\0\0\x01\0\0\0", 8)),
         square},
        {"8 bits naming 4 colours",
         test::bmpFile(40, 2, 2, 8, 0, 4, test::bmpPalette(fourColours(4), 4),
                       std::string("\x02\x03\0\0\0\x01\0\0", 8)),
         square},
        {"8 bits top-down",
         test::bmpFile(40, 2, -2, 8, 0, 4, test::bmpPalette(fourColours(4), 4),
                       std::string("\0\x01\0\0\x02\x03\0\0", 8)),
         square},
        // ImageMagick's BMP2: the core header, its palette entries 3 bytes each.
        {"core 8 bits",
         test::bmpFile(12, 2, 2, 8, 0, 0, test::bmpPalette(fourColours(256), 3),
                       std::string("\x02\x03\0\0\0\x01\0\0", 8)),
         square},
        {"core 1 bit",
         test::bmpFile(12, 2, 2, 1, 0, 0, test::bmpPalette({R, G}, 3),
                       std::string("\x80\0\0\0\x40\0\0\0", 8)),
         {"RG", "GR"}},
        {"core 24 bits", test::bmpFile(12, 2, 2, 24, 0, 0, "", rows24), square},
        {"24 bits", test::bmpFile(40, 2, 2, 24, 0, 0, "", rows24), square},
        {"24 bits top-down", test::bmpFile(40, 2, -2, 24, 0, 0, "", rows24.substr(8) + rows24.substr(0, 8)),
         square},
        // 16 bits: 5 bits a channel by default (which leaves only these colours exact on the screen), or the
        // masks given after a 40-byte header or inside a longer one.
        {"16 bits",
         test::bmpFile(40, 2, 2, 16, 0, 0, "",
                       littleEndian(0x0000, 2) + littleEndian(0x7C10, 2) + littleEndian(0x7C00, 2) +
                           littleEndian(0x001F, 2)),
         {"RB", ".K"}},
        {"16 bits with masks", test::bmpFile(40, 2, 2, 16, 3, 0, colours565, rows565), square},
        {"16 bits, masks in the header",
         masked(test::bmpFile(124, 2, 2, 16, 3, 0, "", rows565), colours565 + little(0)), square},
        // PIL's 32 bits keep alpha in the fourth byte; ImageMagick's name it in their masks.
        {"32 bits", test::bmpFile(40, 2, 2, 32, 0, 0, "", rows32), square},
        {"32 bits, masks in the header",
         masked(test::bmpFile(124, 2, 2, 32, 3, 0, "", rows32),
                little(0xFF0000) + little(0xFF00) + little(0xFF) + little(0xFF000000)),
         square},
        {"runs of 8 bits", test::bmpFile(40, 3, 2, 8, 1, 256, test::bmpPalette(fourColours(256), 4), runs8),
         runs},
        {"runs of 8 bits, 124-byte header",
         test::bmpFile(124, 3, 2, 8, 1, 256, test::bmpPalette(fourColours(256), 4), runs8), runs},
        {"runs of 4 bits", test::bmpFile(40, 3, 2, 4, 2, 16, test::bmpPalette(fourColours(16), 4), runs4),
         runs},
    };
    // Every case is written to the same file name, overwriting the previous one, and must load
    // without throwing and show exactly its rows.
    for (const Case& c : cases) {
        const std::string file = dir.write("layout.bmp", c.bytes);
        gfx::Bmp bmp;
        EXPECT_EQ(test::messageOf([&] { bmp.load(file); }), test::NO_EXCEPTION) << c.name;
        EXPECT_EQ(test::picture(bmp), c.rows) << c.name;
    }
}

namespace {

// The bytes of a surface's rows.
u64 bytesOf(const SDL_Surface* surface) {
    // pitch counts a row's bytes including its padding, so pitch times height is the memory the
    // surface's pixels take.
    return u64(surface->pitch) * u64(surface->h);
}

} // namespace

// The cost the checks name for an image against what its decoder and the conversion really hold: the
// decoder's surface in every layout it widens or narrows (samples cut to 8 bits, grey with alpha and
// translucent palettes widened to RGBA, a one-key palette kept in one byte), beside the converted copy
// that the bitmap then holds. Odd widths, as rows are padded.
TEST_F(BmpTest, TheCostOfALoadCoversWhatTheDecoderAndTheConversionHold) {
    // A three-entry palette, and tRNS tables for it: one opaque entry and one transparent, two
    // transparent, or one opaque and one half transparent.
    const std::string plte = test::pngChunk("PLTE", std::string(9, '\x7F'));
    const std::string alphas[] = {std::string("\xFF\0", 2), std::string("\0\0", 2),
                                  std::string("\xFF\x80", 2)};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"grey", test::pngOfZeros(test::PngLayout{37, 5, 8, 0, false})},
        {"1-bit grey", test::pngOfZeros(test::PngLayout{37, 5, 1, 0, false})},
        {"16-bit grey, interlaced", test::pngOfZeros(test::PngLayout{37, 5, 16, 0, true})},
        {"grey and alpha", test::pngOfZeros(test::PngLayout{37, 5, 8, 4, false})},
        {"16-bit grey and alpha", test::pngOfZeros(test::PngLayout{37, 5, 16, 4, false})},
        {"palette", test::pngOfZeros(test::PngLayout{37, 5, 8, 3, false}, plte)},
        {"4-bit palette", test::pngOfZeros(test::PngLayout{37, 5, 4, 3, false}, plte)},
        {"palette with one key",
         test::pngOfZeros(test::PngLayout{37, 5, 8, 3, false}, plte + test::pngChunk("tRNS", alphas[0]))},
        {"palette with two keys",
         test::pngOfZeros(test::PngLayout{37, 5, 8, 3, false}, plte + test::pngChunk("tRNS", alphas[1]))},
        {"palette half transparent",
         test::pngOfZeros(test::PngLayout{37, 5, 8, 3, true}, plte + test::pngChunk("tRNS", alphas[2]))},
        {"rgb", test::pngOfZeros(test::PngLayout{37, 5, 8, 2, false})},
        {"rgb with a key",
         test::pngOfZeros(test::PngLayout{37, 5, 8, 2, false}, test::pngChunk("tRNS", std::string(6, '\0')))},
        {"16-bit rgb", test::pngOfZeros(test::PngLayout{37, 5, 16, 2, false})},
        {"rgba", test::pngOfZeros(test::PngLayout{37, 5, 8, 6, false})},
        {"16-bit rgba, interlaced", test::pngOfZeros(test::PngLayout{37, 5, 16, 6, true})},
        {"1-bit bmp", test::bmpFile(40, 37, 5, 1, 0, 0, std::string(8, '\0'), std::string(40, '\0'))},
        {"4-bit bmp", test::bmpFile(40, 37, 5, 4, 0, 0, std::string(64, '\0'), std::string(100, '\0'))},
        {"8-bit bmp", test::bmpFile(40, 37, 5, 8, 0, 0, std::string(1024, '\0'), std::string(200, '\0'))},
        {"8-bit runs", test::bmpFile(40, 37, 5, 8, 1, 0, std::string(1024, '\0'), std::string("\0\x01", 2))},
        {"16-bit bmp", test::bmpFile(40, 37, 5, 16, 0, 0, "", std::string(380, '\0'))},
        {"24-bit bmp", test::bmpFile(40, 37, 5, 24, 0, 0, "", std::string(560, '\0'))},
        {"32-bit bmp", test::bmpFile(40, 37, 5, 32, 0, 0, "", std::string(740, '\0'))},
    };
    // Bytes per pixel of the screen, which imageCost needs to size the converted copy.
    const u32 screen = SDL_GetVideoSurface()->format->BytesPerPixel;
    for (const Case& c : cases) {
        const std::optional<gfx::ImageHead> head = gfx::readImageHead(c.bytes);
        // Every case must pass the header and completeness checks, so the cost is compared only
        // for images a load would go on to decode.
        ASSERT_TRUE(head && gfx::imageIsWhole(c.bytes, *head)) << c.name;
        const gfx::ImageCost cost = gfx::imageCost(*head, c.bytes.size(), screen);
        SDL_RWops* source = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
        // The decoder is picked by the type the header check read from the bytes.
        SDL_Surface* decoded =
            head->type == gfx::ImageType::PNG ? IMG_LoadPNG_RW(source) : IMG_LoadBMP_RW(source);
        SDL_RWclose(source);
        ASSERT_NE(decoded, nullptr) << c.name;
        // Surfaces with an alpha mask are converted with SDL_DisplayFormatAlpha, the others with
        // SDL_DisplayFormat. held_bytes must equal the converted surface exactly. peak_bytes must
        // cover the file, the decoded surface and the converted copy all at once.
        SDL_Surface* converted =
            decoded->format->Amask != 0 ? SDL_DisplayFormatAlpha(decoded) : SDL_DisplayFormat(decoded);
        EXPECT_EQ(cost.held_bytes, bytesOf(converted)) << c.name;
        EXPECT_GE(cost.peak_bytes, c.bytes.size() + bytesOf(decoded) + bytesOf(converted)) << c.name;
        SDL_FreeSurface(converted);
        SDL_FreeSurface(decoded);
    }
}

TEST_F(BmpTest, FailedConversionToTheScreenFormatThrows) {
    gfx::Bmp painted;
    test::paint(painted, {"RG"});
    const std::string file = test::writeBmp(dir, "plain.bmp", painted);
    gfx::Bmp bmp;
    // The flag is set only around the load, so writing the file before it and later tests use the
    // real conversion.
    fail_display_format = true;
    const std::string message = test::messageOf([&] { bmp.load(file); });
    fail_display_format = false;
    EXPECT_EQ(message, "Couldn't convert [Path: '" + file + "'] to the screen's format: 'Out of memory'");
    EXPECT_EQ(bmp.getWidth(), 0u);
    EXPECT_TRUE(bmp.getPath().isEmpty());
}

namespace {

// A BMP that ends after its headers: `infosize` 12 stores the sides in 16 bits, any other size in 32.
std::string writeBmpHeader(const test::TempDir& dir, const std::string& name, u32 infosize, s32 width,
                           s32 height) {
    // The file size and the pixel offset both equal 14 plus the header size, so the file ends
    // exactly where pixels would begin. A negative height is written through its u32 bits.
    std::string file = "BM";
    const auto append = [&file](u32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    append(14 + infosize, 4);
    append(0, 4);
    append(14 + infosize, 4);
    append(infosize, 4);
    // With a 12-byte header the sides take 2 bytes each; with any other header they take 4.
    const int side = infosize == 12 ? 2 : 4;
    append(static_cast<u32>(width), side);
    append(static_cast<u32>(height), side);
    append(1, 2);
    append(24, 2);
    // Zeros for the rest of the info header after its size, sides, planes and bit count. For 40:
    // 40 - 8 - 2 * 4 = 24 bytes. For 12: 12 - 8 - 2 * 2 = 0 bytes.
    file.append(infosize - 8 - 2 * side, '\0');
    return dir.write(name, file);
}

std::string sizeMessage(const std::string& file, const std::string& size) {
    // The message for a side above the limit, quoting the size as the header gives it.
    return "Couldn't load [Path: '" + file + "']: its size '" + size + "' is above '8192x8192'";
}

} // namespace

TEST_F(BmpTest, ImageAboveTheLargestSideIsRefusedFromItsHeader) {
    struct Case {
        std::string file;
        const char* size;
    };
    // Headers alone: were they decoded, the largest would take gigabytes before failing.
    const Case cases[] = {
        {test::writePngHeader(dir, "huge.png", 16383, 16383), "16383x16383"},
        {test::writePngHeader(dir, "wide.png", 8193, 1), "8193x1"},
        {test::writePngHeader(dir, "high.png", 1, 8193), "1x8193"},
        {test::writePngHeader(dir, "most.png", 0xFFFFFFFF, 1), "4294967295x1"},
        {writeBmpHeader(dir, "wide.bmp", 40, 9000, 10), "9000x10"},
        {writeBmpHeader(dir, "topdown.bmp", 40, 10, -9000), "10x-9000"},
        {writeBmpHeader(dir, "lowest.bmp", 124, 1, INT32_MIN), "1x-2147483648"},
        {writeBmpHeader(dir, "core.bmp", 12, 65535, 1), "65535x1"},
        // Formats are told apart by content, as the decoder does.
        {test::writePngHeader(dir, "named.bmp", 8193, 8193), "8193x8193"},
    };
    // Each side is judged on its own against 8192, so 8193 on either side is refused. A top-down
    // BMP's negative height is refused by its size and quoted signed, down to INT32_MIN. The
    // 12-byte core header's 16-bit sides reach 65535.
    for (const Case& c : cases) {
        gfx::Bmp bmp(3, 2);
        EXPECT_EQ(test::messageOf([&] { bmp.load(c.file); }), sizeMessage(c.file, c.size));
        EXPECT_EQ(bmp.getWidth(), 0u);
        EXPECT_TRUE(bmp.getPath().isEmpty());
    }
}

// Inside the sides, an image may still have too many pixels for one image.
TEST_F(BmpTest, ImageAboveTheLargestPixelCountIsRefusedFromItsHeader) {
    // All four are within 8192 a side but over 16777216 pixels: 8192 x 8192 = 67108864, 8192 x
    // 2049 = 16785408, 4097 x 4096 = 16781312, and 2049 x 8192 read from a top-down BMP.
    const std::string cases[][2] = {
        {test::writePngHeader(dir, "square.png", 8192, 8192), "8192x8192"},
        {test::writePngHeader(dir, "wide.png", 8192, 2049), "8192x2049"},
        {test::writePngHeader(dir, "side.png", 4097, 4096), "4097x4096"},
        {writeBmpHeader(dir, "topdown.bmp", 40, 2049, -8192), "2049x-8192"},
    };
    for (const auto& c : cases) {
        gfx::Bmp bmp(3, 2);
        EXPECT_EQ(test::messageOf([&] { bmp.load(c[0]); }),
                  refusal(c[0], "its size '" + c[1] + "' is above '16777216' pixels"));
        expectEmpty(bmp);
    }
    // 8192 x 2048 is 16777216, exactly the bound, and must load. Run-length encoding keeps the
    // file itself small.
    const gfx::Bmp most(test::writeRunLengthBmp(dir, "most.bmp", 8192, 2048, gfx::Color(gfx::BLUE)));
    EXPECT_EQ(u64(most.getWidth()) * most.getHeight(), gfx::IMAGE_PIXELS_MAX);
}

TEST_F(BmpTest, ImageOfTheLargestSideLoads) {
    // A row of 8192 pixels serves both as one row and as one column, since each side may reach
    // 8192.
    const std::vector<u32> row(8192, gfx::Color(gfx::GREEN).getRGBA());
    const gfx::Bmp wide(test::writePng(dir, "wide.png", 8192, 1, row, false));
    const gfx::Bmp high(test::writePng(dir, "high.png", 1, 8192, row, false));
    EXPECT_EQ(wide.getWidth(), 8192u);
    EXPECT_EQ(high.getHeight(), 8192u);
    EXPECT_EQ(high.getPixel(0, 8191), gfx::Color(gfx::GREEN).getRGBA());

    // A blank 8193 x 1 bitmap can be created, because creation allows sides up to 16383. Its saved
    // file is still refused when loaded.
    const gfx::Bmp strip(8193, 1);
    const std::string file = test::writeBmp(dir, "strip.bmp", strip);
    EXPECT_EQ(test::messageOf([&] { gfx::Bmp bmp(file); }), sizeMessage(file, "8193x1"));
}

TEST_F(BmpTest, LoadTakesItsPixelsFromWhatTheCallerMayStillHold) {
    std::vector<u32> pixels(8 * 8, gfx::Color(gfx::BLUE).getRGBA());
    const std::string png = test::writePng(dir, "a.png", 8, 8, pixels, false);
    gfx::Bmp blue(8, 8);
    blue.fillEntirely(gfx::BLUE);
    const std::string bmpfile = test::writeBmp(dir, "a.bmp", blue);
    for (const std::string& file : {png, bmpfile}) {
        // Each file is 8 x 8 = 64 pixels, so a budget of 100 leaves 36. A second load of the same
        // file needs 64 and is refused, and a missing file takes nothing either.
        u64 left = 100;
        gfx::Bmp bmp;
        bmp.load(file, left);
        EXPECT_EQ(left, 36u) << file;
        EXPECT_EQ(test::messageOf([&] { bmp.load(file, left); }),
                  "Couldn't load [Path: '" + file +
                      "']: its '8x8' pixels are more than the '36' that this load may still hold");
        EXPECT_EQ(left, 36u) << "a refused image takes nothing";
        EXPECT_EQ(bmp.getWidth(), 0u);
        EXPECT_NE(test::messageOf([&] { bmp.load(dir.file("missing.png"), left); }), test::NO_EXCEPTION);
        EXPECT_EQ(left, 36u) << "nor does a failed one";
    }
    // A budget equal to the pixel count is enough and ends at 0.
    u64 exact = 64;
    gfx::Bmp bmp;
    bmp.load(png, exact);
    EXPECT_EQ(exact, 0u) << "the last pixel may be taken";
}

// Over every load, copies included: a folder of small files naming large images holds no more.
TEST_F(BmpTest, AllBitmapsTogetherHoldNoMoreThanTheBound) {
    // The held count is shared by the whole program, so this needs every bitmap of earlier tests
    // to have been destroyed.
    ASSERT_EQ(gfx::heldPixels(), 0u) << "every bitmap of the earlier tests is gone";
    const std::string big = test::writeRunLengthBmp(dir, "big.bmp", 4096, 4096, gfx::Color(gfx::BLUE));
    const std::string small = test::writePng(dir, "small.png", 1, 1, {BLACK}, false);
    const auto held = [&](const std::string& file) {
        const std::string side = file == big ? "4096" : "1";
        return refusal(file, "its '" + side + "x" + side +
                                 "' pixels are more than the '0' that the program may still hold");
    };
    {
        // A 4096 x 4096 image is IMAGE_PIXELS_MAX pixels. Copies count as much as loads, so two
        // loads and two copies reach HELD_PIXELS_MAX, which is four times that.
        const gfx::Bmp first(big);
        EXPECT_EQ(gfx::heldPixels(), gfx::IMAGE_PIXELS_MAX);
        const gfx::Bmp second(first);
        const gfx::Bmp third(big);
        const gfx::Bmp fourth(third);
        EXPECT_EQ(gfx::heldPixels(), gfx::HELD_PIXELS_MAX) << "the last pixel may be taken";
        // With nothing left, even a 1 x 1 load is refused. Loading from another bitmap quotes the
        // source's path in the refusal.
        gfx::Bmp fifth;
        EXPECT_EQ(test::messageOf([&] { fifth.load(big); }), held(big));
        EXPECT_EQ(test::messageOf([&] { fifth.load(small); }), held(small));
        EXPECT_EQ(test::messageOf([&] { fifth.load(first); }), held(big)) << "a copy names its source";
        expectEmpty(fifth);
    }
    // Leaving the scope destroyed all four bitmaps, returning every pixel they held.
    EXPECT_EQ(gfx::heldPixels(), 0u);
    // The blank 8 x 8 adds 64. Loading the 1 x 1 file into it replaces those 64 with 1, and clear
    // gives that back.
    gfx::Bmp blank(8, 8);
    EXPECT_EQ(gfx::heldPixels(), 64u) << "created bitmaps count";
    blank.load(small);
    EXPECT_EQ(gfx::heldPixels(), 1u);
    blank.clear();
    EXPECT_EQ(gfx::heldPixels(), 0u);
}

// Created bitmaps are not held to the bound, but what they hold is not there for a load: one that takes
// the count to the bound, or past it, leaves none.
TEST_F(BmpTest, CreatedBitmapsReachingTheBoundLeaveNothingForALoad) {
    ASSERT_EQ(gfx::heldPixels(), 0u);
    const std::string small = test::writePng(dir, "small.png", 1, 1, {BLACK}, false);
    const std::string refused =
        refusal(small, "its '1x1' pixels are more than the '0' that the program may still hold");
    // Created at 8192 x 8192, which is above a load's limits but allowed for creation. This puts
    // the count at exactly HELD_PIXELS_MAX.
    const gfx::Bmp blank(8192, 8192);
    ASSERT_EQ(gfx::heldPixels(), gfx::HELD_PIXELS_MAX);
    gfx::Bmp bmp;
    EXPECT_EQ(test::messageOf([&] { bmp.load(small); }), refused) << "at the bound";
    // Another created bitmap takes the count past the bound; the load must still be refused and
    // not wrap around.
    const gfx::Bmp beyond(2, 2);
    EXPECT_EQ(test::messageOf([&] { bmp.load(small); }), refused) << "past the bound";
    expectEmpty(bmp);
}

TEST_F(BmpTest, BlankBitmapsOfASizeSdlCannotMakeAreRefused) {
    struct Case {
        u32 width;
        u32 height;
    };
    // Creation allows up to 16383 wide and 65535 high. A size one past on either side is refused.
    // A zero height does not rescue an over-wide size, and the largest u32 on both sides is
    // refused as well.
    const Case cases[] = {{16384, 1}, {1, 65536}, {16384, 8193}, {0xFFFFFFFF, 0xFFFFFFFF}, {16384, 0}};
    for (const Case& c : cases) {
        gfx::Bmp bmp(2, 2);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(test::messageOf([&] { bmp.load(c.width, c.height); }),
                  "Couldn't create a bitmap of '" + size + "' pixels: its size is above '16383x65535'");
        expectEmpty(bmp);
        // A refused creation adds nothing to the held count.
        EXPECT_EQ(gfx::heldPixels(), 0u) << size;
    }
    const gfx::Bmp wide(16383, 1);
    const gfx::Bmp high(1, 65535);
    EXPECT_EQ(wide.getWidth(), 16383u);
    EXPECT_EQ(high.getHeight(), 65535u);

    gfx::Bmp bmp;
    // The wrapped creation fails only for this one load, and its SDL error text must appear quoted
    // in the message.
    fail_create_surface = true;
    const std::string message = test::messageOf([&] { bmp.load(4, 4); });
    fail_create_surface = false;
    EXPECT_EQ(message, "Couldn't create a bitmap of '4x4' pixels: 'Out of memory'");
    expectEmpty(bmp);
}

TEST_F(BmpTest, LoadingFromItsOwnPathReloadsTheImage) {
    gfx::Bmp painted;
    test::paint(painted, {"RGB", "WY."});
    gfx::Bmp bmp(test::writeBmp(dir, "own.bmp", painted));
    // The path passed here is the bitmap's own path. After the load the path must be unchanged and
    // the file's picture must be back.
    bmp.load(bmp.getPath());
    EXPECT_EQ(std::string(bmp.getPath()), dir.file("own.bmp"));
    EXPECT_EQ(test::picture(bmp), Rows({"RGB", "WY."}));
}

TEST_F(BmpTest, BlankBitmapTakesTheScreenDepthAndDefaultTransparency) {
    // Created in the screen's depth, so ODD reads back as the screen stores it, not exactly.
    gfx::Bmp bmp(5, 3);
    EXPECT_EQ(bmp.getWidth(), 5u);
    EXPECT_EQ(bmp.getHeight(), 3u);
    EXPECT_TRUE(bmp.getPath().isEmpty());
    EXPECT_TRUE(bmp.isTransparencyActive());
    bmp.fillEntirely(ODD);
    EXPECT_EQ(bmp.getPixel(4, 2), onScreen(ODD)) << "the screen's depth";
    // The fill is the colour used as the default key in the copy test. The picture helper prints
    // it as K, and getTransparentColor must match that pixel.
    bmp.fillEntirely(gfx::Color(255, 0, 128, 255));
    EXPECT_EQ(test::picture(bmp), Rows({"KKKKK", "KKKKK", "KKKKK"}));
    EXPECT_EQ(bmp.getTransparentColor(), bmp.getPixel(0, 0));
}

TEST_F(BmpTest, CopiesKeepEveryPixelAndTheTransparencySettings) {
    struct Case {
        const char* name;
        bool transparency;
        gfx::Color key;
        bool rle;
    };
    const Case cases[] = {
        {"default key", true, gfx::Color(255, 0, 128, 255), false},
        {"other key, off", false, gfx::Color(gfx::GREEN), false},
        {"rle", true, gfx::Color(255, 0, 128, 255), true},
    };
    const Rows rows = {"RKG", "KWG"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Bmp source;
        test::paint(source, rows);
        source.setTransparencyActive(c.transparency);
        source.setTransparentColor(c.key);
        source.setRleAccelerationActive(c.rle);
        // Surface alpha is set to 100 so the copy can show it starts at 255 instead.
        source.setAlpha(100);
        // A draw hands the key to SDL, and under RLE lets SDL encode the pixels away.
        gfx::Bmp target;
        test::blank(target, 3, 2);
        source.drawByCorner(geo::Point<int>(0, 0), &target);

        gfx::Bmp copy(source);
        EXPECT_EQ(copy.isTransparencyActive(), c.transparency);
        EXPECT_EQ(copy.getTransparentColor(), source.getTransparentColor());
        EXPECT_EQ(copy.isRleAccelerationActive(), c.rle);
        EXPECT_EQ(copy.getAlpha(), 255) << "the surface alpha is not copied";
        // RLE is switched off on both bitmaps before their pixels are read, since pixel reads
        // throw under RLE.
        copy.setRleAccelerationActive(false);
        EXPECT_EQ(test::picture(copy), rows);
        // Blackening the copy must not reach the source, so the two bitmaps do not share pixels.
        copy.fillEntirely(gfx::BLACK);
        source.setRleAccelerationActive(false);
        EXPECT_EQ(test::picture(source), rows) << "the copy's pixels are its own";
    }
}

TEST_F(BmpTest, CopiesKeepTheAlphaChannelAndThePath) {
    const std::string file =
        test::writePng(dir, "alpha.png", 3, 1, {0xFFFFFFFF, 0xFFFFFF00, ODD.getRGBA()}, true);
    const gfx::Bmp source(file);
    gfx::Bmp copy;
    copy = source;
    EXPECT_EQ(std::string(copy.getPath()), std::string(source.getPath()));
    EXPECT_EQ(copy.getPixel(2, 0), ODD.getRGBA()) << "in the source's format";
    gfx::Bmp target;
    test::blank(target, 2, 1);
    copy.drawByCorner(geo::Point<int>(0, 0), &target);
    EXPECT_EQ(test::picture(target), Rows({"W."}));

    gfx::Bmp empty;
    // Assigning an empty bitmap empties the target and clears its path too.
    copy = empty;
    EXPECT_EQ(copy.getWidth(), 0u);
    EXPECT_TRUE(copy.getPath().isEmpty());
}

TEST(BmpCopy, PalettedBitmapsKeepTheirColours) {
    // Runs in a fresh process with its own video setup, so the paletted screen this test opens
    // does not carry over to any other test.
    test::inFreshProcess([] {
        orvex::open(80, 60, 8, false, false);
        test::TempDir dir;
        const gfx::Bmp source(
            test::writePng(dir, "four.png", 4, 1, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF}, false));
        const gfx::Bmp copy(source);
        for (u32 x = 0; x < 4; ++x)
            EXPECT_EQ(copy.getPixel(x, 0), source.getPixel(x, 0)) << x;
        EXPECT_NE(source.getPixel(0, 0), source.getPixel(1, 0)) << "the fixture shows distinct colours";
    });
}

TEST_F(BmpTest, AssignmentToItselfChangesNothing) {
    gfx::Bmp bmp;
    test::paint(bmp, {"RG"});
    bmp.setAlpha(100);
    // Both self-assignment and a load from itself. A copy would reset surface alpha to 255, as the
    // copy tests show, so alpha 100 proves neither call copied.
    const gfx::Bmp& same = bmp;
    bmp = same;
    bmp.load(same);
    EXPECT_EQ(test::picture(bmp), Rows({"RG"}));
    EXPECT_EQ(bmp.getAlpha(), 100) << "a copy would not have taken it";
}

TEST_F(BmpTest, PixelReadsOutsideTheBitmapOrUnderRleThrow) {
    gfx::Bmp bmp;
    test::paint(bmp, {"RGBW", "YWBG", "GBRY"});
    EXPECT_EQ(bmp.getPixel(3, 2), gfx::Color(gfx::YELLOW).getRGBA());
    struct Case {
        u32 x, y;
        const char* message;
    };
    // A coordinate equal to the width or height is already outside. The largest u32 must be quoted
    // as it is in the message.
    const Case cases[] = {
        {4, 0, "No such pixel '4/0'. Size is '4x3'!"},
        {0, 3, "No such pixel '0/3'. Size is '4x3'!"},
        {4294967295u, 4294967295u, "No such pixel '4294967295/4294967295'. Size is '4x3'!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::messageOf([&] { bmp.getPixel(c.x, c.y); }), c.message);
    // An empty bitmap's message names no pixel, only its 0x0 size.
    EXPECT_EQ(test::messageOf([] { gfx::Bmp().getPixel(0, 0); }), "No such pixel. Size is '0x0'!");
    // With RLE on, even a pixel inside the bitmap cannot be read.
    bmp.setRleAccelerationActive(true);
    EXPECT_EQ(test::messageOf([&] { bmp.getPixel(0, 0); }), "Cannot read if rle - encoded");
}

TEST_F(BmpTest, TransparencySkipsTheKeyedPixelsWhenDrawn) {
    struct Case {
        bool transparency;
        bool rle;
        Rows drawn;
    };
    // Only transparency decides whether the keyed K pixel is skipped; turning RLE on gives the
    // same pictures.
    const Case cases[] = {
        {true, false, {"R.B"}},
        {false, false, {"RKB"}},
        {true, true, {"R.B"}},
        {false, true, {"RKB"}},
    };
    gfx::Bmp source;
    test::paint(source, {"RKB"});
    for (const Case& c : cases) {
        source.setTransparencyActive(c.transparency);
        source.setRleAccelerationActive(c.rle);
        gfx::Bmp target;
        test::blank(target, 3, 1);
        source.drawByCorner(geo::Point<int>(0, 0), &target);
        EXPECT_EQ(test::picture(target), c.drawn) << "transparency " << c.transparency << ", rle " << c.rle;
    }
}

TEST_F(BmpTest, ChangedTransparentColourReachesTheNextDraw) {
    gfx::Bmp source;
    test::paint(source, {"RG"});
    // Transparency is on from the paint, so only the key changes between rounds. Black is not in
    // the picture and drops nothing, while green and then red each drop their own pixel.
    const struct {
        gfx::COLOR key;
        Rows drawn;
    } cases[] = {{gfx::BLACK, {"RG"}}, {gfx::GREEN, {"R."}}, {gfx::RED, {".G"}}};
    for (const auto& c : cases) {
        source.setTransparentColor(c.key);
        EXPECT_EQ(source.getTransparentColor(), gfx::Color(c.key).getRGBA());
        gfx::Bmp target;
        test::blank(target, 2, 1);
        source.drawByCorner(geo::Point<int>(0, 0), &target);
        EXPECT_EQ(test::picture(target), c.drawn) << "key " << c.key;
    }
}

TEST_F(BmpTest, AnEmptyBitmapIgnoresSettersAndDraws) {
    // On a bitmap with no surface, each setter and draw, including draws with a null target, does
    // nothing. The getters then report zeros and false.
    gfx::Bmp bmp;
    bmp.setTransparencyActive(true);
    bmp.setRleAccelerationActive(true);
    bmp.setTransparentColor(gfx::GREEN);
    bmp.setAlpha(7);
    bmp.fillEntirely(gfx::GREEN);
    bmp.drawRect(geo::Rect<int, int>(0, 0, 2, 2), gfx::GREEN);
    bmp.drawBox(geo::Rect<int, int>(0, 0, 2, 2), gfx::GREEN);
    bmp.drawPixel(geo::Point<int>(0, 0), gfx::GREEN);
    bmp.drawByCorner(geo::Point<int>(0, 0), nullptr);
    bmp.drawByCenter(geo::Point<int>(0, 0), nullptr);
    EXPECT_FALSE(bmp.isTransparencyActive());
    EXPECT_FALSE(bmp.isRleAccelerationActive());
    EXPECT_EQ(bmp.getTransparentColor(), 0u);
    EXPECT_EQ(bmp.getAlpha(), 0);
    EXPECT_EQ(bmp.getWidth(), 0u);
    EXPECT_EQ(bmp.getHeight(), 0u);
}

TEST_F(BmpTest, RleRefusesFillsAndPrimitives) {
    gfx::Bmp bmp;
    test::paint(bmp, {"RG", "BW"});
    // Fills and each primitive throw while RLE is on. Switching it off afterwards shows every
    // pixel untouched.
    bmp.setRleAccelerationActive(true);
    const struct {
        std::function<void()> draw;
        const char* message;
    } cases[] = {
        {[&] { bmp.fillEntirely(gfx::BLACK); }, "Cannot draw on if rle - encoded"},
        {[&] { bmp.drawRect(geo::Rect<int, int>(0, 0, 2, 2), gfx::BLACK); }, "Cannot draw if rle - encoded"},
        {[&] { bmp.drawBox(geo::Rect<int, int>(0, 0, 2, 2), gfx::BLACK); }, "Cannot draw if rle - encoded"},
        {[&] { bmp.drawPixel(geo::Point<int>(0, 0), gfx::BLACK); }, "Cannot draw if rle - encoded"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::messageOf(c.draw), c.message);
    bmp.setRleAccelerationActive(false);
    EXPECT_EQ(test::picture(bmp), Rows({"RG", "BW"}));
}

TEST_F(BmpTest, FillAndPrimitivesDrawWhereAsked) {
    gfx::Bmp bmp;
    test::blank(bmp, 6, 5);
    // The fill colour has alpha 0, yet the fill draws solid blue.
    bmp.fillEntirely(gfx::Color(0, 0, 255, 0));
    EXPECT_EQ(test::picture(bmp)[2], "BBBBBB") << "a fill ignores alpha";
    bmp.drawRect(geo::Rect<int, int>(0, 0, 6, 5), gfx::GREEN);
    bmp.drawBox(geo::Rect<int, int>(1, 1, 3, 2), gfx::RED);
    bmp.drawPixel(geo::Point<int>(4, 3), gfx::WHITE);
    // Tracing the result: a green outline on the 6 x 5 edge; a red box over x 1 to 3 and y 1 to 2;
    // a white pixel at (4, 3). The yellow box runs from x -2 to 0 and y 3 to 7, so clipping leaves
    // only column 0 in rows 3 and 4.
    bmp.drawBox(geo::Rect<int, int>(-2, 3, 3, 5), gfx::YELLOW);
    EXPECT_EQ(test::picture(bmp), Rows({"GGGGGG", "GRRRBG", "GRRRBG", "YBBBWG", "YGGGGG"}));
}

TEST_F(BmpTest, EmptyOrNegativeBoxesAndRectanglesDrawNothing) {
    // Each rectangle has a zero or negative width or height. A negative size must not be taken as
    // counting back from x or y.
    const geo::Rect<int, int> rects[] = {
        {1, 1, 0, 2}, {1, 1, 2, 0}, {1, 1, -1, 2}, {2, 2, -2, -2}, {1, 1, 2, -1}};
    gfx::Bmp bmp;
    for (const geo::Rect<int, int>& rect : rects) {
        test::blank(bmp, 4, 4);
        bmp.drawBox(rect, gfx::WHITE);
        bmp.drawRect(rect, gfx::WHITE);
        EXPECT_EQ(test::picture(bmp), Rows({"....", "....", "....", "...."}))
            << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height;
    }
}

TEST_F(BmpTest, PrimitivesBlendByTheColoursAlpha) {
    gfx::Bmp bmp;
    test::blank(bmp, 3, 1);
    // Alpha 0 leaves the black, 128 gives the middle shade printed as ?, and 255 gives full white.
    bmp.drawPixel(geo::Point<int>(0, 0), gfx::Color(255, 255, 255, 0));
    bmp.drawPixel(geo::Point<int>(1, 0), gfx::Color(255, 255, 255, 128));
    bmp.drawPixel(geo::Point<int>(2, 0), gfx::Color(255, 255, 255, 255));
    EXPECT_EQ(test::picture(bmp), Rows({".?W"}));
}

TEST_F(BmpTest, DrawsPlaceTheBitmapByCornerOrByCentre) {
    gfx::Bmp source(5, 3);
    test::fillPattern(source);
    const geo::Rect<int, int> whole(0, 0, 5, 3);
    const geo::Rect<int, int> part(1, 1, 3, 2);
    // Centring uses integer halves: 5 x 3 on (10, 10) has its corner at (10 - 2, 10 - 1) = (8, 9),
    // and on (0, 0) at (-2, -1). The 3 x 2 part on (6, 6) starts at (5, 5). The part drawn at (10,
    // 11) runs past the 12 x 12 target's edge.
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { source.drawByCorner(geo::Point<int>(2, 3), t); }, whole, {2, 3}},
        {"centre", [&](gfx::Bmp* t) { source.drawByCenter(geo::Point<int>(10, 10), t); }, whole, {8, 9}},
        {"centre at the origin",
         [&](gfx::Bmp* t) { source.drawByCenter(geo::Point<int>(0, 0), t); },
         whole,
         {-2, -1}},
        {"part by corner",
         [&](gfx::Bmp* t) { source.drawByCorner(geo::Point<int>(1, 2), part, t); },
         part,
         {1, 2}},
        {"part by centre",
         [&](gfx::Bmp* t) { source.drawByCenter(geo::Point<int>(6, 6), part, t); },
         part,
         {5, 5}},
        {"part past the edge",
         [&](gfx::Bmp* t) { source.drawByCorner(geo::Point<int>(10, 11), part, t); },
         part,
         {10, 11}},
    };
    test::expectDraws(source, 12, 12, cases);

    // A null target draws onto the screen surface, which is first cleared to 0 so the comparison
    // can expect black around the blit.
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    source.drawByCorner(geo::Point<int>(797, 478), nullptr);
    EXPECT_TRUE(test::showsBlit(nullptr, BLACK, source, whole, {797, 478})) << "on the screen";
}

TEST_F(BmpTest, PositionsAndSizesAreCutTo16BitsAsSdlTakesThem) {
    gfx::Bmp source(5, 3);
    test::fillPattern(source);
    // Cut to 16 bits, 65536 + 2 becomes 2 and -65536 + 3 becomes 3. In the part, x and width each
    // lose 65536, leaving an origin of 1 and a width of 2.
    const std::vector<test::DrawCase> cases = {
        {"corner",
         [&](gfx::Bmp* t) { source.drawByCorner(geo::Point<int>(65536 + 2, -65536 + 3), t); },
         {0, 0, 5, 3},
         {2, 3}},
        {"part",
         [&](gfx::Bmp* t) {
             source.drawByCorner(geo::Point<int>(1, 1), geo::Rect<int, int>(65536 + 1, 0, 65536 + 2, 2), t);
         },
         {1, 0, 2, 2},
         {1, 1}},
    };
    test::expectDraws(source, 8, 8, cases);

    gfx::Bmp bmp;
    test::blank(bmp, 4, 3);
    // The box's x of 65537 lands at 1, and the pixel's y of -65536 lands at 0.
    bmp.drawBox(geo::Rect<int, int>(65536 + 1, 1, 2, 2), gfx::WHITE);
    bmp.drawPixel(geo::Point<int>(0, -65536), gfx::RED);
    EXPECT_EQ(test::picture(bmp), Rows({"R...", ".WW.", ".WW."}));
}

TEST_F(BmpTest, SurfaceAlphaBlendsTheWholeBitmap) {
    // Surface alpha 0 hides the white pixel, 128 blends it to the middle shade, and 255 draws it
    // fully.
    const struct {
        u8 alpha;
        const char* drawn;
    } cases[] = {{0, "."}, {128, "?"}, {255, "W"}};
    gfx::Bmp source;
    test::paint(source, {"W"});
    for (const auto& c : cases) {
        source.setAlpha(c.alpha);
        EXPECT_EQ(source.getAlpha(), c.alpha);
        gfx::Bmp target;
        test::blank(target, 1, 1);
        source.drawByCorner(geo::Point<int>(0, 0), &target);
        EXPECT_EQ(test::picture(target), Rows({c.drawn})) << int(c.alpha);
    }
}

TEST(BmpDeathTest, UseBeforeVideoIsOpenStopsInTheGuard) {
    // A plain TEST without the fixture, so openMedia is not called. Each call must abort with
    // SIGABRT and print exactly the guard's message, even the calls on empty bitmaps.
    const char* const guard = "^Error: in '[^']*framework/gfx/Bmp\\.cpp' line '[0-9]+'\n"
                              "Video call before subsystem 'gfx' was opened via gfx::open\\(\\.\\.\\.\\) or "
                              "orvx::open\\(\\.\\.\\.\\)\\. Terminating\\.\n$";
    // On empty bitmaps, which would otherwise do nothing at all.
    const geo::Rect<int, int> rect(0, 0, 1, 1);
    const std::function<void()> calls[] = {
        [] { gfx::Bmp bmp(Path("dat/none.png")); },
        [] { gfx::Bmp bmp(2, 2); },
        [] {
            const gfx::Bmp empty;
            gfx::Bmp copy(empty);
        },
        [] { gfx::Bmp().setAlpha(1); },
        [] { gfx::Bmp().getPixel(0, 0); },
        [] { gfx::Bmp().setTransparentColor(gfx::GREEN); },
        [] { gfx::Bmp().setTransparencyActive(true); },
        [] { gfx::Bmp().setRleAccelerationActive(true); },
        [] { gfx::Bmp().fillEntirely(gfx::GREEN); },
        [&] { gfx::Bmp().drawRect(rect, gfx::GREEN); },
        [&] { gfx::Bmp().drawBox(rect, gfx::GREEN); },
        [] { gfx::Bmp().drawPixel(geo::Point<int>(0, 0), gfx::GREEN); },
        // Onto the screen it stops in the guard before it finds there is no screen.
        [] { gfx::Bmp().drawByCorner(geo::Point<int>(0, 0), nullptr); },
        [&] { gfx::Bmp().drawByCenter(geo::Point<int>(0, 0), rect, nullptr); },
    };
    for (const std::function<void()>& call : calls)
        EXPECT_EXIT(call(), testing::KilledBySignal(SIGABRT), guard);
}
