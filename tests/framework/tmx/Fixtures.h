#ifndef TESTS_FRAMEWORK_TMX_FIXTURES_H
#define TESTS_FRAMEWORK_TMX_FIXTURES_H

#include "framework/etc/int.h"
#include "framework/gfx/Bmp.h"
#include "tests/support/TempDir.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

// Fixtures shared by the map tests: tileset images and TMX documents written into a test's folder.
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

// Packed 0xRRGGBBAA of `colour` as `bmp`'s pixel format shows it, to compare with getPixel.
inline u32 shown(const gfx::Bmp& bmp, Rgb colour) {
    const SDL_PixelFormat* format = bmp.getSurface()->format;
    u8 r, g, b;
    SDL_GetRGB(SDL_MapRGB(format, colour.r, colour.g, colour.b), format, &r, &g, &b);
    return u32(r) << 24 | u32(g) << 16 | u32(b) << 8 | 0xFF;
}

inline void fill(gfx::Bmp& bmp, int x, int y, int width, int height, Rgb colour) {
    SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(width), Uint16(height)};
    SDL_FillRect(bmp.getSurface(), &rect, SDL_MapRGB(bmp.getSurface()->format, colour.r, colour.g, colour.b));
}

inline std::string save(const gfx::Bmp& bmp, const TempDir& dir, const std::string& name) {
    const std::string file = dir.write(name, "");
    if (SDL_SaveBMP(bmp.getSurface(), file.c_str()) != 0)
        throw std::runtime_error("cannot save " + file);
    return file;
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
    return save(image, dir, name);
}

// A TMX document whose map element has `attributes` and holds `children`.
inline std::string tmxDocument(const std::string& attributes, const std::string& children) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map " + attributes + ">\n" + children + "</map>\n";
}

constexpr const char* ORTHOGONAL_8 =
    "version=\"1.0\" orientation=\"orthogonal\" width=\"4\" height=\"3\" tilewidth=\"8\" tileheight=\"8\"";

} // namespace test::tmx

#endif
