/*
 * Fills a rectangle with one colour, using the alpha of the inherited fading. The non-const draws
 * first advance the fading with update(), then pass the rectangle to the const corner draw, which
 * does the fill. The centre variants only move the rectangle's position from its middle to its
 * corner. The whole-surface variants build the rectangle from the bitmap or the screen. A bitmap
 * target is filled by Bmp::drawBox, the screen by SDL_gfx's boxColor.
 */
#include "framework/gfx/ColorFading.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/__assert.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

namespace {

// With a null bitmap the size comes from the video surface, so a mode must be set; both callers
// assert that first.
geo::Rect<int, int> wholeOf(const gfx::Bmp* bmp) {
    if (bmp != nullptr)
        return geo::Rect<int, int>(0, 0, static_cast<int>(bmp->getWidth()),
                                   static_cast<int>(bmp->getHeight()));
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return geo::Rect<int, int>(0, 0, screen->w, screen->h);
}

geo::Rect<int, int> centred(const geo::Rect<int, int>& rect) {
    // The halves round toward zero: a 5 x 4 rectangle given at (10, 10) starts at (8, 8).
    return geo::Rect<int, int>(rect.x - rect.width / 2, rect.y - rect.height / 2, rect.width, rect.height);
}

// A corner of an SDL_gfx box, computed wide so that it cannot overflow before the cut.
Sint16 toCorner(int start, int size) {
    // The box's far corner is inclusive, so a start of 10 with a size of 4 ends at 13.
    return static_cast<Sint16>(static_cast<s64>(start) + size - 1);
}

} // namespace

namespace gfx {

ColorFading::ColorFading() {}

ColorFading::ColorFading(const Color& color, u32 ticks, FADE_TYPE type) {
    load(color, ticks, type);
}

ColorFading::ColorFading(const ColorFading& colorfading) : Fading() {
    load(colorfading);
}

ColorFading& ColorFading::operator=(const ColorFading& colorfading) {
    load(colorfading);
    return *this;
}

void ColorFading::load(const Color& color, u32 ticks, FADE_TYPE type) {
    Fading::load(ticks, type);
    this->color = color;
}

void ColorFading::load(const ColorFading& colorfading) {
    Fading::load(colorfading);
    color = colorfading.color;
}

const Color& ColorFading::getColor() const {
    return color;
}

void ColorFading::setColor(const Color& color) {
    this->color = color;
}

void ColorFading::draw(Bmp* bmp) {
    __assert_open(__FILE__, __LINE__);
    drawByCorner(wholeOf(bmp), bmp);
}

void ColorFading::drawByCorner(const geo::Rect<int, int>& rect, Bmp* bmp) {
    __assert_open(__FILE__, __LINE__);
    update();
    drawByCornerConst(rect, bmp);
}

void ColorFading::drawByCenter(const geo::Rect<int, int>& rect, Bmp* bmp) {
    drawByCorner(centred(rect), bmp);
}

void ColorFading::drawConst(Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    drawByCornerConst(wholeOf(bmp), bmp);
}

void ColorFading::drawByCornerConst(const geo::Rect<int, int>& rect, Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    // With no fading, or an alpha of exactly 0, nothing is filled at all.
    if (getType() == FADE_NOT || getAlpha() == 0)
        return;
    Color box = color;
    // The alpha is set on a copy, so the stored colour keeps its own alpha.
    box.setAlpha(getAlphaByte());
    if (bmp != nullptr)
        bmp->drawBox(rect, box);
    // SDL_gfx would fill a mirrored or 2 x 2 box for an empty or negative size.
    else if (rect.width > 0 && rect.height > 0)
        boxColor(SDL_GetVideoSurface(), static_cast<Sint16>(rect.x), static_cast<Sint16>(rect.y),
                 toCorner(rect.x, rect.width), toCorner(rect.y, rect.height), box.getRGBA());
}

void ColorFading::drawByCenterConst(const geo::Rect<int, int>& rect, Bmp* bmp) const {
    drawByCornerConst(centred(rect), bmp);
}

} // namespace gfx
