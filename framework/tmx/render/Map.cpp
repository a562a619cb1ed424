#include "framework/tmx/render/Map.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace tmx::render {

namespace {

// The first tileset that holds `gid`, else the last one: a gid beyond every range still draws something.
const base::Tileset& tilesetOf(const base::Map& map, u32 gid) {
    const unsigned count = map.getTilesetCount();
    if (count == 0)
        throw exception::Exception() << "No tileset found for gid " << gid;
    for (unsigned i = 0; i < count; ++i) {
        const base::Tileset& tileset = map.getTilesetConst(i);
        if (tileset.getFirstGid() <= gid && gid < u64(tileset.getFirstGid()) + tileset.getTileCount())
            return tileset;
    }
    return map.getTilesetConst(count - 1);
}

// Cuts the tile of `gid` out of its tileset's image and draws it with its top-left corner at (x, y). A gid
// the tileset does not hold gives a rectangle off its grid, of which the bitmap draws what lies inside.
void drawTile(const base::Tileset& tileset, u32 gid, s64 x, s64 y, gfx::Bmp* bmp) {
    const u32 i = gid - tileset.getFirstGid();
    const u32 left =
        (i % tileset.getWidth()) * (tileset.getTileWidth() + tileset.getSpacing()) + tileset.getMargin();
    const u32 top =
        (i / tileset.getWidth()) * (tileset.getTileHeight() + tileset.getSpacing()) + tileset.getMargin();
    const geo::Rect<int, int> source(static_cast<int>(left), static_cast<int>(top),
                                     static_cast<int>(tileset.getTileWidth()),
                                     static_cast<int>(tileset.getTileHeight()));
    tileset.drawByCorner(gfx::clampedPoint(x, y), source, bmp);
}

// Division rounding toward minus infinity.
s64 floorDivided(s64 a, s64 b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The map's tile size or, where a tileset's tiles are larger, theirs: how far tiles can reach beyond their
// cells.
struct LargestTile {
    explicit LargestTile(const base::Map& map) : width(map.getTileWidth()), height(map.getTileHeight()) {
        for (unsigned i = 0; i < map.getTilesetCount(); ++i) {
            width = std::max(width, map.getTilesetConst(i).getTileWidth());
            height = std::max(height, map.getTilesetConst(i).getTileHeight());
        }
    }

    u32 width;
    u32 height;
};

// An isometric grid of tiles `tw` x `th` (at least 2 each): half a tile, the length of a tile edge and the
// cosine and sine of its angle against the horizontal.
struct Diamond {
    Diamond(u32 tw, u32 th)
        : hw(tw / 2), hh(th / 2),
          axis(static_cast<s64>(std::sqrt(double(hw) * double(hw) + double(hh) * double(hh)))),
          cosine(std::cos(std::atan(double(th) / double(tw)))),
          sine(std::sin(std::atan(double(th) / double(tw)))) {}

    s64 hw, hh, axis;
    double cosine, sine;
};

} // namespace

Map::Map() {}

Map::Map(const Path& path) {
    load(path);
}

Map::Map(const tmx::base::Map& map) {
    load(map);
}

Map::~Map() {
    try {
        clear();
    } catch (const exception::Exception& e) {
        std::cerr << "Exception in destructor of tmx::render::Map: " << e.getDescription() << std::endl;
        std::exit(1);
    } catch (...) {
        std::cerr << "Unknwon exception in destructor of tmx::render::Map" << std::endl;
        std::exit(1);
    }
}

void Map::load(const Path& path) {
    clear();
    tmx::base::Map::load(path);
}

void Map::load(const tmx::base::Map& map) {
    if (&map == this)
        return;
    clear();
    tmx::base::Map::load(map);
}

void Map::clear() {
    tmx::base::Map::clear();
    clearDynamicData();
}

void Map::clearDynamicData() {}

void Map::reinstanciateDynamicData() {}

void Map::drawByCorner(const geo::Rect<int, int>& targetrect, const geo::Point<int>& sourcecorner,
                       gfx::Bmp* bmp) const {
    const u32 tw = getTileWidth();
    const u32 th = getTileHeight();
    const LargestTile largest(*this);
    const u32 omtw = largest.width;
    const u32 omth = largest.height;
    for (unsigned i = 0; i < getLayerCount(); ++i) {
        const base::TileLayer* tilelayer = base::layer_cast<base::TileLayer>(getLayerConst(i));
        if (tilelayer == nullptr)
            continue;
        switch (getOrientation()) {
        case base::ORTHOGONAL:
            drawOrthogonalLayer(*tilelayer, targetrect, sourcecorner, tw, th, omtw, omth, bmp);
            break;
        case base::ISOMETRIC:
            drawIsometricLayer(*tilelayer, targetrect, sourcecorner, tw, th, omtw, omth, bmp);
            break;
        default:
            std::cerr << "Not known" << std::endl;
        }
    }
}

void Map::drawByCenter(const geo::Rect<int, int>&, const geo::Point<int>&, gfx::Bmp*) const {}

u64 Map::getCoverDepthMax() const {
    const u32 tw = getTileWidth();
    const u32 th = getTileHeight();
    const LargestTile largest(*this);
    // Along each axis the cells of a layer stand one step apart, a tile of the grid's size or, isometric,
    // half of one; a pixel lies under as many tiles as fit in the largest tile's span.
    const auto depth = [](u32 span, u64 step) { return (span + step - 1) / step; };
    switch (getOrientation()) {
    case base::ORTHOGONAL:
        if (tw == 0 || th == 0)
            return 0;
        return depth(largest.width, tw) * depth(largest.height, th);
    case base::ISOMETRIC:
        if (tw < 2 || th < 2)
            return 0;
        return depth(largest.width, tw / 2) * depth(largest.height, th / 2);
    default:
        return 0;
    }
}

u64 Map::getWalkedLinesMax(u32 height) const {
    const u32 tw = getTileWidth();
    const u32 th = getTileHeight();
    // The rectangle's height and the rows below it whose taller tiles reach up into it.
    const u64 reach = u64(height) + LargestTile(*this).height - th;
    switch (getOrientation()) {
    case base::ORTHOGONAL:
        if (tw == 0 || th == 0)
            return 0;
        // From row P.y / th to row (P.y + reach) / th.
        return (reach + th - 1) / th + 1;
    case base::ISOMETRIC: {
        if (tw < 2 || th < 2)
            return 0;
        // From diagonal (P.x + P.y) / axis less at most 5, for the steps back before the scan and the
        // rounding of each axis, to diagonal (reach / sin(alpha) + P.x + P.y) / axis, one more where
        // that is negative and rounds up.
        const Diamond diamond(tw, th);
        return static_cast<u64>(double(reach) / (diamond.sine * double(diamond.axis))) + 7;
    }
    default:
        return 0;
    }
}

// All arithmetic below is in s64: the sizes are u32, and a u32 operand would make the culling unsigned.
void Map::drawOrthogonalLayer(const tmx::base::TileLayer& layer, const geo::Rect<int, int>& targetrect,
                              const geo::Point<int>& sourcecorner, u32 tw, u32 th, u32 omtw, u32 omth,
                              gfx::Bmp* bmp) const {
    if (tw == 0 || th == 0)
        return;
    const s64 w = tw, h = th;
    const s64 px = sourcecorner.x, py = sourcecorner.y;
    const s64 rx = targetrect.x, ry = targetrect.y, rw = targetrect.width, rh = targetrect.height;

    // Start early enough for tiles wider than the grid left of the rectangle, end late enough for taller
    // tiles below it that reach up into it.
    const s64 left = px - s64(omtw) + w;
    const s64 firstcolumn = left < 0 ? 0 : left / w;
    if (px + rw < 0)
        return;
    // Only cells that exist are walked: a layer's size alone may be billions of empty rows.
    const s64 lastcolumn = std::min((px + rw) / w, s64(layer.getWidth()) - 1);
    const s64 firstrow = py < 0 ? 0 : py / h;
    const s64 bottom = py + rh + s64(omth) - h;
    if (bottom < 0)
        return;
    const s64 lastrow = std::min({bottom / h, s64(layer.getHeight()) - 1, s64(layer.getCellRowCount()) - 1});

    for (s64 ty = firstrow; ty <= lastrow; ++ty)
        for (s64 tx = firstcolumn; tx <= lastcolumn; ++tx) {
            const u32 gid = layer.getTile(static_cast<unsigned>(tx), static_cast<unsigned>(ty));
            if (gid == 0)
                continue;
            const base::Tileset& tileset = tilesetOf(*this, gid);
            const s64 sw = tileset.getTileWidth(), sh = tileset.getTileHeight();
            const s64 x = rx + tx * w - px;
            const s64 y = ry + (ty + 1) * h - py - sh;
            if (x + sw >= rx && y + sh >= ry && x <= rx + rw && y + h - sh <= ry + rh)
                drawTile(tileset, gid, x, y, bmp);
        }
}

void Map::drawIsometricLayer(const tmx::base::TileLayer& layer, const geo::Rect<int, int>& targetrect,
                             const geo::Point<int>& sourcecorner, u32 tw, u32 th, u32 omtw, u32 omth,
                             gfx::Bmp* bmp) const {
    // Below 2 pixels a half tile is 0: the edge would have no length and the walk no step.
    if (tw < 2 || th < 2)
        return;
    const Diamond diamond(tw, th);
    const s64 hw = diamond.hw, hh = diamond.hh, axis = diamond.axis;
    const double cosine = diamond.cosine, sine = diamond.sine;
    const s64 px = sourcecorner.x, py = sourcecorner.y;
    const s64 rx = targetrect.x, ry = targetrect.y, rw = targetrect.width, rh = targetrect.height;

    // Wider tiles than the grid move the scan's start back along both axes.
    const s64 halfwider = (s64(tw) - s64(omtw)) / 2;
    const s64 iao = static_cast<s64>(double(halfwider) / cosine);
    const s64 X = px + iao, Y = py - iao;
    s64 ftx = X / axis, fty = Y / axis;
    const double iox = double(X % axis), ioy = double(Y % axis);
    double ox = double(s64(tw) - s64(omtw)), oy = 0.0;
    if (X < 0) {
        --ftx;
        ox -= hw;
        oy -= hh;
    }
    if (Y < 0) {
        --fty;
        ox += hw;
        oy -= hh;
    }
    --ftx;
    ox -= hw;
    oy -= hh;
    ox += cosine * ioy - cosine * iox;
    oy -= sine * iox + sine * ioy;
    ox -= hw;
    const s64 offsetx = static_cast<s64>(std::ceil(ox)), offsety = static_cast<s64>(std::ceil(oy));
    const s64 lastdiagonal = static_cast<s64>(
        (double(rh + s64(omth) - s64(th)) / (2 * sine) * 2 + double(px + py)) / double(axis));

    // One screen row of cells per diagonal (tx + ty constant), top to bottom, each left to right: back to
    // front. The scan starts at (ftx, fty) and steps sx and sy in turn, sx first; of it, only the diagonals
    // and the stretch of each that cross cells that exist are walked, whatever the layer's size says.
    const s64 columns = layer.getWidth(), rows = std::min<s64>(layer.getHeight(), layer.getCellRowCount());
    if (columns == 0 || rows == 0)
        return;
    const s64 first = std::max<s64>(ftx + fty, 0);
    const s64 last = std::min(lastdiagonal, columns + rows - 2);
    for (s64 diagonal = first; diagonal <= last; ++diagonal) {
        const s64 steps = diagonal - (ftx + fty);
        const s64 sx = ftx + (steps + 1) / 2, sy = fty + steps / 2;
        // Along the walk tx = sx + k and ty = sy - k; its first cell is always visited, every further one
        // while its offset stays within the rectangle.
        const s64 base = hw * ((sx - ftx) - (sy - fty)) + offsetx;
        const s64 reach = std::max<s64>(0, floorDivided(rw - base, 2 * hw));
        const s64 kfirst = std::max({s64(0), -sx, sy - (rows - 1)});
        const s64 klast = std::min({reach, columns - 1 - sx, sy});
        for (s64 k = kfirst; k <= klast; ++k) {
            const s64 tx = sx + k, ty = sy - k;
            const u32 gid = layer.getTile(static_cast<unsigned>(tx), static_cast<unsigned>(ty));
            if (gid == 0)
                continue;
            const base::Tileset& tileset = tilesetOf(*this, gid);
            const s64 sw = tileset.getTileWidth(), sh = tileset.getTileHeight();
            const s64 x = rx + hw * ((tx - ftx) - (ty - fty)) + offsetx;
            const s64 y = ry + hh * ((tx - ftx) + (ty - fty)) + offsety + s64(th) - sh;
            if (x < rx + rw && y < ry + rh && x + sw >= rx && y + sh >= ry)
                drawTile(tileset, gid, x, y, bmp);
        }
    }
}

} // namespace tmx::render
