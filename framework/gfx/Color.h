#ifndef FRAMEWORK_GFX_COLOR_H
#define FRAMEWORK_GFX_COLOR_H

#include "framework/etc/int.h"

namespace gfx {

enum COLOR { RED = 0, GREEN = 1, BLUE = 2, YELLOW = 3, BLACK = 4, WHITE = 5 };

constexpr u32 ALPHA_OPAQUE = 255;
constexpr u32 ALPHA_SEMI = 128;
constexpr u32 ALPHA_TRANSPARENT = 0;

// Red, green, blue and alpha bytes; packed as 0xRRGGBBAA, the form SDL_gfx takes.
class Color {
public:
    Color();
    Color(u32 rgba);
    Color(u8 r, u8 g, u8 b, u8 a);
    Color(COLOR color);
    Color(const Color& color);

    Color& operator=(const Color& color);
    bool operator==(const Color& color) const;
    bool operator!=(const Color& color) const;

    void load(u32 rgba);
    void load(u8 r, u8 g, u8 b, u8 a);
    // A value outside the named colours changes nothing.
    void load(COLOR color);
    void load(const Color& color);
    void clear();

    u32 getRGBA() const;
    u8 getRed() const;
    u8 getGreen() const;
    u8 getBlue() const;
    u8 getAlpha() const;

    void setRGBA(u32 rgba);
    void setRed(u8 red);
    void setGreen(u8 green);
    void setBlue(u8 blue);
    void setAlpha(u8 alpha);

private:
    void init();

    u8 r;
    u8 g;
    u8 b;
    u8 a;
};

} // namespace gfx

#endif
