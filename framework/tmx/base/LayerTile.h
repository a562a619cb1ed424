#ifndef FRAMEWORK_TMX_BASE_LAYERTILE_H
#define FRAMEWORK_TMX_BASE_LAYERTILE_H

#include "framework/etc/int.h"

namespace xml {
class Xml;
}

namespace tmx::base {

class TileLayer;

// One cell of a tile layer as an object of its own.
class LayerTile {
public:
    LayerTile(const TileLayer& tilelayer);
    // Reads the "tile" element under the cursor.
    LayerTile(xml::Xml& xml, const TileLayer& tilelayer);
    ~LayerTile();

    LayerTile() = delete;
    LayerTile(const LayerTile&) = delete;
    LayerTile& operator=(const LayerTile&) = delete;

    u32 getGid() const;
    const TileLayer& getTileLayer() const;
    void setGid(unsigned gid);

private:
    void init();
    void clear();

    u32 gid;
    const TileLayer& tilelayer;
};

} // namespace tmx::base

#endif
