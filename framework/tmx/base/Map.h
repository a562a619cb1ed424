#ifndef FRAMEWORK_TMX_BASE_MAP_H
#define FRAMEWORK_TMX_BASE_MAP_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/tmx/base/Layer.h"
#include "framework/tmx/base/Properties.h"

#include <string>
#include <vector>

namespace tmx::base {

class Tileset;

enum ORIENTATION {
    UNKNOWN = 0,
    ORTHOGONAL = 1,
    ISOMETRIC = 2,
};

// A tile map as read from a TMX file: its attributes, properties, tilesets and layers, all owned.
class Map {
public:
    Map();
    Map(const Path& path);
    Map(const Map& map);
    ~Map();

    Map& operator=(const Map& map);

    void load(const Path& path);
    void load(const Map& map);
    void clear();

    const std::string& getVersion() const;
    ORIENTATION getOrientation() const;
    u32 getWidth() const;
    u32 getHeight() const;
    u32 getTileWidth() const;
    u32 getTileHeight() const;
    Properties& getProperties();
    unsigned getTilesetCount() const;
    unsigned getLayerCount() const;
    Tileset& getTileset(unsigned index);
    const Tileset& getTilesetConst(unsigned index) const;
    Layer& getLayer(unsigned index);
    const Layer& getLayerConst(unsigned index) const;

    void setVersion(const std::string& version);
    void setOrientation(ORIENTATION orientation);
    void setTileWidth(unsigned tilewidth);
    void setTileHeight(unsigned tileheight);
    // These resize every layer as well.
    void setWidth(unsigned width);
    void setHeight(unsigned height);

    // The new tileset's numbers follow on from the last tileset's.
    Tileset& addTileset(const Path& imagepath, const std::string& name, unsigned tilewidth,
                        unsigned tileheight, unsigned margin, unsigned spacing);
    // Inserts an empty layer of the map's size before `index`, or at the end when there is no such layer.
    Layer& addLayer(unsigned index, LAYERTYPE type);

private:
    void init();

    std::string version;
    ORIENTATION orientation;
    u32 width;
    u32 height;
    u32 tilewidth;
    u32 tileheight;
    Properties properties;
    std::vector<Tileset*> tilesetvector;
    std::vector<Layer*> layervector;
};

} // namespace tmx::base

#endif
