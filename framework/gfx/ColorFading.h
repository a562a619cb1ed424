#ifndef FRAMEWORK_GFX_COLORFADING_H
#define FRAMEWORK_GFX_COLORFADING_H

#include "framework/geo/Rect.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Fading.h"

namespace gfx {

class Bmp;

// Covers a rectangle, a bitmap or the screen with one colour at the fading's alpha; the colour's own alpha
// is not used.
class ColorFading : public Fading {
public:
    ColorFading();
    ColorFading(const Color& color, u32 ticks, FADE_TYPE type);
    ColorFading(const ColorFading& colorfading);

    ColorFading& operator=(const ColorFading& colorfading);

    void load(const Color& color, u32 ticks, FADE_TYPE type);
    void load(const ColorFading& colorfading);

    const Color& getColor() const;
    void setColor(const Color& color);

    // The whole of `bmp`, or of the screen when it is null.
    void draw(Bmp* bmp);
    void drawByCorner(const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawByCenter(const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawConst(Bmp* bmp) const;
    void drawByCornerConst(const geo::Rect<int, int>& rect, Bmp* bmp) const;
    void drawByCenterConst(const geo::Rect<int, int>& rect, Bmp* bmp) const;

private:
    Color color;
};

} // namespace gfx

#endif
