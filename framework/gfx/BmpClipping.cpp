/*
 * Pairs a source rectangle, held as the base Rect, with a bitmap it does not own, and draws that
 * part by passing the rectangle to the bitmap's blit. A null bitmap makes every draw a no-op, and
 * copies share the same bitmap pointer.
 */
#include "framework/gfx/BmpClipping.h"

#include "framework/gfx/Bmp.h"

namespace gfx {

BmpClipping::BmpClipping() {
    init();
}

BmpClipping::BmpClipping(const Bmp* bmp, const geo::Rect<int, int>& blitrect) {
    init();
    load(bmp, blitrect);
}

// The base is built explicitly, then init() and load() fill it.
BmpClipping::BmpClipping(const BmpClipping& bmpclipping) : geo::Rect<int, int>() {
    init();
    load(bmpclipping);
}

BmpClipping& BmpClipping::operator=(const BmpClipping& bmpclipping) {
    load(bmpclipping);
    return *this;
}

void BmpClipping::init() {
    geo::Rect<int, int>::clear();
    bmp = nullptr;
}

void BmpClipping::load(const Bmp* bmp, const geo::Rect<int, int>& blitrect) {
    this->bmp = bmp;
    geo::Rect<int, int>::load(blitrect);
}

void BmpClipping::load(const BmpClipping& bmpclipping) {
    if (&bmpclipping == this)
        return;
    // The clipping itself is passed as the rectangle, sliced to its Rect base.
    load(bmpclipping.bmp, bmpclipping);
}

void BmpClipping::clear() {
    init();
}

const Bmp* BmpClipping::getBmp() const {
    return bmp;
}

void BmpClipping::setBmp(const Bmp* bmp) {
    this->bmp = bmp;
}

void BmpClipping::drawByCorner(const geo::Point<int>& corner, Bmp* target) const {
    if (bmp != nullptr)
        bmp->drawByCorner(corner, *this, target);
}

void BmpClipping::drawByCenter(const geo::Point<int>& center, Bmp* target) const {
    if (bmp != nullptr)
        bmp->drawByCenter(center, *this, target);
}

void BmpClipping::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect,
                               Bmp* target) const {
    if (bmp != nullptr) {
        // The rect is offset by the clipping's corner: a clipping at x 64 with a rect x of 8 reads
        // from x 72, summed in 64 bits and clamped.
        const geo::Point<int> source = clampedPoint(s64(x) + rect.x, s64(y) + rect.y);
        bmp->drawByCorner(corner, geo::Rect<int, int>(source.x, source.y, rect.width, rect.height), target);
    }
}

void BmpClipping::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect,
                               Bmp* target) const {
    // Centred on the rect's own size, not the clipping's.
    drawByCorner(clampedPoint(s64(center.x) - rect.width / 2, s64(center.y) - rect.height / 2), rect, target);
}

} // namespace gfx
