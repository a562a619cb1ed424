#ifndef FRAMEWORK_GFX_BMP_H
#define FRAMEWORK_GFX_BMP_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/util/std.h"

struct SDL_Surface;

namespace font {
class TtfFont;
}

namespace gfx {

// A drawing position summed in 64 bits, clamped to int. Points and offsets read from files may lie near
// the limits of int; their sum is clamped once, here, and the blit then cuts it to 16 bits as always.
geo::Point<int> clampedPoint(s64 x, s64 y);

class Color;

// The longest side an image file may have: a row stays within SDL's 16-bit row length.
constexpr u32 IMAGE_SIDE_MAX = 8192;
// The pixels one image file may have: decoded in its most costly layout and converted to the screen's
// format, one small file of this size stays within the 300 MB and 3 s that the game affords a file.
constexpr u64 IMAGE_PIXELS_MAX = u64(4096) * 4096;
// The pixels that all the images of one map or one animation may hold together: one image of the largest
// size, so that a file naming many images, or one image many times, cannot cost more.
constexpr u64 LOAD_PIXELS_MAX = IMAGE_PIXELS_MAX;

// The pixels that all the bitmaps of the program may hold at once: four images of the largest size, so
// that a few such images still fit beside the game's own and no folder of small files can cost more.
constexpr u64 HELD_PIXELS_MAX = 4 * IMAGE_PIXELS_MAX;

// The pixels that the program's bitmaps hold now: those loaded from files, created or copied.
u64 heldPixels();

// The bytes and the identity of the image file `path`, through util::file_to_bytes: what is not a regular
// file, or is above util::IMAGE_BYTES_MAX, is refused before anything can block on it.
util::FileBytes readImageFile(const Path& path);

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

    // Converted once to the screen's format, keeping per-pixel alpha where the image has it. Only PNG and
    // BMP are read, told apart by their content and decoded as that format. Refused before they are
    // decoded: other content, an image cut short, one with a side above IMAGE_SIDE_MAX or more pixels than
    // IMAGE_PIXELS_MAX, one whose pixels would take the program's bitmaps past HELD_PIXELS_MAX, and one
    // of a layout its decoder misreads (imageLayoutRefusal).
    void load(const Path& path);
    // As above, taking the image's pixels from what the caller's load may still hold.
    void load(const Path& path, u64& pixelsleft);
    // As above, from the file's bytes as readImageFile(path) gave them.
    void load(const Path& path, const util::FileBytes& file, u64& pixelsleft);
    // A blank bitmap of the screen's depth; refused, with a message, at a size SDL cannot make.
    void load(u32 width, u32 height);
    // An exact copy of the pixels and the transparency settings; the surface alpha is not copied. Refused,
    // naming the source's path, when the copy would take the program's bitmaps past HELD_PIXELS_MAX.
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
    // Takes ownership of `made`, counting its pixels as held.
    void hold(SDL_Surface* made);

    Path path;
    u32 colorkey;
    u32 transparentcolor;
    SDL_Surface* surface;
    bool transparencyactive;
    bool rleaccelerationactive;
};

} // namespace gfx

#endif
