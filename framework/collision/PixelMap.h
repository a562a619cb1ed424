#ifndef FRAMEWORK_COLLISION_PIXELMAP_H
#define FRAMEWORK_COLLISION_PIXELMAP_H

#include "framework/collision/collision.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

#include <vector>

class Path;

namespace gfx {
class Bmp;
}

namespace collision {

class RasterMap;
class RectMap;

// A collision mask of one bit per pixel, solid or empty: built from a bitmap, every pixel that is not its
// transparent colour being solid, or made empty at a size and edited pixel by pixel.
class PixelMap {
public:
    PixelMap();
    explicit PixelMap(const Path& path);
    explicit PixelMap(const gfx::Bmp& bmp);
    PixelMap(u32 width, u32 height);
    PixelMap(const PixelMap& pixelmap);
    ~PixelMap();

    PixelMap& operator=(const PixelMap& pixelmap);

    // A bitmap that fails to load or to read leaves the map as it was.
    void load(const Path& bmppath);
    void load(const gfx::Bmp& bmp);
    void load(const PixelMap& pixelmap);
    void load(u32 width, u32 height);
    void clear();

    u32 getWidth() const;
    u32 getHeight() const;
    // Both keep the pixels inside the old and the new size. Narrowing keeps whole bytes of each row, so
    // pixels past the new width that share its last byte show again when the map widens.
    void setWidth(u32 width);
    void setHeight(u32 height);

    // Points outside the map are empty, and setting them does nothing.
    bool isPixel(const geo::Point<int>& pixel) const;
    void setPixel(const geo::Point<int>& pixel, bool is);

    // Whether a solid pixel of each map falls on the same point of the plane. The whole-map forms place
    // the maps by corner or by centre; the part forms take only `rect1` of this map and `rect2` of the
    // other, and throw when a part does not lie within its map.
    bool isCollisionByCorner(const geo::Point<int>& corner1, const PixelMap& pixelmap2,
                             const geo::Point<int>& corner2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const PixelMap& pixelmap2,
                             const geo::Point<int>& center2) const;
    bool isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                             const PixelMap& pixelmap2, const geo::Point<int>& corner2,
                             const geo::Rect<int, int>& rect2) const;
    bool isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                             const PixelMap& pixelmap2, const geo::Point<int>& center2,
                             const geo::Rect<int, int>& rect2) const;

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

    // The rectangle map is placed by its centre plus the corner of its part, not around it.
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
    // A raster map keeps its cells as a pixel map; both other maps read pixels and cells directly.
    friend class RasterMap;
    friend class RectMap;

    void init();

    bool isInside(const geo::Point<int>& pixel) const;
    plane::Rect getExtent() const;
    // Where `part` lies placed at `point`; by centre half the part before it, but beside a rectangle map
    // half the whole map.
    plane::Point getCorner(plane::PLACEMENT placement, const geo::Point<int>& point, const plane::Rect& part,
                           bool besideRectMap) const;
    u64 getStride() const;
    bool isBit(u64 x, u64 y) const;
    // Whether any pixel of `local`, which lies within the map, is solid; a word of each row at a time.
    bool isAnyPixel(const plane::Rect& local) const;

    // Every form of a pairing computed here: the whole forms pass each map's extent as its part; by centre,
    // each map's centre first becomes a corner by its own rule.
    template <typename Other>
    bool collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                  const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const;
    // The part tests: collidesWithin answers early and checks that each part lies within its map, then
    // collidesByCorner scans the cut of the two placed parts.
    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const PixelMap& pixelmap2,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const PixelMap& pixelmap2,
                          const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RasterMap& rastermap,
                          const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap,
                        const plane::Point& corner2, const plane::Rect& rect2) const;
    bool collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap,
                          const plane::Point& corner2, const plane::Rect& rect2) const;

    // Row after row, getStride() words a row; pixel x of a row is bit x mod 64 of its word x / 64, the
    // layout of ceil(width / 8) bytes a row with the least significant bit first, read a word at a time.
    // Empty whenever the width or the height is 0.
    std::vector<u64> map;
    u32 width;
    u32 height;
};

} // namespace collision

#endif
