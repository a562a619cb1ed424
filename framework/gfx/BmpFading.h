#ifndef FRAMEWORK_GFX_BMPFADING_H
#define FRAMEWORK_GFX_BMPFADING_H

#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Fading.h"

namespace gfx {

class Bmp;

// Draws a bitmap it does not own with the fading's alpha as the bitmap's surface alpha, which is restored
// after each draw. The `bmp` of a draw is the target (null: the screen).
class BmpFading : public Fading {
public:
    BmpFading();
    BmpFading(Bmp* bmp, u32 ticks, FADE_TYPE type);
    BmpFading(const BmpFading& bmpfading);

    BmpFading& operator=(const BmpFading& bmpfading);

    void load(Bmp* bmp, u32 ticks, FADE_TYPE type);
    void load(const BmpFading& bmpfading);
    void clear();

    Bmp* getBmp();
    const Bmp* getBmpConst() const;
    void setBmp(Bmp* bmp);

    void drawByCorner(const geo::Point<int>& corner, Bmp* bmp);
    void drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawByCenter(const geo::Point<int>& center, Bmp* bmp);
    void drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp);
    void drawByCornerConst(const geo::Point<int>& corner, Bmp* bmp) const;
    void drawByCornerConst(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) const;
    void drawByCenterConst(const geo::Point<int>& center, Bmp* bmp) const;
    void drawByCenterConst(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) const;

private:
    void init();

    Bmp* bmp;
};

} // namespace gfx

#endif
