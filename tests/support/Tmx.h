#ifndef TESTS_SUPPORT_TMX_H
#define TESTS_SUPPORT_TMX_H

#include "framework/etc/int.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"

#include <map>
#include <string>

// Tileset images and TMX documents written into a test's folder, for the map tests, the game's and the
// level bot's.
namespace test::tmx {

// Colours an RGB565 surface holds exactly, so a colour reads back as it was written.
struct Rgb {
    u8 r;
    u8 g;
    u8 b;
};

// The pixels of an image that belong to no tile: margins and spacing.
constexpr Rgb GAP = {0, 252, 248};

// Distinct for the first 1900 indices, and never black, GAP or the bitmaps' default key colour.
inline Rgb tileColour(u32 index) {
    return {u8((index % 31 + 1) << 3), u8((index / 31 % 61 + 1) << 2), 0x40};
}

inline gfx::Color colourOf(Rgb colour) {
    return gfx::Color(colour.r, colour.g, colour.b, 0xFF);
}

// Packed 0xRRGGBBAA of `colour` as the bitmaps' pixel format (the screen's) shows it, to compare with
// getPixel.
inline u32 shown(Rgb colour) {
    static std::map<u32, u32> known;
    const u32 key = u32(colour.r) << 16 | u32(colour.g) << 8 | colour.b;
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    gfx::Bmp probe(1, 1);
    probe.fillEntirely(colourOf(colour));
    return known[key] = probe.getPixel(0, 0);
}

inline void fill(gfx::Bmp& bmp, int x, int y, int width, int height, Rgb colour) {
    bmp.drawBox(geo::Rect<int, int>(x, y, width, height), colourOf(colour));
}

// An image of `width` x `height` in GAP, with the tiles of the grid that `tilewidth`, `tileheight`,
// `margin` and `spacing` make filled in tileColour(first), tileColour(first + 1), ... row by row.
inline std::string writeTileImage(const TempDir& dir, const std::string& name, u32 width, u32 height,
                                  u32 tilewidth, u32 tileheight, u32 margin = 0, u32 spacing = 0,
                                  u32 first = 0) {
    gfx::Bmp image(width, height);
    fill(image, 0, 0, width, height, GAP);
    u32 index = first;
    for (u32 y = margin; y + tileheight + spacing <= height; y += tileheight + spacing)
        for (u32 x = margin; x + tilewidth + spacing <= width; x += tilewidth + spacing)
            fill(image, x, y, tilewidth, tileheight, tileColour(index++));
    return test::writeBmp(dir, name, image);
}

// A TMX document whose map element has `attributes` and holds `children`.
inline std::string tmxDocument(const std::string& attributes, const std::string& children) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map " + attributes + ">\n" + children + "</map>\n";
}

constexpr const char* ORTHOGONAL_8 =
    "version=\"1.0\" orientation=\"orthogonal\" width=\"4\" height=\"3\" tilewidth=\"8\" tileheight=\"8\"";

} // namespace test::tmx

#endif
