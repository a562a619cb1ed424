#ifndef TESTS_SUPPORT_MEDIA_H
#define TESTS_SUPPORT_MEDIA_H

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gfx {
class Bmp;
class Color;
} // namespace gfx

namespace test {

class TempDir;

// Runs `check` in a death test's child, a fresh process in which nothing of SDL has been started yet; the
// child's own expectations decide its exit status.
void inFreshProcess(const std::function<void()>& check);

// Opens the framework on the dummy drivers as the game does (800 x 480, 16 bits per pixel, windowed, no
// cursor) unless video is open already; safe to call from every test that needs media.
void openMedia();

// Image fixtures. Pixels are packed 0xRRGGBBAA, row by row; a PNG without alpha drops the alpha bytes.
std::string writePng(const TempDir& dir, const std::string& name, u32 width, u32 height,
                     const std::vector<u32>& pixels, bool alpha);
// A PNG that ends after its header chunk, which states `width` x `height`: a reader learns its size there,
// and a decoder fails on the missing pixels.
std::string writePngHeader(const TempDir& dir, const std::string& name, u32 width, u32 height);
// An image of `width` x `height` pixels of one colour as an 8-bit BMP, run-length encoded: a large image in
// a small file.
std::string writeRunLengthBmp(const TempDir& dir, const std::string& name, u32 width, u32 height,
                              const gfx::Color& color);
// The bitmap's pixels as a 24-bit BMP file, making any subfolders the name holds.
std::string writeBmp(const TempDir& dir, const std::string& name, const gfx::Bmp& bmp);

// Gives every pixel of the bitmap a colour of its own (up to 32 x 32), never the default transparent one,
// so a test can tell which source pixel landed where.
void fillPattern(gfx::Bmp& bmp);

// Small bitmaps as rows of letters: 'R', 'G', 'B', 'Y', 'W' for the opaque named colours, '.' for black,
// 'K' for the default transparent colour (red 255, green 0, blue 128) and, in a picture, '?' for any other.
// `paint` sizes the bitmap to the rows, as the game's screen format has it.
void paint(gfx::Bmp& bmp, const std::vector<std::string>& rows);
std::vector<std::string> picture(const gfx::Bmp& bmp);

// `text` as a POSIX extended regular expression, the kind death tests take, that matches exactly it.
std::string literally(const std::string& text);

// Sizes the bitmap and fills it with black, as a target for draws.
void blank(gfx::Bmp& bmp, u32 width, u32 height);

// A draw onto the target it is given, and the part of its source that must then show with its top-left
// corner at `corner`.
struct DrawCase {
    const char* name;
    std::function<void(gfx::Bmp*)> draw;
    geo::Rect<int, int> shown;
    geo::Point<int> corner;
};

// Runs each case, after `before` where given, onto a fresh black target of `width` x `height` and expects
// it to show `source` as the case says and black everywhere else.
void expectDraws(const gfx::Bmp& source, u32 width, u32 height, const std::vector<DrawCase>& cases,
                 const std::function<void()>& before = nullptr);

// A screen pixel packed as gfx::Bmp::getPixel packs a bitmap's.
u32 screenPixel(int x, int y);

// Whether `target` (null: the screen) shows exactly the part `part` of `source` with its top-left corner at
// `corner`, clipped to the target, and `background` everywhere else.
testing::AssertionResult showsBlit(const gfx::Bmp* target, u32 background, const gfx::Bmp& source,
                                   const geo::Rect<int, int>& part, const geo::Point<int>& corner);

} // namespace test

#endif
