/*
 * Builds a tileset bitmap from an image and cuts it into a grid of equal tiles, from either a
 * "tileset" element or values the caller gives. The XML load keeps a fixed order: attributes, then
 * the "image" child with its path and optional transparency key, then properties, then the cut,
 * and last the "tile" children, whose ids are checked against the count the cut yields. The
 * tileset owns each tile record, and each record points back to it. Every constructor clears what
 * it made before it rethrows a failure.
 */
#include "framework/tmx/base/Tileset.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/ImageSet.h"
#include "framework/tmx/base/TilesetTile.h"
#include "framework/util/std.h"
#include "framework/xml/Xml.h"
#include "framework/xml/sub_blocks.h"

#include <cstdlib>
#include <string>

namespace tmx::base {

namespace {

// Every tile reserves one spacing after it, the last one too. The caller has refused a step of 0.
u32 tilesAlong(u32 imagesize, u32 margin, u64 step) {
    // Example: a 100-pixel side with margin 4 and 16-pixel tiles with spacing 2 gives a step of 18
    // and (100 - 4) / 18 = 5 tiles; a margin larger than the side gives 0 rather than a wrapped
    // difference.
    return imagesize < margin ? 0 : static_cast<u32>((imagesize - margin) / step);
}

// The sizes are read signed and kept unsigned: a negative one would wrap to a tile billions of pixels wide.
bool isNonNegativeInteger(const xml::Xml& xml, const std::string& name) {
    return xml.isInteger(name) && xml.getInteger(name) >= 0;
}

} // namespace

// No image set is passed, so the image is decoded into one that is local to this load.
Tileset::Tileset(xml::Xml& xml, const Map& map) : Tileset(xml, map, nullptr) {}

Tileset::Tileset(xml::Xml& xml, const Map& map, gfx::ImageSet* images) : map(map) {
    init();
    try {
        gfx::ImageSet own;
        load(xml, images != nullptr ? *images : own);
    } catch (...) {
        // A constructor that throws runs no destructor, so the tile records made so far are freed
        // here.
        clear();
        throw;
    }
}

Tileset::Tileset(const Path& imagepath, u32 firstgid, const std::string& name, u32 tilewidth, u32 tileheight,
                 u32 margin, u32 spacing, const Map& map)
    : map(map) {
    init();
    try {
        load(imagepath, firstgid, name, tilewidth, tileheight, margin, spacing);
    } catch (...) {
        clear();
        throw;
    }
}

Tileset::Tileset(const Tileset& tileset, const Map& map)
    : gfx::Bmp(tileset), imagepath(tileset.imagepath), imagetrans(tileset.imagetrans),
      firstgid(tileset.firstgid), name(tileset.name), tilewidth(tileset.tilewidth),
      tileheight(tileset.tileheight), margin(tileset.margin), spacing(tileset.spacing), width(tileset.width),
      height(tileset.height), properties(tileset.properties), map(map) {
    try {
        // Each record is rebuilt with this tileset as its owner rather than shared with the
        // source.
        for (const std::pair<const u32, TilesetTile*>& record : tileset.tilerecords)
            tilerecords[record.first] = new TilesetTile(*record.second, *this);
    } catch (...) {
        clear();
        throw;
    }
}

Tileset::~Tileset() {
    clear();
}

void Tileset::init() {
    imagetrans = 0;
    firstgid = 0;
    tilewidth = 0;
    tileheight = 0;
    margin = 0;
    spacing = 0;
    width = 0;
    height = 0;
}

void Tileset::clear() {
    util::map_delete_all_and_clear(tilerecords);
    name.clear();
    properties.clear();
    init();
}

void Tileset::load(xml::Xml& xml, gfx::ImageSet& images) {
    // A tile size of zero passes this check and is judged later by cutIntoTiles.
    if (!xml.isInteger("firstgid") || !xml.isString("name") || !isNonNegativeInteger(xml, "tilewidth") ||
        !isNonNegativeInteger(xml, "tileheight") || xml.getInteger("margin") < 0 ||
        xml.getInteger("spacing") < 0)
        throw exception::Exception() << "Missing or wrong - typed attribute";
    firstgid = static_cast<u32>(xml.getInteger("firstgid"));
    name = xml.getString("name");
    tilewidth = static_cast<u32>(xml.getInteger("tilewidth"));
    tileheight = static_cast<u32>(xml.getInteger("tileheight"));
    margin = static_cast<u32>(xml.getInteger("margin"));
    spacing = static_cast<u32>(xml.getInteger("spacing"));

    if (!xml.toSubBlock("image"))
        throw exception::Exception() << "Missing block 'image'";
    if (!xml.isString("source")) {
        // The cursor goes back to the tileset element before throwing, so this failure leaves it
        // where the caller had it.
        xml.toBaseBlock();
        throw exception::Exception() << "Missing or wrong typed attribute 'source' in block 'image'";
    }
    // The source is taken relative to the directory of the document being read.
    imagepath = xml.getPath().getDirectory().plus(Path(xml.getString("source")), Path::RELATIVE);
    loadImage(images);
    if (xml.isString("trans")) {
        const std::string text = xml.getString("trans");
        char* end = nullptr;
        // The key is hexadecimal and must be read to its end: "ff00ff" gives 0xFF00FF, while
        // "ff00fg" stops at the g and throws.
        imagetrans = static_cast<u32>(std::strtoul(text.c_str(), &end, 16));
        if (*end != '\0')
            throw exception::Exception() << "Illegal image - transparency key '" << text << "'";
        // The three-byte key moves up one byte above a low 0xFF, so 0xFF00FF becomes 0xFF00FFFF.
        setTransparentColor(gfx::Color(imagetrans << 8 | 0xFF));
        setTransparencyActive(true);
    } else {
        setTransparencyActive(false);
    }
    // Properties and tile children are both read from the tileset element, so the cursor returns
    // there first.
    xml.toBaseBlock();

    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");
    cutIntoTiles();

    xml::for_each_sub_block(xml, "tile", [&](unsigned n) {
        exception::with_prefix("Error whilst loading tile " + std::to_string(n) + ": ", [&] {
            TilesetTile* tile = new TilesetTile(xml, *this);
            const u32 id = tile->getId();
            if (id >= getTileCount()) {
                delete tile;
                throw exception::Exception()
                    << "No tile with id '" << id << "' in a tileset of '" << getTileCount() << "' tiles";
            }
            // A repeated id replaces and frees the earlier record; for a new id, the map's fresh
            // slot is null, and deleting it does nothing.
            delete tilerecords[id];
            tilerecords[id] = tile;
        });
    });
}

void Tileset::load(const Path& imagepath, u32 firstgid, const std::string& name, u32 tilewidth,
                   u32 tileheight, u32 margin, u32 spacing) {
    this->imagepath = imagepath;
    this->firstgid = firstgid;
    this->name = name;
    this->tilewidth = tilewidth;
    this->tileheight = tileheight;
    this->margin = margin;
    this->spacing = spacing;
    // This check comes before the image is loaded, so a zero size decodes nothing; the fields are
    // already set when it throws.
    if (tilewidth == 0 || tileheight == 0)
        throw exception::Exception() << "Tilesize is 0";
    gfx::ImageSet own;
    loadImage(own);
    cutIntoTiles();
}

// A file that an earlier tileset of the map decoded is copied from it, not decoded again: its pixels as
// they were decoded, since every tileset sets its own transparency.
void Tileset::loadImage(gfx::ImageSet& images) {
    exception::with_prefix("Error whilst loading Bmp: ", [&] { images.copy(imagepath, *this); });
}

// A tile without pixels cuts nothing, whatever the spacing. The steps are wide, so that no sum of
// sizes wraps to a small one; a tile larger than its image then leaves no tile at all.
void Tileset::cutIntoTiles() {
    // Example: a tile width of 4294967295 plus spacing 1 would wrap to 0 in 32 bits; in 64 bits it
    // is 4294967296, wider than any image, so it leaves no tile.
    const u64 stepx = u64(tilewidth) + spacing;
    const u64 stepy = u64(tileheight) + spacing;
    if (stepx == 0 || stepy == 0 || (tilewidth == 0 && tileheight == 0))
        throw exception::Exception() << "Tilesize is 0";
    width = tilesAlong(gfx::Bmp::getWidth(), margin, stepx);
    height = tilesAlong(gfx::Bmp::getHeight(), margin, stepy);
    // So every tileset that gets through a load holds at least one tile.
    if (width == 0 || height == 0)
        throw exception::Exception() << "No tiles found";
}

const Path& Tileset::getImagePath() const {
    return imagepath;
}

u32 Tileset::getFirstGid() const {
    return firstgid;
}

const std::string& Tileset::getName() const {
    return name;
}

u32 Tileset::getTileWidth() const {
    return tilewidth;
}

u32 Tileset::getTileHeight() const {
    return tileheight;
}

u32 Tileset::getMargin() const {
    return margin;
}

u32 Tileset::getSpacing() const {
    return spacing;
}

u32 Tileset::getWidth() const {
    return width;
}

u32 Tileset::getHeight() const {
    return height;
}

// An image's sides are below 65536 pixels (SDL's row pitch is 16 bits), so the count fits.
u32 Tileset::getTileCount() const {
    return width * height;
}

TilesetTile* Tileset::getTile(u32 id) {
    if (id >= getTileCount())
        return nullptr;
    // A reference to the slot lets a missing record be made once and stored in place: asking twice
    // for id 5 of 20 tiles returns the same record.
    TilesetTile*& record = tilerecords[id];
    if (record == nullptr)
        record = new TilesetTile(id, *this);
    return record;
}

Properties& Tileset::getProperties() {
    return properties;
}

const Map& Tileset::getMap() const {
    return map;
}

void Tileset::setName(const std::string& name) {
    this->name = name;
}

} // namespace tmx::base
