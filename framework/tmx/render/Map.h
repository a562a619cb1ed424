#ifndef FRAMEWORK_TMX_RENDER_MAP_H
#define FRAMEWORK_TMX_RENDER_MAP_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/tmx/base/Map.h"

namespace gfx {
class Bmp;
}

namespace tmx::base {
class TileLayer;
}

namespace tmx::render {

// A map that draws the part of itself behind a rectangle of a bitmap or of the screen.
class Map : public tmx::base::Map {
public:
    Map();
    Map(const Path& path);
    Map(const tmx::base::Map& map);
    // Ends the process when clearing fails, since a destructor must not throw.
    ~Map();

    void load(const Path& path);
    void load(const tmx::base::Map& map);
    void clear();

    // Puts the map pixel `sourcecorner` on the top-left corner of `targetrect` on `bmp` (null: the screen).
    // Tiles that reach the rectangle are drawn whole, also where they stand out of it.
    void drawByCorner(const geo::Rect<int, int>& targetrect, const geo::Point<int>& sourcecorner,
                      gfx::Bmp* bmp) const;
    void drawByCenter(const geo::Rect<int, int>& targetrect, const geo::Point<int>& sourcecorner,
                      gfx::Bmp* bmp) const;

    // The most tiles of one tile layer that a drawing puts over any one pixel; 0 for a map that draws
    // nothing.
    u64 getCoverDepthMax() const;
    // The most lines of cells of a tile layer that one drawByCorner into a rectangle `height` pixels high
    // walks, wherever its corner lies: rows of an orthogonal map, diagonals of an isometric one, each
    // holding at most one cell of a column. 0 for a map that draws nothing.
    u64 getWalkedLinesMax(u32 height) const;

private:
    void drawOrthogonalLayer(const tmx::base::TileLayer& layer, const geo::Rect<int, int>& targetrect,
                             const geo::Point<int>& sourcecorner, u32 tw, u32 th, u32 omtw, u32 omth,
                             gfx::Bmp* bmp) const;
    void drawIsometricLayer(const tmx::base::TileLayer& layer, const geo::Rect<int, int>& targetrect,
                            const geo::Point<int>& sourcecorner, u32 tw, u32 th, u32 omtw, u32 omth,
                            gfx::Bmp* bmp) const;

    // Hooks for cached drawing data; this map caches nothing, so both are empty.
    void clearDynamicData();
    void reinstanciateDynamicData();
};

} // namespace tmx::render

#endif
