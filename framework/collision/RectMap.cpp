/*
 * Implements a collision shape kept as a list of int rectangles, plus their exact 64-bit bounds
 * and an int copy of those bounds. addRect and removeRect keep the bounds in step with the list
 * through setBounds, which writes both forms together. Collision tests follow one path. A public
 * overload picks the parts and the placement, collides turns points into corners, and
 * collidesWithin checks each part against its map's extent. collidesByCorner then clips rectangles
 * to the overlap of the two parts and tests them against the other map's rectangles or the raster
 * map's cells. Pixel-map pairings are handed to PixelMap.
 */
#include "framework/collision/RectMap.h"

#include "framework/collision/PixelMap.h"
#include "framework/collision/RasterMap.h"
#include "framework/exception/Exception.h"

#include <algorithm>
#include <climits>
#include <type_traits>

namespace {

const char* const RECTMAP1_NOT_COVERED = "rectmap1 doesn't fully cover rect";
const char* const RECTMAP2_NOT_COVERED = "rectmap2 doesn't fully cover rect";
const char* const RECTMAP_NOT_COVERED = "rectmap doesn't fully cover rect1";
const char* const RASTERMAP_NOT_COVERED = "rastermap doesnt fully cover rect2";

// A negative size turned around the corner in 64 bits, then held to what int can hold: the corner's side
// stays and the far side gives way.
void normalise(int& position, int& size) {
    // Position 10 with size -4 becomes position 6 with size 4. At the edge of the int range,
    // position INT_MIN + 2 with size -10 stops at INT_MIN and gets size 2. Size INT_MIN is first
    // held to INT_MAX, because its negation does not fit in int.
    if (size >= 0)
        return;
    const s64 magnitude = std::min<s64>(-static_cast<s64>(size), INT_MAX);
    const s64 start = std::max<s64>(position - magnitude, INT_MIN);
    // position - start lies between 0 and the held magnitude, and start is at least INT_MIN, so
    // both casts stay within int.
    size = static_cast<int>(position - start);
    position = static_cast<int>(start);
}

// The smallest rectangle holding both, with the far edges summed in 64 bits: (0, 0, 10, 10) and
// (5, -5, 10, 10) give (0, -5, 15, 15).
collision::plane::Rect bounding(const collision::plane::Rect& a, const collision::plane::Rect& b) {
    const s64 left = std::min(a.x, b.x);
    const s64 top = std::min(a.y, b.y);
    const s64 right = std::max(a.x + a.width, b.x + b.width);
    const s64 bottom = std::max(a.y + a.height, b.y + b.height);
    return collision::plane::Rect(left, top, right - left, bottom - top);
}

} // namespace

