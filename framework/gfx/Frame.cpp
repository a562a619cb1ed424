/*
 * A clipped bitmap region with a display duration and a drawing offset. Every public draw resolves
 * to the wide drawByCorner, which adds the offset to the point and clamps it once. Without a
 * rectangle it draws the whole clipping. With one, it cuts the image, placed at the offset, by the
 * rectangle and draws only the part that remains. load and load(const Frame&) clear first, so init
 * restores duration 1 and offset (0, 0) before the new values go in.
 */
#include "framework/gfx/Frame.h"

#include "framework/exception/Exception.h"
#include "framework/geo/geo.h"
#include "framework/gfx/Bmp.h"

#include <memory>

namespace gfx {

Frame::Frame() {
    init();
}

Frame::Frame(const Bmp* bmp, const geo::Rect<int, int>& blitrect, u32 ms, const geo::Vector<int>& offset) {
    init();
    load(bmp, blitrect, ms, offset);
}

Frame::Frame(const Frame& frame) : BmpClipping() {
    init();
    load(frame);
}

Frame& Frame::operator=(const Frame& frame) {
    load(frame);
    return *this;
}

void Frame::init() {
    offset = geo::Vector<int>(0, 0);
    ms = 1;
}

void Frame::load(const Bmp* bmp, const geo::Rect<int, int>& blitrect, u32 ms,
                 const geo::Vector<int>& offset) {
    // The arguments may be this frame's own rectangle and offset, which clear() resets.
    const geo::Rect<int, int> rect = blitrect;
    const geo::Vector<int> shift = offset;
    clear();
    BmpClipping::load(bmp, rect);
    setMilliseconds(ms);
    this->offset = shift;
}

void Frame::load(const Frame& frame) {
    if (&frame == this)
        return;
    clear();
    BmpClipping::load(frame);
    setMilliseconds(frame.ms);
    offset = frame.offset;
}

void Frame::clear() {
    BmpClipping::clear();
    init();
}

u32 Frame::getMilliseconds() const {
    return ms;
}

void Frame::setMilliseconds(u32 ms) {
    if (ms == 0)
        throw exception::Exception() << "Frame cannot have a duration of 0 ms";
    this->ms = ms;
}

const geo::Vector<int>& Frame::getOffset() const {
    return offset;
}

void Frame::setOffset(const geo::Vector<int>& offset) {
    this->offset = offset;
}

void Frame::drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const {
    drawByCorner(corner.x, corner.y, nullptr, bmp);
}

void Frame::drawByCenter(const geo::Point<int>& center, Bmp* bmp) const {
    // The centre is moved back by half the frame's size in 64 bits, so a centre near the int
    // limits cannot overflow before the clamp.
    drawByCorner(s64(center.x) - width / 2, s64(center.y) - height / 2, nullptr, bmp);
}

void Frame::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) const {
    drawByCorner(corner.x, corner.y, &rect, bmp);
}

void Frame::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) const {
    // With a rectangle, the halves come from the rectangle rather than the frame, so the part
    // drawn is centred on the point.
    drawByCorner(s64(center.x) - rect.width / 2, s64(center.y) - rect.height / 2, &rect, bmp);
}

// The image at its offset is cut by `rect` in 64 bits too, since the offset plus the size may pass int.
void Frame::drawByCorner(s64 x, s64 y, const geo::Rect<int, int>* rect, Bmp* bmp) const {
    const geo::Point<int> corner = clampedPoint(x + offset.x, y + offset.y);
    if (rect == nullptr) {
        BmpClipping::drawByCorner(corner, bmp);
        return;
    }
    // Example: offset (5, 0), a 20 x 10 image and rect (0, 0, 15, 10) leave (5, 0, 10, 10)
    // visible, so image part (0, 0, 10, 10) is drawn at corner + (5, 0).
    const geo::Rect<s64, s64> image(offset.x, offset.y, width, height);
    const geo::Rect<s64, s64> limit(rect->x, rect->y, rect->width, rect->height);
    const std::unique_ptr<geo::Rect<s64, s64>> visible(image.getCutRectByCorner(limit));
    // A null cut draws nothing.
    if (visible == nullptr)
        return;
    // Subtracting the offset turns the visible area back into coordinates inside the frame's own
    // image.
    const geo::Rect<int, int> part(static_cast<int>(visible->x - offset.x),
                                   static_cast<int>(visible->y - offset.y), static_cast<int>(visible->width),
                                   static_cast<int>(visible->height));
    BmpClipping::drawByCorner(corner, part, bmp);
}

} // namespace gfx
