/*
 * Represents one tile of a tileset, built from an id, from an XML "tile" element, or as a copy of
 * another tile's id and properties bound to a different tileset. The tileset reference is fixed at
 * construction, and destruction clears the properties.
 */
#include "framework/tmx/base/TilesetTile.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"

namespace tmx::base {

TilesetTile::TilesetTile(u32 id, const Tileset& tileset) : id(id), tileset(tileset) {}

TilesetTile::TilesetTile(xml::Xml& xml, const Tileset& tileset) : tileset(tileset) {
    init();
    // A missing or non-integer id throws before any property is read.
    if (!xml.isInteger("id"))
        throw exception::Exception() << "Missing or wrong type attribute 'id'";
    id = static_cast<u32>(xml.getInteger("id"));
    properties.loadFromSubBlock(xml, "Error whilst reading properties: ");
}

TilesetTile::TilesetTile(const TilesetTile& tile, const Tileset& tileset)
    : id(tile.id), properties(tile.properties), tileset(tileset) {}

TilesetTile::~TilesetTile() {
    clear();
}

void TilesetTile::init() {
    id = 0;
}

void TilesetTile::clear() {
    properties.clear();
}

u32 TilesetTile::getId() const {
    return id;
}

Properties& TilesetTile::getProperties() {
    return properties;
}

const Tileset& TilesetTile::getTileset() const {
    return tileset;
}

} // namespace tmx::base
