#ifndef FRAMEWORK_COLLISION_RECTMAP_H
#define FRAMEWORK_COLLISION_RECTMAP_H

#include "framework/collision/collision.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

#include <vector>

namespace collision {

class PixelMap;
class RasterMap;

// A solid shape as a list of rectangles in the map's own coordinates, with the rectangle that bounds them.
class RectMap {
public:
    RectMap();
    RectMap(const RectMap& rectmap);
    ~RectMap();

    RectMap& operator=(const RectMap& rectmap);

    void load(const RectMap& rectmap);
    void clear();

    u32 getRectCount() const;
    // Both throw for a position past the end of the list.
    const geo::Rect<int, int>& getRect(u32 index) const;
    void removeRect(u32 index);
    // A negative width or height is turned around the corner. A rectangle reaching past the range of int,
    // as one of width INT_MIN does, loses the pixels furthest from its corner.
    void addRect(const geo::Rect<int, int>& rect);
    // (0, 0, 0, 0) for an empty list. A width or height beyond INT_MAX reads as INT_MAX; the tests use the
    // exact bounds.
    const geo::Rect<int, int>& getBoundsrect() const;

    // As the pixel map's tests (see PixelMap). A rectangle map placed by centre lies at its centre plus the
    // corner of its bounds and of its part, not around the centre.
    bool isCollisionByCorner(const geo::Point<int>& corner1, const RectMap& rectmap2,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const RectMap& rectmap2,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const RectMap& rectmap2, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const RectMap& rectmap2, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

    // These pass the call on to the pixel map with the maps exchanged, so its part is checked first.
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

    // The raster map is placed by its centre less half its whole extent.
    bool isCollisionByCorner(const geo::Point<int>& corner1, const RasterMap& rastermap,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const RasterMap& rastermap,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const RasterMap& rastermap, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const RasterMap& rastermap, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

private:
    friend class PixelMap;

    void init();
    void checkIndex(u32 index) const;
    void setBounds(const plane::Rect& rect);

    plane::Rect getExtent() const;
    // Where `part` lies placed at `point`; by centre, beside any map, the centre plus the corner of the
    // bounds and of the part.
    plane::Point getCorner(plane::PLACEMENT placement, const geo::Point<int>& point, const plane::Rect& part,
                           bool besideRectMap) const;

    // Every form of a pairing computed here: the whole forms pass each map's extent as its part; by centre,
    // each map's centre first becomes a corner by its own rule.
    template <typename Other>
    bool collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                  const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const;

    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap2,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap2,
                          const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap,
                          const plane::Point& corner2, const plane::Rect& rect2) const;

    std::vector<geo::Rect<int, int>> rectlist;
    // Exact, while boundsrect holds what int can of it.
    plane::Rect bounds;
    geo::Rect<int, int> boundsrect;
};

} // namespace collision

#endif
