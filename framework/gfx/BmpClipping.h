#ifndef FRAMEWORK_GFX_BMPCLIPPING_H
#define FRAMEWORK_GFX_BMPCLIPPING_H

#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

namespace gfx {

class Bmp;

// A source rectangle of a bitmap that it does not own: the bitmap must outlive the clipping.
class BmpClipping : public geo::Rect<int, int> {
public:
    BmpClipping();
    BmpClipping(const Bmp* bmp, const geo::Rect<int, int>& blitrect);
    BmpClipping(const BmpClipping& bmpclipping);

    BmpClipping& operator=(const BmpClipping& bmpclipping);

    void load(const Bmp* bmp, const geo::Rect<int, int>& blitrect);
    void load(const BmpClipping& bmpclipping);
    void clear();

    const Bmp* getBmp() const;
    void setBmp(const Bmp* bmp);

    void drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, Bmp* bmp) const;
    // `rect` is relative to the clipping and is not limited to it: a larger one reaches into the rest of the
    // bitmap.
    void drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) const;

private:
    void init();

    const Bmp* bmp;
};

} // namespace gfx

#endif
