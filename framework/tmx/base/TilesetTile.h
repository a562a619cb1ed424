#ifndef FRAMEWORK_TMX_BASE_TILESETTILE_H
#define FRAMEWORK_TMX_BASE_TILESETTILE_H

#include "framework/etc/int.h"
#include "framework/tmx/base/Properties.h"

namespace xml {
class Xml;
}

namespace tmx::base {

class Tileset;

// The record of one tile of a tileset, holding that tile's own properties.
class TilesetTile {
public:
    TilesetTile(u32 id, const Tileset& tileset);
    // Reads the "tile" element under the cursor and leaves the cursor there.
    TilesetTile(xml::Xml& xml, const Tileset& tileset);
    ~TilesetTile();

    TilesetTile() = delete;
    TilesetTile(const TilesetTile&) = delete;
    TilesetTile& operator=(const TilesetTile&) = delete;

    u32 getId() const;
    Properties& getProperties();
    const Tileset& getTileset() const;

private:
    friend class Tileset;

    // The tileset's copy: id and properties of `tile`, owned by `tileset`.
    TilesetTile(const TilesetTile& tile, const Tileset& tileset);

    void init();
    void clear();

    u32 id;
    Properties properties;
    const Tileset& tileset;
};

} // namespace tmx::base

#endif
