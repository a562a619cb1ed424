#include "framework/gfx/Frame.h"

#include "framework/exception/Exception.h"
#include "framework/geo/geo.h"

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
    BmpClipping::drawByCorner(corner + offset, bmp);
}

void Frame::drawByCenter(const geo::Point<int>& center, Bmp* bmp) const {
    BmpClipping::drawByCenter(center + offset, bmp);
}

void Frame::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& rect, Bmp* bmp) const {
    const geo::Rect<int, int> image(offset.x, offset.y, width, height);
    const std::unique_ptr<geo::Rect<int, int>> visible(image.getCutRectByCorner(rect));
    if (visible == nullptr)
        return;
    BmpClipping::drawByCorner(corner + offset, *visible - offset, bmp);
}

void Frame::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& rect, Bmp* bmp) const {
    drawByCorner(geo::Point<int>(center.x - rect.width / 2, center.y - rect.height / 2), rect, bmp);
}

} // namespace gfx
