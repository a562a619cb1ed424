#ifndef FRAMEWORK_COLLISION_RASTERMAP_H
#define FRAMEWORK_COLLISION_RASTERMAP_H

#include "framework/collision/PixelMap.h"
#include "framework/collision/collision.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

namespace collision {

class RectMap;

// A coarse collision mask: a grid of cells of a fixed pixel size, a solid cell making all its pixels solid.
class RasterMap {
public:
    RasterMap();
    RasterMap(u32 width, u32 height, u32 cellwidth, u32 cellheight);
    RasterMap(const RasterMap& rastermap);
    ~RasterMap();

    RasterMap& operator=(const RasterMap& rastermap);

    void load(u32 width, u32 height, u32 cellwidth, u32 cellheight);
    void load(const RasterMap& rastermap);
    void clear();

    // In cells.
    u32 getWidth() const;
    u32 getHeight() const;
    // In pixels.
    u32 getCellWidth() const;
    u32 getCellHeight() const;
    // Both keep the cells inside the old and the new size, as a pixel map keeps its pixels.
    void setWidth(u32 width);
    void setHeight(u32 height);
    // Scale the grid into pixels; the cells stay as they are.
    void setCellWidth(u32 width);
    void setCellHeight(u32 height);

    // Both throw for a cell outside the grid.
    void setCell(const geo::Point<int>& cell, bool is);
    bool isCell(const geo::Point<int>& cell) const;

    // As the pixel map's tests (see PixelMap); a map of no cells or of cells without area collides with
    // no other raster map and then checks no part.
    bool isCollisionByCorner(const geo::Point<int>& corner1, const RasterMap& rastermap2,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const RasterMap& rastermap2,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const RasterMap& rastermap2, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const RasterMap& rastermap2, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

    // These pass the call on to the other map with the maps exchanged, so its part is checked first.
    bool isCollisionByCorner(const geo::Point<int>& corner1, const PixelMap& pixelmap,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const PixelMap& pixelmap,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const PixelMap& pixelmap, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const PixelMap& pixelmap, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

    bool isCollisionByCorner(const geo::Point<int>& corner1, const RectMap& rectmap,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const RectMap& rectmap,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const RectMap& rectmap, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const RectMap& rectmap, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

private:
    friend class PixelMap;
    friend class RectMap;

    void init();
    void checkCell(const geo::Point<int>& cell) const;

    plane::Rect getExtent() const;
    // Where `part` lies placed at `point`; by centre half the part before it, but beside a rectangle map
    // half the whole map.
    plane::Point getCorner(plane::PLACEMENT placement, const geo::Point<int>& point, const plane::Rect& part,
                           bool besideRectMap) const;
    // Whether any cell that `local`, a rectangle of pixels with area within the extent, touches is solid.
    bool isAnyCellIn(const plane::Rect& local) const;
    // Calls `test` with the pixels that each solid cell touched by `local` (as above) has inside it, cell
    // rows top to bottom and cells left to right; true at the first call that answers true.
    template <typename Test> bool isAnySolidCellIn(const plane::Rect& local, Test test) const;

    // Every form of a pairing computed here: the whole forms pass each map's extent as its part; by centre,
    // each map's centre first becomes a corner by its own rule.
    template <typename Other>
    bool collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                  const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const;
    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap2,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap2,
                          const plane::Point& corner2, const plane::Rect& rect2) const;

    // One bit a cell, in the layout of a pixel map's pixels.
    PixelMap cells;
    u32 cellwidth;
    u32 cellheight;
};

} // namespace collision

#include "framework/collision/RasterMap.tpp"

#endif
