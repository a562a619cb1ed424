#ifndef FRAMEWORK_GFX_FRAME_H
#define FRAMEWORK_GFX_FRAME_H

#include "framework/etc/int.h"
#include "framework/geo/Vector.h"
#include "framework/gfx/BmpClipping.h"

namespace gfx {

// A clipping shown for at least one millisecond, drawn moved by its offset: one step of an animation.
class Frame : public BmpClipping {
public:
    Frame();
    Frame(const Bmp* bmp, const geo::Rect<int, int>& blitrect, u32 ms, const geo::Vector<int>& offset);
    Frame(const Frame& frame);

    Frame& operator=(const Frame& frame);

    // A duration of 0 throws after the bitmap and the rectangle are taken, leaving duration 1 and offset (0,
    // 0).
    void load(const Bmp* bmp, const geo::Rect<int, int>& blitrect, u32 ms, const geo::Vector<int>& offset);
    void load(const Frame& frame);
    void clear();

    u32 getMilliseconds() const;
    // Refuses 0 and keeps the duration it had.
    void setMilliseconds(u32 ms);
    const geo::Vector<int>& getOffset() const;
    void setOffset(const geo::Vector<int>& offset);

    void drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, Bmp* bmp) const;
    // Only the part of the image inside `rect`, given relative to `corner`, in which the image covers
    // (offset, width x height); what is left is drawn at corner + offset, whichever side was cut.
    void drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) const;
    void drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) const;
    // The corner draw of all the above, `rect` null for the whole frame, with the point given wide: an
    // animation moves it by an offset of its own first. With this frame's offset it is summed in 64 bits
    // and clamped once, as offsets from a file may lie near the limits of int.
    void drawByCorner(s64 x, s64 y, const geo::Rect<int, int>* rect, Bmp* bmp) const;

private:
    void init();

    geo::Vector<int> offset;
    u32 ms;
};

} // namespace gfx

#endif
