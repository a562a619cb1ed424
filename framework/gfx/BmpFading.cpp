/*
 * Draws a bitmap it does not own with a fade, using the alpha byte, the type and update()
 * inherited from Fading. The non-const draws call update() and so advance the fade, while the
 * Const draws only read its state. Each draw swaps the bitmap's surface alpha for the fade's,
 * blits, and sets the old value back.
 */
#include "framework/gfx/BmpFading.h"

#include "framework/gfx/Bmp.h"

namespace {

geo::Rect<int, int> wholeOf(const gfx::Bmp& bmp) {
    return geo::Rect<int, int>(0, 0, static_cast<int>(bmp.getWidth()), static_cast<int>(bmp.getHeight()));
}

geo::Point<int> cornerOf(const geo::Point<int>& center, const geo::Rect<int, int>& rect) {
    // Halves truncate: a 20-wide rect centred on x 50 starts at 40.
    return geo::Point<int>(center.x - rect.width / 2, center.y - rect.height / 2);
}

} // namespace

namespace gfx {

BmpFading::BmpFading() {
    init();
}

BmpFading::BmpFading(Bmp* bmp, u32 ticks, FADE_TYPE type) {
    init();
    load(bmp, ticks, type);
}

BmpFading::BmpFading(const BmpFading& bmpfading) : Fading() {
    init();
    load(bmpfading);
}

BmpFading& BmpFading::operator=(const BmpFading& bmpfading) {
    load(bmpfading);
    return *this;
}

void BmpFading::init() {
    bmp = nullptr;
}

void BmpFading::load(Bmp* bmp, u32 ticks, FADE_TYPE type) {
    Fading::load(ticks, type);
    this->bmp = bmp;
}

void BmpFading::load(const BmpFading& bmpfading) {
    Fading::load(bmpfading);
    bmp = bmpfading.bmp;
}

void BmpFading::clear() {
    Fading::clear();
    init();
}

Bmp* BmpFading::getBmp() {
    return bmp;
}

const Bmp* BmpFading::getBmpConst() const {
    return bmp;
}

void BmpFading::setBmp(Bmp* bmp) {
    this->bmp = bmp;
}

void BmpFading::drawByCorner(const geo::Point<int>& corner, Bmp* target) {
    if (bmp != nullptr)
        drawByCorner(corner, wholeOf(*bmp), target);
}

void BmpFading::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* target) {
    // Advances the fade before checking it, and skips the blit while the alpha is 0.
    update();
    if (getAlpha() != 0)
        drawByCornerConst(corner, rect, target);
}

void BmpFading::drawByCenter(const geo::Point<int>& center, Bmp* target) {
    // Goes through the non-const drawByCorner, so centred draws advance the fade too.
    if (bmp != nullptr)
        drawByCorner(cornerOf(center, wholeOf(*bmp)), target);
}

void BmpFading::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* target) {
    if (bmp != nullptr)
        drawByCorner(cornerOf(center, rect), rect, target);
}

void BmpFading::drawByCornerConst(const geo::Point<int>& corner, Bmp* target) const {
    if (bmp != nullptr)
        drawByCornerConst(corner, wholeOf(*bmp), target);
}

void BmpFading::drawByCornerConst(const geo::Point<int>& corner, const geo::Rect<int, int>& rect,
                                  Bmp* target) const {
    // A fade of type FADE_NOT draws nothing, whatever its alpha.
    if (getType() == FADE_NOT || bmp == nullptr)
        return;
    // The bitmap's own alpha value is saved and set back after the blit, so the bitmap keeps it
    // once the draw is done.
    const u8 alpha = bmp->getAlpha();
    bmp->setAlpha(getAlphaByte());
    bmp->drawByCorner(corner, rect, target);
    bmp->setAlpha(alpha);
}

void BmpFading::drawByCenterConst(const geo::Point<int>& center, Bmp* target) const {
    // Const centred draws reach drawByCornerConst and leave the fade where it stands.
    if (bmp != nullptr)
        drawByCornerConst(cornerOf(center, wholeOf(*bmp)), target);
}

void BmpFading::drawByCenterConst(const geo::Point<int>& center, const geo::Rect<int, int>& rect,
                                  Bmp* target) const {
    if (bmp != nullptr)
        drawByCornerConst(cornerOf(center, rect), rect, target);
}

} // namespace gfx
