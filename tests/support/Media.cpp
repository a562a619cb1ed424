/*
 * Builds image fixture files byte by byte in a test's folder, converts small bitmaps to and from
 * grids of letters, and checks draw results pixel by pixel. PNGs come from the ImageBytes helpers,
 * while both BMP writers lay out their 14-byte file header and 40-byte information header here,
 * little-endian. `picture` and `showsBlit` compare packed pixels as the bitmap's or the screen's
 * own format shows them, so a colour the format cannot hold exactly still matches. `expectDraws`
 * pairs `blank` targets with `showsBlit`, one fresh target per case. The screen helpers read a
 * 16-bit surface, the depth `openMedia` opens.
 */
#include "tests/support/Media.h"

#include "framework/framework/framework.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/gfx.h"
#include "harness/TempDir.h"
#include "tests/support/ImageBytes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

// The signature and the header chunk: 8 bits a channel, RGB or RGBA.
std::string pngHeader(u32 width, u32 height, bool alpha) {
    // Colour type 6 is RGBA and 2 is RGB; no chunks follow the header here.
    return test::pngFile(test::PngLayout{width, height, 8, alpha ? 6u : 2u, false}, "");
}

// Least significant byte first, e.g. value 0x1234 in 2 bytes gives 0x34 then 0x12.
void appendLittleEndian(std::string& out, u32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Takes red, green and blue out of a pixel value in `format` and repacks them with alpha 0xFF, so
// a screen pixel compares with getPixel's packing.
u32 pack(SDL_PixelFormat* format, Uint32 value) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(value, format, &r, &g, &b);
    return gfx::Color(r, g, b, 0xFF).getRGBA();
}

struct Letter {
    char letter;
    gfx::Color color;
};

// The order is the lookup order in `picture`: if two letters show as the same pixel, the earlier
// one is named.
const Letter LETTERS[] = {
    {'R', gfx::Color(gfx::RED)},         {'G', gfx::Color(gfx::GREEN)}, {'B', gfx::Color(gfx::BLUE)},
    {'Y', gfx::Color(gfx::YELLOW)},      {'W', gfx::Color(gfx::WHITE)}, {'.', gfx::Color(gfx::BLACK)},
    {'K', gfx::Color(255, 0, 128, 255)},
};

} // namespace

