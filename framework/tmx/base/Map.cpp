/*
 * Holds a tile map read from a TMX file: its size in tiles, tile size, orientation, properties,
 * and the tilesets and layers it owns, each of which is given the map itself when it is built.
 * load(path) reads the map element's attributes, then every tileset block, then the layer and
 * objectgroup blocks in document order. Copying rebuilds each tileset and layer against the new
 * map. A change to the width or height is passed down to every layer, and an added layer is sized
 * to the map at once.
 */
#include "framework/tmx/base/Map.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/gfx/ImageSet.h"
#include "framework/tmx/base/Objectgroup.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/util/file_bounds.h"
#include "framework/xml/Xml.h"
#include "framework/xml/sub_blocks.h"

#include <string>

namespace tmx::base {

Map::Map() {
    init();
}

Map::Map(const Path& path) {
    init();
    // A constructor that throws never runs the destructor, so clear() frees the tilesets and
    // layers built so far before the exception goes on.
    try {
        load(path);
    } catch (...) {
        clear();
        throw;
    }
}

Map::Map(const Map& map) {
    init();
    try {
        load(map);
    } catch (...) {
        clear();
        throw;
    }
}

Map::~Map() {
    clear();
}

Map& Map::operator=(const Map& map) {
    load(map);
    return *this;
}

void Map::init() {
    orientation = UNKNOWN;
    width = 0;
    height = 0;
    tilewidth = 0;
    tileheight = 0;
}

void Map::clear() {
    // Tilesets are freed before layers, and both vectors are emptied so that a later load starts
    // from nothing.
    for (Tileset* tileset : tilesetvector)
        delete tileset;
    tilesetvector.clear();
    for (Layer* layer : layervector)
        delete layer;
    layervector.clear();
    version.clear();
    properties.clear();
    init();
}

void Map::load(const Path& path) {
    xml::Xml xml;
    // Emptied before reading, so nothing of the previous map survives a load, whether it fails or
    // not.
    clear();
    xml.load(path, util::TMX_BYTES_MAX);
    if (!xml.toRootBlock("map"))
        throw exception::Exception() << "Couldn't find root block 'map'";
    xml.setDefaultString("");
    xml.setDefaultInteger(0);
    xml.setDefaultFloat(0.0);
    // All six attributes are required; if any is missing or of the wrong type, the whole load
    // fails before a field is set.
    if (!xml.isString("version") || !xml.isString("orientation") || !xml.isInteger("width") ||
        !xml.isInteger("height") || !xml.isInteger("tilewidth") || !xml.isInteger("tileheight"))
        throw exception::Exception() << "Missing or wrong typed attribute in root block 'map'";
    version = xml.getString("version");
    width = static_cast<u32>(xml.getInteger("width"));
    height = static_cast<u32>(xml.getInteger("height"));
    tilewidth = static_cast<u32>(xml.getInteger("tilewidth"));
    tileheight = static_cast<u32>(xml.getInteger("tileheight"));
    const std::string projection = xml.getString("orientation");
    // Any other value, such as hexagonal, becomes UNKNOWN rather than an error.
    orientation = projection == "orthogonal" ? ORTHOGONAL : projection == "isometric" ? ISOMETRIC : UNKNOWN;

    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");

    // Tilesets come first wherever they stand, so that layers can rely on them. They share what they
    // decode, and their images together are bounded.
    gfx::ImageSet images;
    // The ImageSet lives only for this load. Each tileset is built with the map and a pointer to
    // it, and with_prefix adds the tileset's number to any error.
    xml::for_each_sub_block(xml, "tileset", [&](unsigned n) {
        exception::with_prefix("Error whilst loading tileset " + std::to_string(n) + ": ",
                               [&] { tilesetvector.push_back(new Tileset(xml, *this, &images)); });
    });

    // A layer's number in messages is its place among all the blocks of the map element.
    xml::for_each_sub_block(xml, [&](unsigned n) {
        const std::string block = xml.getBlockValue();
        const auto place = [n] { return " (layer " + std::to_string(n) + "): "; };
        // Blocks other than layer and objectgroup, tilesets included, are passed over here.
        if (block == "layer")
            exception::with_prefix("Error whilst loading tilelayer" + place(),
                                   [&] { layervector.push_back(new TileLayer(xml, *this)); });
        else if (block == "objectgroup")
            exception::with_prefix("Error whilst loading objectgroup" + place(),
                                   [&] { layervector.push_back(new Objectgroup(xml, *this)); });
    });
}

void Map::load(const Map& map) {
    if (this == &map)
        return;
    // Tilesets and layers are rebuilt as new objects bound to this map rather than shared with the
    // source.
    clear();
    version = map.version;
    orientation = map.orientation;
    width = map.width;
    height = map.height;
    tilewidth = map.tilewidth;
    tileheight = map.tileheight;
    properties = map.properties;
    for (const Tileset* tileset : map.tilesetvector)
        tilesetvector.push_back(new Tileset(*tileset, *this));
    for (const Layer* layer : map.layervector) {
        // A layer that is not a TileLayer is taken to be an Objectgroup, the only other kind.
        if (const TileLayer* tilelayer = layer_cast<TileLayer>(*layer))
            layervector.push_back(new TileLayer(*tilelayer, *this));
        else
            layervector.push_back(new Objectgroup(*layer_cast<Objectgroup>(*layer), *this));
    }
}

const std::string& Map::getVersion() const {
    return version;
}

ORIENTATION Map::getOrientation() const {
    return orientation;
}

u32 Map::getWidth() const {
    return width;
}

u32 Map::getHeight() const {
    return height;
}

u32 Map::getTileWidth() const {
    return tilewidth;
}

u32 Map::getTileHeight() const {
    return tileheight;
}

Properties& Map::getProperties() {
    return properties;
}

unsigned Map::getTilesetCount() const {
    return tilesetvector.size();
}

unsigned Map::getLayerCount() const {
    return layervector.size();
}

Tileset& Map::getTileset(unsigned index) {
    // Goes through the const getter so that the bounds check lives in one place.
    return const_cast<Tileset&>(getTilesetConst(index));
}

const Tileset& Map::getTilesetConst(unsigned index) const {
    if (index >= tilesetvector.size())
        throw exception::Exception() << "No such tileset with index '" << index << "'. Vectorsize is '"
                                     << tilesetvector.size() << "'";
    return *tilesetvector[index];
}

Layer& Map::getLayer(unsigned index) {
    return const_cast<Layer&>(getLayerConst(index));
}

const Layer& Map::getLayerConst(unsigned index) const {
    if (index >= layervector.size())
        throw exception::Exception() << "No such layer with index '" << index << "'. Vectorsize is '"
                                     << layervector.size() << "'";
    return *layervector[index];
}

void Map::setVersion(const std::string& version) {
    this->version = version;
}

void Map::setOrientation(ORIENTATION orientation) {
    this->orientation = orientation;
}

void Map::setTileWidth(unsigned tilewidth) {
    this->tilewidth = tilewidth;
}

void Map::setTileHeight(unsigned tileheight) {
    this->tileheight = tileheight;
}

void Map::setWidth(unsigned width) {
    this->width = width;
    // Every layer is resized with the map, so the map's width and its layers' widths stay equal.
    for (Layer* layer : layervector)
        layer->setWidth(width);
}

void Map::setHeight(unsigned height) {
    this->height = height;
    for (Layer* layer : layervector)
        layer->setHeight(height);
}

Tileset& Map::addTileset(const Path& imagepath, const std::string& name, unsigned tilewidth,
                         unsigned tileheight, unsigned margin, unsigned spacing) {
    // Gid 0 is the empty cell, so the first tileset starts at 1.
    u32 firstgid = 1;
    // Gids follow on from the last tileset: one that starts at 1 and has 64 tiles makes the next
    // start at 65. Only the last tileset is consulted.
    if (!tilesetvector.empty())
        firstgid = tilesetvector.back()->getFirstGid() + tilesetvector.back()->getTileCount();
    Tileset* tileset = new Tileset(imagepath, firstgid, name, tilewidth, tileheight, margin, spacing, *this);
    tilesetvector.push_back(tileset);
    return *tileset;
}

Layer& Map::addLayer(unsigned index, LAYERTYPE type) {
    Layer* layer;
    // Any type other than LAYER_OBJECTGROUP makes a tile layer.
    if (type == LAYER_OBJECTGROUP)
        layer = new Objectgroup(*this);
    else
        layer = new TileLayer(*this);
    // An index at or past the end appends: with 3 layers, index 7 puts the new layer at 3.
    const auto at = index < layervector.size() ? layervector.begin() + index : layervector.end();
    layervector.insert(at, layer);
    // Sized to the map at once, so it matches the layers that setWidth and setHeight have already
    // resized.
    layer->setWidth(width);
    layer->setHeight(height);
    return *layer;
}

} // namespace tmx::base
