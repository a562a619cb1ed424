/*
 * Implements a coarse collision map: a PixelMap holds one bit per cell, and a cell width and
 * height scale that grid into pixels. Every test against another raster map takes the same path. A
 * public overload picks the parts and the placement, and collides turns each point into a corner.
 * collidesWithin then rejects empty grids and checks the parts, and collidesByCorner walks this
 * map's solid cells inside the overlap, asking the other map whether any cell under each one is
 * solid. Tests against pixel or rectangle maps are handed to those classes with the arguments
 * exchanged.
 */
#include "framework/collision/RasterMap.h"

#include "framework/collision/RectMap.h"
#include "framework/exception/Exception.h"

#include <algorithm>
#include <type_traits>

namespace {

const char* const RASTERMAP1_NOT_COVERED = "rastermap1 doesnt fully cover rect";
const char* const RASTERMAP2_NOT_COVERED = "rastermap2 doesnt fully cover rect";

// Past 2^30 cells of over 2^30 pixels an extent is held here, so that every sum in the plane stays within
// 64 bits.
const u64 EXTENT_LIMIT = u64(1) << 62;

// The pixel length of one axis, computed as cells times cell size in 64 bits, where u32 times u32
// cannot overflow, and then capped. For example, 100 cells of 16 pixels give 1600, while zero
// cells or a zero cell size give 0.
s64 pixelsOf(u32 cells, u32 cellsize) {
    return std::min(u64(cells) * cellsize, EXTENT_LIMIT);
}

} // namespace

namespace collision {

RasterMap::RasterMap() {
    init();
}

RasterMap::RasterMap(u32 width, u32 height, u32 cellwidth, u32 cellheight) {
    init();
    load(width, height, cellwidth, cellheight);
}

RasterMap::RasterMap(const RasterMap& rastermap) {
    init();
    load(rastermap);
}

RasterMap::~RasterMap() {
    clear();
}

// Assignment goes through load, so it shares load's self-check: a = a leaves the map as it is.
RasterMap& RasterMap::operator=(const RasterMap& rastermap) {
    load(rastermap);
    return *this;
}

void RasterMap::init() {
    cellwidth = 0;
    cellheight = 0;
}

void RasterMap::load(u32 width, u32 height, u32 cellwidth, u32 cellheight) {
    // clear comes first, emptying the old cells and zeroing both cell sizes; the new sizes are
    // then set on the emptied grid.
    clear();
    setWidth(width);
    setHeight(height);
    setCellWidth(cellwidth);
    setCellHeight(cellheight);
}

void RasterMap::load(const RasterMap& rastermap) {
    // Copying onto itself returns at once, before cells.load would read from the map it is
    // writing.
    if (&rastermap == this)
        return;
    cells.load(rastermap.cells);
    cellwidth = rastermap.cellwidth;
    cellheight = rastermap.cellheight;
}

void RasterMap::clear() {
    // Empties the cell grid, then zeroes the cell sizes through init; the destructor relies on
    // this too.
    cells.clear();
    init();
}

u32 RasterMap::getWidth() const {
    return cells.getWidth();
}

u32 RasterMap::getHeight() const {
    return cells.getHeight();
}

u32 RasterMap::getCellWidth() const {
    return cellwidth;
}

u32 RasterMap::getCellHeight() const {
    return cellheight;
}

void RasterMap::setWidth(u32 width) {
    cells.setWidth(width);
}

void RasterMap::setHeight(u32 height) {
    cells.setHeight(height);
}

void RasterMap::setCellWidth(u32 width) {
    cellwidth = width;
}

void RasterMap::setCellHeight(u32 height) {
    cellheight = height;
}

void RasterMap::setCell(const geo::Point<int>& cell, bool is) {
    checkCell(cell);
    // The bounds check runs first, so a cell outside the grid throws with the cell and the map
    // size instead of reaching the pixel map.
    cells.setPixel(cell, is);
}

bool RasterMap::isCell(const geo::Point<int>& cell) const {
    checkCell(cell);
    return cells.isPixel(cell);
}

void RasterMap::checkCell(const geo::Point<int>& cell) const {
    // The test is against the grid held in cells, so the cell size plays no part in it.
    if (!cells.isInside(cell))
        throw exception::Exception() << "Out of bounds! There is no cell at " << cell.x << "/" << cell.y
                                     << ", mapsize is " << getWidth() << "x" << getHeight() << "!";
}

plane::Rect RasterMap::getExtent() const {
    // The extent always starts at 0/0 in the map's own pixels: a 10x5 grid of 8x16 cells spans
    // 80x80.
    return plane::Rect(0, 0, pixelsOf(getWidth(), cellwidth), pixelsOf(getHeight(), cellheight));
}

plane::Point RasterMap::getCorner(plane::PLACEMENT placement, const geo::Point<int>& point,
                                  const plane::Rect& part, bool besideRectMap) const {
    // Beside a rectangle map the whole extent is used even when a part was given, so the raster
    // map is placed the same way whatever part is tested.
    return plane::place(placement, point, besideRectMap ? getExtent() : part);
}

bool RasterMap::isAnyCellIn(const plane::Rect& local) const {
    // A rectangle with area inside the extent means cells of area: no cell size is 0 here.
    const s64 left = local.x / cellwidth;
    const s64 top = local.y / cellheight;
    // The -1 picks the cell of the last pixel rather than the cell after it. With 8-pixel cells, x
    // 5 and width 10 cover pixels 5 to 14, giving cells 0 to 1; x 0 and width 8 stay in cell 0.
    const s64 right = (local.x + local.width - 1) / cellwidth;
    const s64 bottom = (local.y + local.height - 1) / cellheight;
    return cells.isAnyPixel(plane::Rect(left, top, right - left + 1, bottom - top + 1));
}

template <typename Other>
bool RasterMap::collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                         const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const {
    // Only this map's corner depends on the partner's type; the other raster map is always placed
    // by its own part. Both corners come out in plane coordinates, so the steps after this need no
    // placement.
    return collidesWithin(getCorner(placement, point1, part1, std::is_same<Other, RectMap>::value), part1,
                          other, other.getCorner(placement, point2, part2, false), part2);
}

// ---- against a raster map

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const RasterMap& rastermap2,
                                    const geo::Point<int>& corner2) const {
    // The whole map is the part on both sides, so every cell of each map can take part.
    return collides(plane::BY_CORNER, corner1, getExtent(), rastermap2, corner2, rastermap2.getExtent());
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const RasterMap& rastermap2,
                                    const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), rastermap2, center2, rastermap2.getExtent());
}

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                    const RasterMap& rastermap2, const geo::Point<int>& corner2,
                                    const geo::Rect<int, int>& rect2) const {
    // widen carries the int rectangles into the plane's type before any sum is made with them.
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), rastermap2, corner2, plane::widen(rect2));
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                    const RasterMap& rastermap2, const geo::Point<int>& center2,
                                    const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), rastermap2, center2, plane::widen(rect2));
}