namespace collision {

RectMap::RectMap() {
    init();
}

RectMap::RectMap(const RectMap& rectmap) {
    init();
    load(rectmap);
}

RectMap::~RectMap() {
    clear();
}

RectMap& RectMap::operator=(const RectMap& rectmap) {
    load(rectmap);
    return *this;
}

void RectMap::init() {
    // The empty bounds go through setBounds, so bounds and boundsrect are reset together.
    setBounds(plane::Rect());
}

void RectMap::load(const RectMap& rectmap) {
    if (&rectmap == this)
        return;
    // The list is copied into a temporary and then swapped in, so if the copy throws, this map
    // keeps its old list and bounds.
    std::vector<geo::Rect<int, int>> copy(rectmap.rectlist);
    rectlist.swap(copy);
    // The exact bounds are copied, not boundsrect, so no capped size is carried over.
    setBounds(rectmap.bounds);
}

void RectMap::clear() {
    // Swapping with an empty vector also frees the storage, whereas vector::clear would keep its
    // capacity.
    std::vector<geo::Rect<int, int>>().swap(rectlist);
    init();
}

u32 RectMap::getRectCount() const {
    return static_cast<u32>(rectlist.size());
}

const geo::Rect<int, int>& RectMap::getRect(u32 index) const {
    checkIndex(index);
    return rectlist[index];
}

void RectMap::removeRect(u32 index) {
    checkIndex(index);
    rectlist.erase(rectlist.begin() + index);
    // Bounds cannot shrink one piece at a time, so they are rebuilt from the rectangles that
    // remain. The union starts from the first of them, so bounding never takes in a default
    // rectangle; an empty list leaves the default rectangle, as init does.
    plane::Rect widened;
    if (!rectlist.empty())
        widened = plane::widen(rectlist.front());
    for (const geo::Rect<int, int>& rect : rectlist)
        widened = bounding(widened, plane::widen(rect));
    setBounds(widened);
}

void RectMap::addRect(const geo::Rect<int, int>& rect) {
    geo::Rect<int, int> normalised(rect);
    // Each axis is normalised on its own, so every stored rectangle has a width and height of at
    // least 0.
    normalise(normalised.x, normalised.width);
    normalise(normalised.y, normalised.height);
    rectlist.push_back(normalised);
    // The first rectangle sets the bounds outright, since the bounds of an empty list are no part
    // of the shape; each later rectangle widens them. Adding (10, 0, -4, 2) stores (6, 0, 4, 2).
    setBounds(rectlist.size() == 1 ? plane::widen(normalised) : bounding(bounds, plane::widen(normalised)));
}

const geo::Rect<int, int>& RectMap::getBoundsrect() const {
    return boundsrect;
}

void RectMap::checkIndex(u32 index) const {
    // On an empty list every index throws.
    if (index >= rectlist.size())
        throw exception::Exception() << "Out of bounds! There is no rect '" << index << "', listsize is "
                                     << rectlist.size() << "!";
}

void RectMap::setBounds(const plane::Rect& rect) {
    // bounds and boundsrect are written only here, which keeps them in step. A width of 3000000000
    // is kept exactly in bounds but reads as INT_MAX in boundsrect.
    bounds = rect;
    // The corner is always that of a stored rectangle; only the size can outgrow int.
    boundsrect.load(static_cast<int>(rect.x), static_cast<int>(rect.y),
                    static_cast<int>(std::min<s64>(rect.width, INT_MAX)),
                    static_cast<int>(std::min<s64>(rect.height, INT_MAX)));
}

plane::Rect RectMap::getExtent() const {
    return bounds;
}

plane::Point RectMap::getCorner(plane::PLACEMENT placement, const geo::Point<int>& point,
                                const plane::Rect& part, bool) const {
    // The placement flag is ignored. By centre, point (100, 50) with bounds at (-10, -5) and part
    // at (2, 3) gives corner (92, 48).
    const plane::Point corner = plane::widen(point);
    if (placement == plane::BY_CORNER)
        return corner;
    return plane::Point(corner.x + bounds.x + part.x, corner.y + bounds.y + part.y);
}

template <typename Other>
bool RectMap::collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                       const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const {
    // This map's corner ignores its flag. The other map's corner gets true, so a raster-map
    // partner is placed by its whole extent whatever part is tested.
    return collidesWithin(getCorner(placement, point1, part1, std::is_same<Other, RectMap>::value), part1,
                          other, other.getCorner(placement, point2, part2, true), part2);
}

// ---- against a rectangle map

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const RectMap& rectmap2,
                                  const geo::Point<int>& corner2) const {
    // The whole forms pass each map's exact bounds as its part.
    return collides(plane::BY_CORNER, corner1, getExtent(), rectmap2, corner2, rectmap2.getExtent());
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const RectMap& rectmap2,
                                  const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), rectmap2, center2, rectmap2.getExtent());
}

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                  const RectMap& rectmap2, const geo::Point<int>& corner2,
                                  const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), rectmap2, corner2, plane::widen(rect2));
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                  const RectMap& rectmap2, const geo::Point<int>& center2,
                                  const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), rectmap2, center2, plane::widen(rect2));
}

