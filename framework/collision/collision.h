#ifndef FRAMEWORK_COLLISION_COLLISION_H
#define FRAMEWORK_COLLISION_COLLISION_H

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

namespace collision {

// The plane in which two maps are placed and tested. Its coordinates are 64-bit, so that a raster map's
// extent and every right or bottom edge stay exact where int would wrap.
namespace plane {

// How a collision test places each map: its part's corner, or its centre turned into a corner first.
enum PLACEMENT { BY_CORNER, BY_CENTER };

typedef geo::Point<s64> Point;
typedef geo::Rect<s64, s64> Rect;

Point widen(const geo::Point<int>& point);
Rect widen(const geo::Rect<int, int>& rect);

// Throws `message` alone unless `extent` covers `part`, edges allowed to coincide.
void check_cover(const Rect& extent, const Rect& part, const char* message);

// The overlap of `a` and `b` into `cut`; false when they only touch or one has no area. Unlike geo's cut
// it allocates nothing, as the scans cut every rectangle of a map.
bool cut(const Rect& a, const Rect& b, Rect& cut);
// The overlap of the frames of two parts placed by corner, each frame the part's size at its corner.
bool cut_frames(const Point& corner1, const Rect& part1, const Point& corner2, const Rect& part2, Rect& cut);

// Between a map's own coordinates and the plane, for the part `part` of the map placed at `corner`.
Rect onto_plane(const Rect& rect, const Point& corner, const Rect& part);
Rect into_map(const Rect& rect, const Point& corner, const Rect& part);

// Where a part lies placed at `point` by `placement`: there, or by centre half the size of `halved` before
// it, each half truncated toward zero.
Point place(PLACEMENT placement, const geo::Point<int>& point, const Rect& halved);

} // namespace plane

} // namespace collision

#endif
