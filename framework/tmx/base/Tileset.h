#ifndef FRAMEWORK_TMX_BASE_TILESET_H
#define FRAMEWORK_TMX_BASE_TILESET_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/Properties.h"

#include <map>
#include <string>

namespace gfx {
class ImageSet;
}

namespace xml {
class Xml;
}

namespace tmx::base {

class Map;
class TilesetTile;

// An image cut into equal tiles, which own the global tile numbers from `firstgid` on, row by row.
class Tileset : public gfx::Bmp {
public:
    // Reads the "tileset" element under the cursor and leaves the cursor there.
    Tileset(xml::Xml& xml, const Map& map);
    Tileset(const Path& imagepath, u32 firstgid, const std::string& name, u32 tilewidth, u32 tileheight,
            u32 margin, u32 spacing, const Map& map);
    ~Tileset();

    Tileset() = delete;
    Tileset(const Tileset&) = delete;
    Tileset& operator=(const Tileset&) = delete;

    const Path& getImagePath() const;
    u32 getFirstGid() const;
    const std::string& getName() const;
    u32 getTileWidth() const;
    u32 getTileHeight() const;
    u32 getMargin() const;
    u32 getSpacing() const;
    // Tiles across and down the image.
    u32 getWidth() const;
    u32 getHeight() const;
    u32 getTileCount() const;
    // Null when `id` is not below the tile count. A tile without a record of its own gets a plain one
    // on its first request.
    TilesetTile* getTile(u32 id);
    Properties& getProperties();
    const Map& getMap() const;
    void setName(const std::string& name);

private:
    friend class Map;

    // Without `images` the tileset shares with no other.
    Tileset(xml::Xml& xml, const Map& map, gfx::ImageSet* images);
    // The map's copy: image, geometry, properties and tile records of `tileset`, owned by `map`.
    Tileset(const Tileset& tileset, const Map& map);

    void init();
    void clear();

    void load(xml::Xml& xml, gfx::ImageSet& images);
    void load(const Path& imagepath, u32 firstgid, const std::string& name, u32 tilewidth, u32 tileheight,
              u32 margin, u32 spacing);
    void loadImage(gfx::ImageSet& images);
    void cutIntoTiles();

    Path imagepath;
    u32 imagetrans;
    u32 firstgid;
    std::string name;
    u32 tilewidth;
    u32 tileheight;
    u32 margin;
    u32 spacing;
    u32 width;
    u32 height;
    Properties properties;
    // Records by local id, only for the tiles that have one: an image of many small tiles holds millions,
    // and most have nothing of their own.
    std::map<u32, TilesetTile*> tilerecords;
    const Map& map;
};

} // namespace tmx::base

#endif