bool RectMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap2,
                             const plane::Point& corner2, const plane::Rect& rect2) const {
    // Parts are checked against the exact 64-bit bounds, never against the int copy, so bounds
    // wider than INT_MAX still cover their parts.
    plane::check_cover(bounds, rect1, RECTMAP1_NOT_COVERED);
    plane::check_cover(rectmap2.bounds, rect2, RECTMAP2_NOT_COVERED);
    return collidesByCorner(corner1, rect1, rectmap2, corner2, rect2);
}

bool RectMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap2,
                               const plane::Point& corner2, const plane::Rect& rect2) const {
    plane::Rect cut;
    // The cut is the overlap of the two placed parts in plane coordinates; if the parts do not
    // meet, nothing inside them can.
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    plane::Rect piece;
    plane::Rect overlap;
    for (const geo::Rect<int, int>& rect : rectlist) {
        // Each of this map's rectangles is placed in the plane and clipped to the cut; a rectangle
        // outside the cut skips the inner loop. The work can grow with the product of the two list
        // sizes.
        if (!plane::cut(plane::onto_plane(plane::widen(rect), corner1, rect1), cut, piece))
            continue;
        // The piece lies inside the cut already, so meeting it is meeting the other's piece.
        for (const geo::Rect<int, int>& other : rectmap2.rectlist)
            if (plane::cut(plane::onto_plane(plane::widen(other), corner2, rect2), piece, overlap))
                return true;
    }
    return false;
}

// ---- against a raster map

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const RasterMap& rastermap,
                                  const geo::Point<int>& corner2) const {
    // The raster map's whole pixel extent serves as its part, just as a second rectangle map's
    // bounds would.
    return collides(plane::BY_CORNER, corner1, getExtent(), rastermap, corner2, rastermap.getExtent());
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const RasterMap& rastermap,
                                  const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), rastermap, center2, rastermap.getExtent());
}

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                  const RasterMap& rastermap, const geo::Point<int>& corner2,
                                  const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), rastermap, corner2, plane::widen(rect2));
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                  const RasterMap& rastermap, const geo::Point<int>& center2,
                                  const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), rastermap, center2, plane::widen(rect2));
}

bool RectMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1,
                             const RasterMap& rastermap, const plane::Point& corner2,
                             const plane::Rect& rect2) const {
    plane::check_cover(bounds, rect1, RECTMAP_NOT_COVERED);
    // The raster map's part is checked against its pixel extent, which is capped on each axis, not
    // against a cell count.
    plane::check_cover(rastermap.getExtent(), rect2, RASTERMAP_NOT_COVERED);
    return collidesByCorner(corner1, rect1, rastermap, corner2, rect2);
}

bool RectMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1,
                               const RasterMap& rastermap, const plane::Point& corner2,
                               const plane::Rect& rect2) const {
    plane::Rect cut;
    // With no overlap between the parts, no rectangle can reach a cell.
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    plane::Rect piece;
    for (const geo::Rect<int, int>& rect : rectlist)
        if (plane::cut(plane::onto_plane(plane::widen(rect), corner1, rect1), cut, piece) &&
            rastermap.isAnyCellIn(plane::into_map(piece, corner2, rect2)))
            return true;
    return false;
}

// ---- against a pixel map, computed there

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const PixelMap& pixelmap,
                                  const geo::Point<int>& corner2) const {
    // The pixel map computes rectangle pairings itself; the points are swapped along with the
    // maps, so each point stays with its own map.
    return pixelmap.isCollisionByCorner(corner2, *this, corner1);
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const PixelMap& pixelmap,
                                  const geo::Point<int>& center2) const {
    return pixelmap.isCollisionByCenter(center2, *this, center1);
}

bool RectMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                  const PixelMap& pixelmap, const geo::Point<int>& corner2,
                                  const geo::Rect<int, int>& rect2) const {
    return pixelmap.isCollisionByCorner(corner2, rect2, *this, corner1, rect1);
}

bool RectMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                  const PixelMap& pixelmap, const geo::Point<int>& center2,
                                  const geo::Rect<int, int>& rect2) const {
    return pixelmap.isCollisionByCenter(center2, rect2, *this, center1, rect1);
}

} // namespace collision
