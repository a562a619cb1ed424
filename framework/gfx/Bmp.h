#ifndef FRAMEWORK_GFX_BMP_H
#define FRAMEWORK_GFX_BMP_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

struct SDL_Surface;

namespace font {
class TtfFont;
}

namespace gfx {

// A drawing position summed in 64 bits, clamped to int. Points and offsets read from files may lie near
// the limits of int; their sum is clamped once, here, and the blit then cuts it to 16 bits as always.
geo::Point<int> clampedPoint(s64 x, s64 y);

class Color;

// The longest side an image file may have: far above any image of the game, and short enough that a row
// stays within SDL's 16-bit row length and the largest image within a few hundred megabytes.
constexpr u32 IMAGE_SIDE_MAX = 8192;
// The pixels that all the images of one map or one animation may hold together: one image of the largest
// size, so that a file naming many images, or one image many times, cannot cost more.
constexpr u64 LOAD_PIXELS_MAX = u64(IMAGE_SIDE_MAX) * IMAGE_SIDE_MAX;

// Takes `width` x `height` pixels of the image file `path` from the pixels a load may still hold, or
// refuses the image, naming it, when they do not fit.
void spendPixels(const Path& path, u64 width, u64 height, u64& pixelsleft);

// A bitmap owning one SDL surface, with colour-key transparency (by default red 255, green 0, blue 128) and
// a surface alpha. Wherever a target bitmap is taken, null means the screen.
class Bmp {
public:
    Bmp();
    explicit Bmp(const Path& path);
    Bmp(u32 width, u32 height);
    Bmp(const Bmp& bmp);
    ~Bmp();

    Bmp& operator=(const Bmp& bmp);

    // Converted once to the screen's format, keeping per-pixel alpha where the image has it. An image with
    // a side above IMAGE_SIDE_MAX is refused; PNG and BMP files before they are decoded.
    void load(const Path& path);
    // As above, taking the image's pixels from what the caller's load may still hold.
    void load(const Path& path, u64& pixelsleft);
    void load(u32 width, u32 height);
    // An exact copy of the pixels and the transparency settings; the surface alpha is not copied.
    void load(const Bmp& bmp);
    void clear();

    const Path& getPath() const;
    u32 getWidth() const;
    u32 getHeight() const;

    u8 getAlpha() const;
    void setAlpha(u8 alpha);
    // Packed 0xRRGGBBAA with alpha 0xFF.
    u32 getPixel(u32 x, u32 y) const;

    // Packed 0xRRGGBBAA: the transparent colour as far as the surface's format can represent it.
    u32 getTransparentColor() const;
    void setTransparentColor(const Color& color);
    bool isTransparencyActive() const;
    void setTransparencyActive(bool active);
    // While on, pixel reads, fills and primitives are refused.
    bool isRleAccelerationActive() const;
    void setRleAccelerationActive(bool active);

    void fillEntirely(const Color& color);
    // Blended by the colour's alpha; an empty or negative size draws nothing.
    void drawRect(const geo::Rect<int, int>& rect, const Color& color);
    void drawBox(const geo::Rect<int, int>& box, const Color& color);
    void drawPixel(const geo::Point<int>& pixel, const Color& color);

    void drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, Bmp* bmp) const;
    void drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& blitrect, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& blitrect, Bmp* bmp) const;

private:
    // Text is rendered by SDL_ttf straight onto the target's surface.
    friend class font::TtfFont;
    // Its pixels are read in place, a row at a time.
    friend class ColorSet;

    void init();

    Path path;
    u32 colorkey;
    u32 transparentcolor;
    SDL_Surface* surface;
    bool transparencyactive;
    bool rleaccelerationactive;
};

} // namespace gfx

#endif
