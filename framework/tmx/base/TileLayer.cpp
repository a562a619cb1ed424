#include "framework/tmx/base/TileLayer.h"

#include "framework/exception/Exception.h"
#include "framework/util/Csv.h"
#include "framework/util/string.h"
#include "framework/xml/Xml.h"

namespace tmx::base {

namespace {

typedef std::vector<std::vector<u32>> Grid;

// `height` rows of `width` empty cells; a grid without cells gets no rows at all, so that a size of
// 0 x 4294967295 read from a file costs nothing.
Grid emptyGrid(u32 width, u32 height) {
    if (width == 0 || height == 0)
        return Grid();
    return Grid(height, std::vector<u32>(width, 0));
}

// The cursor's integer read, but unsigned: a gid with its top flip bit set keeps the value the file gives.
u32 gidOf(const xml::Xml& xml) {
    u32 gid = static_cast<u32>(xml.getInteger("gid"));
    if (xml.isInteger("gid")) {
        const std::string text = xml.getString("gid");
        util::string_read_unsigned(text.c_str(), text.size(), gid);
    }
    return gid;
}

} // namespace

TileLayer::TileLayer(const Map& map) : Layer(LAYER_TILELAYER), map(map) {
    init();
}

TileLayer::TileLayer(xml::Xml& xml, const Map& map) : Layer(LAYER_TILELAYER), map(map) {
    init();
    load(xml);
}

TileLayer::TileLayer(const TileLayer& layer, const Map& map)
    : Layer(layer), name(layer.name), width(layer.width), height(layer.height), properties(layer.properties),
      map(map), tilevector(layer.tilevector) {}

TileLayer::~TileLayer() {
    clear();
}

void TileLayer::init() {
    width = 0;
    height = 0;
}

void TileLayer::clear() {
    tilevector.clear();
    properties.clear();
    name.clear();
    init();
}

void TileLayer::load(xml::Xml& xml) {
    clear();
    if (!xml.isString("name") || !xml.isInteger("width") || !xml.isInteger("height"))
        throw exception::Exception() << "Missing or wrong typed attribute";
    name = xml.getString("name");
    width = static_cast<u32>(xml.getInteger("width"));
    height = static_cast<u32>(xml.getInteger("height"));
    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");
    if (xml.toSubBlock("data")) {
        const std::string encoding = xml.isString("encoding") ? xml.getString("encoding") : "xml";
        // Other encodings (base64, compressed) are not read: the layer keeps its size without cells.
        if (encoding == "xml")
            readTileElements(xml);
        else if (encoding == "csv")
            readCsvText(xml);
        xml.toBaseBlock();
    }
}

// The sizes come from the file, so the tiles are counted before a grid of that size is made.
void TileLayer::readTileElements(xml::Xml& xml) {
    const u64 cells = u64(width) * height;
    const u32 tiles = xml.getSubBlockCount("tile");
    if (tiles == 0) {
        if (cells == 0)
            return;
        exception::Exception error;
        error << "No 'tile' subblock found in 'data', but layersize is '" << width << "x" << height << "'";
        init();
        throw error;
    }
    if (tiles < cells)
        failShortData(tiles - 1);
    xml.toSubBlock("tile");
    tilevector = emptyGrid(width, height);
    for (u32 y = 0; y < tilevector.size(); ++y)
        for (u32 x = 0; x < width; ++x) {
            tilevector[y][x] = gidOf(xml);
            xml.toNextBlock("tile");
        }
    xml.toBaseBlock();
}

void TileLayer::readCsvText(xml::Xml& xml) {
    if (!xml.toSubBlock() || xml.getBlockType() != xml::XML_BLOCK_TEXT)
        throw exception::Exception()
            << "In csv encoded layer: First block in 'data' isn't of type 'XML_BLOCK_TEXT'";
    const util::Csv csv(xml.getBlockValue(), ",");
    const u64 values = csv.getLineCount() == 0 ? 0 : csv.getCellCount(0);
    if (values < u64(width) * height)
        failShortData(values);
    tilevector = emptyGrid(width, height);
    for (u32 y = 0; y < tilevector.size(); ++y)
        for (u32 x = 0; x < width; ++x)
            tilevector[y][x] = csv.getInteger(0, width * y + x);
    xml.toBaseBlock();
}

// `cell` counts along the rows; it is the cell that names where the data ended.
void TileLayer::failShortData(u64 cell) {
    exception::Exception error;
    error << "Not enough 'tile's specified in 'data'. Layersize is '" << width << "x" << height
          << "', but parsing ends at tile '" << cell % width << "x" << cell / width << "'";
    init();
    throw error;
}

const std::string& TileLayer::getName() const {
    return name;
}

u32 TileLayer::getWidth() const {
    return width;
}

u32 TileLayer::getHeight() const {
    return height;
}

Properties& TileLayer::getProperties() {
    return properties;
}

const Map& TileLayer::getMap() const {
    return map;
}

u32 TileLayer::getCellRowCount() const {
    return width == 0 ? 0 : static_cast<u32>(tilevector.size());
}

u32 TileLayer::getTile(unsigned x, unsigned y) const {
    if (y >= tilevector.size() || x >= tilevector[y].size())
        return 0;
    return tilevector[y][x];
}

void TileLayer::setTile(unsigned x, unsigned y, unsigned gid) {
    if (y < tilevector.size() && x < tilevector[y].size())
        tilevector[y][x] = gid;
}

void TileLayer::setName(const std::string& name) {
    this->name = name;
}

// Only existing rows change: a layer read without cells gets no cells from a new width.
void TileLayer::setWidth(unsigned width) {
    for (std::vector<u32>& row : tilevector)
        row.resize(width, 0);
    this->width = width;
}

void TileLayer::setHeight(unsigned height) {
    tilevector.resize(height);
    for (u64 y = this->height; y < height; ++y)
        tilevector[y].assign(width, 0);
    this->height = height;
}

} // namespace tmx::base
