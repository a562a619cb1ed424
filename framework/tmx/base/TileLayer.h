#ifndef FRAMEWORK_TMX_BASE_TILELAYER_H
#define FRAMEWORK_TMX_BASE_TILELAYER_H

#include "framework/etc/int.h"
#include "framework/tmx/base/Layer.h"
#include "framework/tmx/base/Properties.h"

#include <string>
#include <vector>

namespace xml {
class Xml;
}

namespace tmx::base {

class Map;

// A grid of global tile numbers, 0 being an empty cell.
class TileLayer : public Layer {
public:
    TileLayer(const Map& map);
    TileLayer(xml::Xml& xml, const Map& map);
    ~TileLayer();

    TileLayer() = delete;
    TileLayer(const TileLayer&) = delete;
    TileLayer& operator=(const TileLayer&) = delete;

    // Expects the cursor on a "layer" element and leaves it there.
    void load(xml::Xml& xml);

    const std::string& getName() const;
    u32 getWidth() const;
    u32 getHeight() const;
    Properties& getProperties();
    const Map& getMap() const;

    // The rows of cells that exist. A layer read without its data has its size but no cells, and a size
    // from a file can be billions of rows, so whoever walks the cells walks these.
    u32 getCellRowCount() const;
    // Column first. Cells the layer does not hold read as 0 and ignore writes.
    u32 getTile(unsigned x, unsigned y) const;
    void setTile(unsigned x, unsigned y, unsigned gid);
    void setName(const std::string& name);

private:
    friend class Map;

    // The map's copy: everything of `layer`, owned by `map`.
    TileLayer(const TileLayer& layer, const Map& map);

    void init();
    void clear();

    void setWidth(unsigned width) override;
    void setHeight(unsigned height) override;

    void readTileElements(xml::Xml& xml);
    void readCsvText(xml::Xml& xml);
    [[noreturn]] void failShortData(u64 cell);

    std::string name;
    u32 width;
    u32 height;
    Properties properties;
    const Map& map;
    std::vector<std::vector<u32>> tilevector;
};

} // namespace tmx::base

#endif
