/*
 * Holds one tile's gid and a reference to the tile layer it belongs to, which it does not own.
 * Read from a tile element, the gid comes from that element; otherwise it starts at 0.
 */
#include "framework/tmx/base/LayerTile.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"

namespace tmx::base {

LayerTile::LayerTile(const TileLayer& tilelayer) : tilelayer(tilelayer) {
    init();
}

LayerTile::LayerTile(xml::Xml& xml, const TileLayer& tilelayer) : tilelayer(tilelayer) {
    init();
    // The gid attribute is required, so a missing or non-integer value throws before the gid is
    // set.
    if (!xml.isInteger("gid"))
        throw exception::Exception() << "Missing or wrong type attribute 'gid'";
    gid = static_cast<u32>(xml.getInteger("gid"));
}

LayerTile::~LayerTile() {
    clear();
}

void LayerTile::init() {
    gid = 0;
}

void LayerTile::clear() {
    init();
}

u32 LayerTile::getGid() const {
    return gid;
}

const TileLayer& LayerTile::getTileLayer() const {
    return tilelayer;
}

void LayerTile::setGid(unsigned gid) {
    this->gid = gid;
}

} // namespace tmx::base
