/*
 * Helpers that place parts of two maps in a shared 64-bit plane and intersect their frames there.
 * A caller turns an int point into a plane corner with place, by corner or by centre, intersects
 * the two frames with cut_frames, and shifts the overlap between plane and map coordinates with
 * onto_plane and into_map, which are inverse shifts by the corner minus the part's own origin.
 */
#include "framework/collision/collision.h"

#include "framework/exception/Exception.h"

#include <algorithm>

namespace {

collision::plane::Rect moved(const collision::plane::Rect& rect, s64 dx, s64 dy) {
    return collision::plane::Rect(rect.x + dx, rect.y + dy, rect.width, rect.height);
}

} // namespace

namespace collision {
namespace plane {

Point widen(const geo::Point<int>& point) {
    return Point(point.x, point.y);
}

Rect widen(const geo::Rect<int, int>& rect) {
    return Rect(rect.x, rect.y, rect.width, rect.height);
}

void check_cover(const Rect& extent, const Rect& part, const char* message) {
    if (!extent.isCoveringByCorner(part))
        throw exception::Exception() << message;
}

bool cut(const Rect& a, const Rect& b, Rect& cut) {
    const s64 left = std::max(a.x, b.x);
    const s64 top = std::max(a.y, b.y);
    const s64 right = std::min(a.x + a.width, b.x + b.width);
    const s64 bottom = std::min(a.y + a.height, b.y + b.height);
    // Edges that only meet give no overlap: a=(0,0,10,10) and b=(10,0,5,5) give left 10 and right
    // 10, so the result is false and `cut` keeps its old value.
    if (left >= right || top >= bottom)
        return false;
    cut.load(left, top, right - left, bottom - top);
    return true;
}

bool cut_frames(const Point& corner1, const Rect& part1, const Point& corner2, const Rect& part2, Rect& cut) {
    return plane::cut(Rect(corner1.x, corner1.y, part1.width, part1.height),
                      Rect(corner2.x, corner2.y, part2.width, part2.height), cut);
}

Rect onto_plane(const Rect& rect, const Point& corner, const Rect& part) {
    return moved(rect, corner.x - part.x, corner.y - part.y);
}

Rect into_map(const Rect& rect, const Point& corner, const Rect& part) {
    return moved(rect, part.x - corner.x, part.y - corner.y);
}

Point place(PLACEMENT placement, const geo::Point<int>& point, const Rect& halved) {
    if (placement == BY_CORNER)
        return widen(point);
    return Point(point.x - halved.width / 2, point.y - halved.height / 2);
}

} // namespace plane
} // namespace collision