bool RasterMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1,
                               const RasterMap& rastermap2, const plane::Point& corner2,
                               const plane::Rect& rect2) const {
    // An empty grid or a zero cell size leaves an extent without area. The answer is therefore
    // false before any part is checked, and before isAnyCellIn would divide by a cell size.
    if (cellwidth == 0 || rastermap2.cellwidth == 0 || cellheight == 0 || rastermap2.cellheight == 0 ||
        getWidth() == 0 || rastermap2.getWidth() == 0 || getHeight() == 0 || rastermap2.getHeight() == 0)
        return false;
    // Each part must lie within its own map's extent, which keeps every rectangle later handed to
    // isAnyCellIn inside that map's extent.
    plane::check_cover(getExtent(), rect1, RASTERMAP1_NOT_COVERED);
    plane::check_cover(rastermap2.getExtent(), rect2, RASTERMAP2_NOT_COVERED);
    return collidesByCorner(corner1, rect1, rastermap2, corner2, rect2);
}

bool RasterMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1,
                                 const RasterMap& rastermap2, const plane::Point& corner2,
                                 const plane::Rect& rect2) const {
    plane::Rect cut;
    // The cut is where the two placed parts overlap in the plane; with no overlap, no cell can
    // meet another.
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    // Each solid cell of this map against the other's cells under the pixels it has inside the cut.
    return isAnySolidCellIn(plane::into_map(cut, corner1, rect1), [&](const plane::Rect& pixels) {
        // Each cell's pixels go from this map's frame to the plane and then into the other map's
        // frame, so the two maps may have different cell sizes.
        return rastermap2.isAnyCellIn(
            plane::into_map(plane::onto_plane(pixels, corner1, rect1), corner2, rect2));
    });
}

// ---- against a pixel map or a rectangle map, computed there

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const PixelMap& pixelmap,
                                    const geo::Point<int>& corner2) const {
    // The pixel map computes this pairing; the points are swapped along with the maps, so each
    // point stays with its own map.
    return pixelmap.isCollisionByCorner(corner2, *this, corner1);
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const PixelMap& pixelmap,
                                    const geo::Point<int>& center2) const {
    return pixelmap.isCollisionByCenter(center2, *this, center1);
}

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                    const PixelMap& pixelmap, const geo::Point<int>& corner2,
                                    const geo::Rect<int, int>& rect2) const {
    return pixelmap.isCollisionByCorner(corner2, rect2, *this, corner1, rect1);
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                    const PixelMap& pixelmap, const geo::Point<int>& center2,
                                    const geo::Rect<int, int>& rect2) const {
    return pixelmap.isCollisionByCenter(center2, rect2, *this, center1, rect1);
}

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const RectMap& rectmap,
                                    const geo::Point<int>& corner2) const {
    // RectMap computes this pairing in its own collidesByCorner, testing each of its rectangles
    // against this map's cells, and it places this map by its whole extent.
    return rectmap.isCollisionByCorner(corner2, *this, corner1);
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const RectMap& rectmap,
                                    const geo::Point<int>& center2) const {
    return rectmap.isCollisionByCenter(center2, *this, center1);
}

bool RasterMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                    const RectMap& rectmap, const geo::Point<int>& corner2,
                                    const geo::Rect<int, int>& rect2) const {
    return rectmap.isCollisionByCorner(corner2, rect2, *this, corner1, rect1);
}

bool RasterMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                    const RectMap& rectmap, const geo::Point<int>& center2,
                                    const geo::Rect<int, int>& rect2) const {
    return rectmap.isCollisionByCenter(center2, rect2, *this, center1, rect1);
}

} // namespace collision
