/*
 * Holds a colour as four bytes and converts between them and one packed 32-bit value, with red in
 * the top byte and alpha in the low byte. Every constructor zeroes the bytes through init before
 * loading. Copying and assignment both go through load(const Color&), so every way in ends in the
 * same four fields.
 */
#include "framework/gfx/Color.h"

namespace gfx {

Color::Color() {
    init();
}

Color::Color(u32 rgba) {
    init();
    load(rgba);
}

Color::Color(u8 r, u8 g, u8 b, u8 a) {
    init();
    load(r, g, b, a);
}

Color::Color(COLOR color) {
    init();
    load(color);
}

Color::Color(const Color& color) {
    init();
    load(color);
}

Color& Color::operator=(const Color& color) {
    load(color);
    return *this;
}

bool Color::operator==(const Color& color) const {
    return r == color.r && g == color.g && b == color.b && a == color.a;
}

bool Color::operator!=(const Color& color) const {
    return !(*this == color);
}

void Color::init() {
    r = 0;
    g = 0;
    b = 0;
    a = 0;
}

void Color::load(u32 rgba) {
    // Each shift moves the wanted byte to the bottom, and the cast keeps only that byte:
    // 0x11223344 gives r 0x11, g 0x22, b 0x33 and a 0x44.
    r = static_cast<u8>(rgba >> 24);
    g = static_cast<u8>(rgba >> 16);
    b = static_cast<u8>(rgba >> 8);
    a = static_cast<u8>(rgba);
}

void Color::load(u8 red, u8 green, u8 blue, u8 alpha) {
    r = red;
    g = green;
    b = blue;
    a = alpha;
}

void Color::load(COLOR color) {
    switch (color) {
    case RED:
        load(255, 0, 0, 255);
        break;
    case GREEN:
        load(0, 255, 0, 255);
        break;
    case BLUE:
        load(0, 0, 255, 255);
        break;
    case YELLOW:
        load(255, 255, 0, 255);
        break;
    case BLACK:
        load(0, 0, 0, 255);
        break;
    case WHITE:
        load(255, 255, 255, 255);
        break;
    }
}

void Color::load(const Color& color) {
    load(color.r, color.g, color.b, color.a);
}

void Color::clear() {
    init();
}

u32 Color::getRGBA() const {
    // Each byte is widened before it is shifted, so a red above 127 moved up by 24 fits in u32
    // rather than overflowing a promoted int.
    return static_cast<u32>(r) << 24 | static_cast<u32>(g) << 16 | static_cast<u32>(b) << 8 | a;
}

u8 Color::getRed() const {
    return r;
}
u8 Color::getGreen() const {
    return g;
}
u8 Color::getBlue() const {
    return b;
}
u8 Color::getAlpha() const {
    return a;
}

void Color::setRGBA(u32 rgba) {
    load(rgba);
}
void Color::setRed(u8 red) {
    r = red;
}
void Color::setGreen(u8 green) {
    g = green;
}
void Color::setBlue(u8 blue) {
    b = blue;
}
void Color::setAlpha(u8 alpha) {
    a = alpha;
}

} // namespace gfx
