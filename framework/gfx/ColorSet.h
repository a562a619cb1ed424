#ifndef FRAMEWORK_GFX_COLORSET_H
#define FRAMEWORK_GFX_COLORSET_H

#include "framework/etc/int.h"

#include <vector>

struct SDL_PixelFormat;

namespace gfx {

class Bmp;
class Color;

// The colours a bitmap's pixels hold, as its pixel format represents them: one bit for every value of the
// format's colour channels (65,536 at 16 bits per pixel), filled by one pass over the pixels in place.
// It reads the bitmap's format, so the bitmap must outlive it and keep its surface.
class ColorSet {
public:
    explicit ColorSet(const Bmp& bmp);

    // Whether a pixel has the colour as far as the format can represent it, as `getPixel` would answer
    // it; the colour's alpha and the pixels' are ignored.
    bool contains(const Color& color) const;
    // What `ColorSet(bmp).contains(color)` answers, by one compare pass over the pixels: far cheaper for
    // one colour or a few.
    static bool holdsColor(const Bmp& bmp, const Color& color);

private:
    u32 indexOf(u32 pixel) const { return (pixel & mask) >> shift; }
    void add(u32 pixel);
    bool has(u32 index) const;
    void mergePaletteTwins();

    const SDL_PixelFormat* format;
    // A pixel value's colour bits, moved down: the index of its bit.
    u32 mask;
    u32 shift;
    std::vector<u64> bits;
};

} // namespace gfx

#endif
