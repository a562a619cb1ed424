#include "framework/tmx/base/Tileset.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/Color.h"
#include "framework/tmx/base/TilesetTile.h"
#include "framework/xml/Xml.h"

#include <cstdlib>

namespace tmx::base {

namespace {

// Every tile reserves one spacing after it, the last one too. The caller has refused a step of 0.
u32 tilesAlong(u32 imagesize, u32 margin, u32 step) {
    return imagesize < margin ? 0 : (imagesize - margin) / step;
}

} // namespace

Tileset::Tileset(xml::Xml& xml, const Map& map) : map(map) {
    init();
    try {
        load(xml);
    } catch (...) {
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
        for (const TilesetTile* tile : tileset.tilevector)
            tilevector.push_back(new TilesetTile(*tile, *this));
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
    for (TilesetTile* tile : tilevector)
        delete tile;
    tilevector.clear();
    name.clear();
    properties.clear();
    init();
}

void Tileset::load(xml::Xml& xml) {
    if (!xml.isInteger("firstgid") || !xml.isString("name") || !xml.isInteger("tilewidth") ||
        !xml.isInteger("tileheight"))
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
        xml.toBaseBlock();
        throw exception::Exception() << "Missing or wrong typed attribute 'source' in block 'image'";
    }
    imagepath = xml.getPath().getDirectory().plus(Path(xml.getString("source")), Path::RELATIVE);
    loadImage();
    if (xml.isString("trans")) {
        const std::string text = xml.getString("trans");
        char* end = nullptr;
        imagetrans = static_cast<u32>(std::strtoul(text.c_str(), &end, 16));
        if (*end != '\0')
            throw exception::Exception() << "Illegal image - transparency key '" << text << "'";
        setTransparentColor(gfx::Color(imagetrans << 8 | 0xFF));
        setTransparencyActive(true);
    } else {
        setTransparencyActive(false);
    }
    xml.toBaseBlock();

    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");
    cutIntoTiles();

    if (xml.toSubBlock("tile")) {
        unsigned n = 0;
        do {
            try {
                TilesetTile* tile = new TilesetTile(xml, *this);
                const u32 id = tile->getId();
                if (id >= tilevector.size()) {
                    delete tile;
                    throw exception::Exception() << "No tile with id '" << id << "' in a tileset of '"
                                                 << tilevector.size() << "' tiles";
                }
                delete tilevector[id];
                tilevector[id] = tile;
            } catch (const exception::Exception& e) {
                xml.toBaseBlock();
                throw exception::Exception()
                    << "Error whilst loading tile " << n << ": " << e.getDescription();
            }
            ++n;
        } while (xml.toNextBlock("tile"));
        xml.toBaseBlock();
    }
    fillEmptySlots();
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
    if (tilewidth == 0 || tileheight == 0)
        throw exception::Exception() << "Tilesize is 0";
    loadImage();
    cutIntoTiles();
    fillEmptySlots();
}

void Tileset::loadImage() {
    try {
        gfx::Bmp::load(imagepath);
    } catch (const exception::Exception& e) {
        throw exception::Exception() << "Error whilst loading Bmp: " << e.getDescription();
    }
}

// The steps are 32-bit like the sizes, so a size read as 4294967295 with a spacing of 1 is a step of 0 too.
void Tileset::cutIntoTiles() {
    const u32 stepx = tilewidth + spacing;
    const u32 stepy = tileheight + spacing;
    if (stepx == 0 || stepy == 0)
        throw exception::Exception() << "Tilesize is 0";
    width = tilesAlong(gfx::Bmp::getWidth(), margin, stepx);
    height = tilesAlong(gfx::Bmp::getHeight(), margin, stepy);
    if (width == 0 || height == 0)
        throw exception::Exception() << "No tiles found";
    tilevector.assign(std::size_t(width) * height, nullptr);
}

void Tileset::fillEmptySlots() {
    for (u32 id = 0; id < tilevector.size(); ++id)
        if (tilevector[id] == nullptr)
            tilevector[id] = new TilesetTile(id, *this);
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

u32 Tileset::getTileCount() const {
    return tilevector.size();
}

TilesetTile* Tileset::getTile(u32 id) {
    return id < tilevector.size() ? tilevector[id] : nullptr;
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