namespace test {

void inFreshProcess(const std::function<void()>& check) {
    // The child runs `check` and exits 1 if any expectation in it failed; the parent wants exit
    // code 0, and the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            check();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

void openMedia() {
    if (!gfx::isOpen())
        orvex::open(800, 480, 16, false, false);
}

std::string writePng(const TempDir& dir, const std::string& name, u32 width, u32 height,
                     const std::vector<u32>& pixels, bool alpha) {
    // Throws before anything is written.
    if (pixels.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("writePng: pixel count does not match the size");
    std::string raw;
    for (u32 y = 0; y < height; ++y) {
        // Filter byte 0 starts every row, so the raw bytes are the samples as they stand.
        raw += '\0';
        for (u32 x = 0; x < width; ++x) {
            const u32 pixel = pixels[y * width + x];
            // Emits red, green, blue and alpha from shift 24 down to 0; without alpha it stops at
            // 8, e.g. 0x11223344 gives 11 22 33.
            for (int shift = 24; shift >= (alpha ? 0 : 8); shift -= 8)
                raw += static_cast<char>(pixel >> shift & 0xFF);
        }
    }
    return dir.write(name, pngHeader(width, height, alpha) + test::pngChunk("IDAT", test::zlibStored(raw)) +
                               test::pngChunk("IEND", ""));
}

std::string writePngHeader(const TempDir& dir, const std::string& name, u32 width, u32 height) {
    return dir.write(name, pngHeader(width, height, false));
}

std::string writeRunLengthBmp(const TempDir& dir, const std::string& name, u32 width, u32 height,
                              const gfx::Color& color) {
    // Each row: runs of up to 255 pixels of palette index 0, then the end-of-line code; the last row ends
    // the bitmap.
    std::string pixels;
    for (u32 y = 0; y < height; ++y) {
        // Splits each row into runs of at most 255, e.g. width 600 gives runs of 255, 255 and 90.
        for (u32 left = width; left > 0; left -= std::min<u32>(left, 255)) {
            pixels += static_cast<char>(std::min<u32>(left, 255));
            pixels += '\0';
        }
        // The length argument is needed because the literals hold NUL bytes; 0 0 ends a line, 0 1
        // ends the bitmap.
        pixels += std::string(y + 1 < height ? "\0\0" : "\0\1", 2);
    }
    std::string file = "BM";
    // File size: 14-byte file header, 40-byte information header and one 4-byte palette entry make
    // 58, plus the pixels.
    appendLittleEndian(file, 58 + static_cast<u32>(pixels.size()), 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, 58, 4);
    appendLittleEndian(file, 40, 4);
    appendLittleEndian(file, width, 4);
    appendLittleEndian(file, height, 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, 8, 2);
    appendLittleEndian(file, 1, 4); // run-length encoded, 8 bits
    appendLittleEndian(file, static_cast<u32>(pixels.size()), 4);
    appendLittleEndian(file, 2835, 4);
    appendLittleEndian(file, 2835, 4);
    appendLittleEndian(file, 1, 4); // one palette entry
    appendLittleEndian(file, 0, 4);
    // The palette entry, little-endian: blue, green, red, then a zero byte.
    appendLittleEndian(file, static_cast<u32>(color.getBlue()) | color.getGreen() << 8 | color.getRed() << 16,
                       4);
    return dir.write(name, file + pixels);
}

std::string writeBmp(const TempDir& dir, const std::string& name, const gfx::Bmp& bmp) {
    // 24 bits per pixel, rows bottom-up, each padded to a multiple of four bytes.
    const u32 row = (bmp.getWidth() * 3 + 3) / 4 * 4;
    std::string pixels;
    // Counts down from height - 1 to 0 without wrapping the unsigned index, writing the bottom row
    // first.
    for (u32 y = bmp.getHeight(); y-- > 0;) {
        for (u32 x = 0; x < bmp.getWidth(); ++x)
            appendLittleEndian(pixels, bmp.getPixel(x, y) >> 8, 3);
        pixels.append(row - bmp.getWidth() * 3, '\0');
    }
    std::string file = "BM";
    // 54 is the two headers alone, as there is no palette.
    appendLittleEndian(file, 54 + static_cast<u32>(pixels.size()), 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, 54, 4);
    appendLittleEndian(file, 40, 4);
    appendLittleEndian(file, bmp.getWidth(), 4);
    appendLittleEndian(file, bmp.getHeight(), 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, 24, 2);
    appendLittleEndian(file, 0, 4); // uncompressed
    appendLittleEndian(file, static_cast<u32>(pixels.size()), 4);
    appendLittleEndian(file, 2835, 4); // 72 dpi
    appendLittleEndian(file, 2835, 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, 0, 4);
    return dir.write(name, file + pixels);
}

// Red is x * 8 and green y * 8 in a u8, so x = 32 wraps to 0 as x = 0 does; blue is fixed at 64.
void fillPattern(gfx::Bmp& bmp) {
    for (u32 y = 0; y < bmp.getHeight(); ++y)
        for (u32 x = 0; x < bmp.getWidth(); ++x)
            bmp.drawPixel(geo::Point<int>(x, y),
                          gfx::Color(static_cast<u8>(x * 8), static_cast<u8>(y * 8), 64, 255));
}

void paint(gfx::Bmp& bmp, const std::vector<std::string>& rows) {
    // The width comes from the first row; no rows gives a 0 x 0 bitmap.
    bmp.load(static_cast<u32>(rows.empty() ? 0 : rows[0].size()), static_cast<u32>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const Letter* found = std::find_if(std::begin(LETTERS), std::end(LETTERS),
                                               [&](const Letter& l) { return l.letter == rows[y][x]; });
            // Throws on the first unknown letter, after the bitmap is already sized and partly
            // drawn.
            if (found == std::end(LETTERS))
                throw std::invalid_argument(std::string("paint: no colour for '") + rows[y][x] + "'");
            bmp.drawPixel(geo::Point<int>(static_cast<int>(x), static_cast<int>(y)), found->color);
        }
    }
}

std::vector<std::string> picture(const gfx::Bmp& bmp) {
    std::vector<std::string> rows;
    // A zero width gives no rows, whatever the height.
    if (bmp.getWidth() == 0)
        return rows;
    // The letters' colours as the bitmap's own pixel format holds them: a copy keeps that format.
    gfx::Bmp probe(bmp);
    probe.setRleAccelerationActive(false);
    std::vector<u32> shown;
    for (const Letter& l : LETTERS) {
        probe.fillEntirely(l.color);
        shown.push_back(probe.getPixel(0, 0));
    }
    for (u32 y = 0; y < bmp.getHeight(); ++y) {
        std::string row;
        for (u32 x = 0; x < bmp.getWidth(); ++x) {
            const auto found = std::find(shown.begin(), shown.end(), bmp.getPixel(x, y));
            // '?' marks a pixel that matches no letter's colour.
            row += found != shown.end() ? LETTERS[found - shown.begin()].letter : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string literally(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        // Backslash-escapes each regex metacharacter, e.g. "a.b(1)" becomes "a\.b\(1\)".
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

u32 screenPixel(int x, int y) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    Uint16 value = 0;
    // Two bytes per pixel; the row offset uses the pitch in bytes, and memcpy reads the value
    // whatever its alignment.
    std::memcpy(&value, static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * 2, sizeof value);
    return pack(screen->format, value);
}

testing::AssertionResult showsBlit(const gfx::Bmp* target, u32 background, const gfx::Bmp& source,
                                   const geo::Rect<int, int>& part, const geo::Point<int>& corner) {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    // A null target means the whole screen is checked.
    const int width = target != nullptr ? static_cast<int>(target->getWidth()) : screen->w;
    const int height = target != nullptr ? static_cast<int>(target->getHeight()) : screen->h;
    const std::function<u32(int, int)> read = [target](int x, int y) {
        return target != nullptr ? target->getPixel(x, y) : screenPixel(x, y);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - corner.x;
            const int dy = y - corner.y;
            // Only target pixels are visited, so the part is clipped to the target.
            const bool inside = dx >= 0 && dy >= 0 && dx < part.width && dy < part.height;
            // E.g. corner (2, 1) and part at (4, 0): target pixel (3, 1) gives dx 1, dy 0 and
            // expects source pixel (5, 0).
            const u32 expected = inside ? source.getPixel(part.x + dx, part.y + dy) : background;
            const u32 actual = read(x, y);
            if (actual != expected) {
                std::ostringstream what;
                what << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected "
                     << expected << std::dec;
                if (inside)
                    what << " from source (" << part.x + dx << ", " << part.y + dy << ")";
                // Stops at the first mismatch, reporting both values in hex.
                return testing::AssertionFailure() << what.str();
            }
        }
    }
    return testing::AssertionSuccess();
}

void blank(gfx::Bmp& bmp, u32 width, u32 height) {
    bmp.load(width, height);
    bmp.fillEntirely(gfx::BLACK);
}

void expectDraws(const gfx::Bmp& source, u32 width, u32 height, const std::vector<DrawCase>& cases,
                 const std::function<void()>& before) {
    // `blank` fills with black, so the background is black as getRGBA packs it.
    const u32 black = gfx::Color(gfx::BLACK).getRGBA();
    for (const DrawCase& c : cases) {
        if (before)
            before();
        gfx::Bmp target;
        blank(target, width, height);
        c.draw(&target);
        EXPECT_TRUE(showsBlit(&target, black, source, c.shown, c.corner)) << c.name;
    }
}

} // namespace test
