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
