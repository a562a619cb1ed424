// The TMX map: loading it with its tilesets, reading everything it holds, copying it, and drawing it both
// orthogonal and isometric through rectangles and source corners that reach past every edge.
//
// The input: the TMX file up to the first NUL (a map alone is an input as it is), then 5 bytes for the
// image "image.png" or "image.bmp" beside the map that its tilesets may name (fuzz/image.h); missing
// bytes read as 0.
#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/Object.h"
#include "framework/tmx/base/Objectgroup.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/tmx/base/TilesetTile.h"
#include "framework/tmx/render/Map.h"
#include "fuzz/image.h"
#include "fuzz/support.h"

#include <algorithm>
#include <climits>

namespace {

void readProperties(tmx::base::Properties& properties) {
    properties.hasValue("speed");
    fuzz::expectingErrors([&] { properties.getValue("background"); });
}

void readAll(tmx::render::Map& map) {
    map.getVersion();
    readProperties(map.getProperties());
    for (unsigned i = 0; i < map.getTilesetCount(); ++i) {
        tmx::base::Tileset& tileset = map.getTileset(i);
        readProperties(tileset.getProperties());
        const u32 count = tileset.getTileCount();
        for (u32 id : {0u, count / 2, count - 1, count})
            if (tmx::base::TilesetTile* tile = tileset.getTile(id))
                readProperties(tile->getProperties());
    }
    for (unsigned i = 0; i < map.getLayerCount(); ++i) {
        tmx::base::Layer& layer = map.getLayer(i);
        if (layer.getType() == tmx::base::LAYER_TILELAYER) {
            tmx::base::TileLayer& tiles = dynamic_cast<tmx::base::TileLayer&>(layer);
            readProperties(tiles.getProperties());
            const u32 width = std::min<u32>(tiles.getWidth(), 64),
                      height = std::min<u32>(tiles.getHeight(), 64);
            for (u32 y = 0; y <= height; ++y)
                for (u32 x = 0; x <= width; ++x)
                    tiles.setTile(x, y, tiles.getTile(x, y));
            tiles.getTile(UINT_MAX, UINT_MAX);
        } else {
            const tmx::base::Objectgroup& group = dynamic_cast<const tmx::base::Objectgroup&>(layer);
            for (unsigned o = 0; o < group.getObjectCount(); ++o)
                readProperties(group.getObject(o).getProperties());
        }
    }
}

void drawAll(const tmx::render::Map& map, gfx::Bmp& target) {
    const geo::Rect<int, int> rects[] = {{0, 0, 16, 16}, {-5, 3, 40, 9}, {2, 2, 0, 0}, {8, -8, INT_MAX, 1}};
    const geo::Point<int> corners[] = {{0, 0}, {13, 40}, {-70, -3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    for (const geo::Rect<int, int>& rect : rects)
        for (const geo::Point<int>& corner : corners) {
            fuzz::expectingErrors([&] { map.drawByCorner(rect, corner, &target); });
            map.drawByCenter(rect, corner, &target);
        }
}

// The pixels of the map's tileset images.
u64 pixelsOf(const tmx::render::Map& map) {
    u64 pixels = 0;
    for (unsigned i = 0; i < map.getTilesetCount(); ++i) {
        const gfx::Bmp& image = map.getTilesetConst(i);
        pixels += u64(image.getWidth()) * image.getHeight();
    }
    return pixels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openVideo();
    for (const char* level : {"easy", "medium", "hard"})
        fuzz::copyToScratch(std::string("dat/level/tiles_") + level + ".png",
                            std::string("tiles_") + level + ".png");
    // Small images, for tilesets cut every way.
    fuzz::copyToScratch("dat/particle.bmp", "tiles.bmp");
    fuzz::copyToScratch("dat/rocket.png", "tiles.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const Path file(fuzz::writeScratch("level.tmx", input.file, input.file_size));
    fuzz::writeImage(input.tail);
    tmx::render::Map map;
    fuzz::expectingErrors([&] { map.load(file); });
    readAll(map);
    gfx::Bmp target(16, 16);
    for (tmx::base::ORIENTATION orientation : {tmx::base::ORTHOGONAL, tmx::base::ISOMETRIC}) {
        map.setOrientation(orientation);
        drawAll(map, target);
    }
    // A map may hold images up to the bound of one load; its copy holds as much again, so a map near the
    // bound is not copied.
    if (pixelsOf(map) > gfx::LOAD_PIXELS_MAX / 2)
        return 0;
    const tmx::render::Map copy(map);
    drawAll(copy, target);
    return 0;
}
