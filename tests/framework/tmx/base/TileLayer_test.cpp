/*
 * Checks tmx::base::TileLayer, a grid of u32 gids read from a "layer" element. The element has
 * name, width and height attributes, an optional properties child and a "data" child. The data is
 * either "tile" elements with gid attributes or csv text, and it fills the grid row by row.
 * Helpers build the XML text and flatten the grid in row order through getTile. Further cases fix
 * each reader error and the state a failed load leaves behind. They show that layers read without
 * cells, and coordinates outside a layer, read 0 and ignore writes, and how setWidth and setHeight
 * keep the cells both sizes share.
 */
#include "framework/tmx/base/TileLayer.h"

#include "framework/tmx/base/Map.h"
#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tmx::base::TileLayer;

namespace {

// Attributes are pasted in as written, so callers supply complete name="value" text.
std::string layer(const std::string& attributes, const std::string& children) {
    return "<layer " + attributes + ">" + children + "</layer>";
}

// An empty string gives a "tile" element with no gid, which the layer reads as an empty cell. For
// example, {"1", ""} becomes <tile gid="1"/><tile/>.
std::string tiles(const std::vector<std::string>& gids) {
    std::string text;
    for (const std::string& gid : gids)
        text += gid.empty() ? "<tile/>" : "<tile gid=\"" + gid + "\"/>";
    return text;
}

// Uses y as the outer loop and x as the inner, so the vector follows the file's order. At width 3,
// cell (2, 0) is index 2 and cell (0, 1) is index 3.
std::vector<u32> cellsOf(const TileLayer& tilelayer) {
    std::vector<u32> cells;
    for (unsigned y = 0; y < tilelayer.getHeight(); ++y)
        for (unsigned x = 0; x < tilelayer.getWidth(); ++x)
            cells.push_back(tilelayer.getTile(x, y));
    return cells;
}

} // namespace

TEST(TileLayer, XmlTilesFillTheRowsInOrder) {
    const tmx::base::Map map;
    xml::Xml xml(layer("name=\"ground\" width=\"3\" height=\"2\"",
                       "<properties><property name=\"solid\" value=\"yes\"/></properties>"
                       "<data>" +
                           tiles({"1", "2", "3", "", "7a", "6", "9"}) + "</data>"));
    TileLayer tilelayer(xml, map);
    EXPECT_EQ(tilelayer.getName(), "ground");
    EXPECT_EQ(tilelayer.getWidth(), 3u);
    EXPECT_EQ(tilelayer.getHeight(), 2u);
    EXPECT_EQ(tilelayer.getProperties().getValue("solid"), "yes");
    // getMap returns the very Map given to the constructor; the check compares addresses.
    EXPECT_EQ(&tilelayer.getMap(), &map);
    // A tile without a whole decimal gid is an empty cell; tiles past the last cell are ignored.
    EXPECT_EQ(cellsOf(tilelayer), (std::vector<u32>{1, 2, 3, 0, 0, 6}));
    EXPECT_EQ(tilelayer.getTile(2, 0), 3u);
    EXPECT_EQ(xml.getBlockValue(), "layer");
}

TEST(TileLayer, CsvCellsCountAlongTheCondensedText) {
    const tmx::base::Map map;
    struct Case {
        const char* data;
        std::vector<u32> cells;
    };
    const Case cases[] = {
        {"1,2,3,\n4,5,6", {1, 2, 3, 4, 5, 6}},
        {"\n  1, 2,3,\r\n\t4,5,6\n", {1, 2, 3, 4, 5, 6}},
        {"1,x,3,-0,5,6,7,8", {1, 0, 3, 0, 5, 6}},
    };
    for (const Case& c : cases) {
        xml::Xml xml(layer("name=\"l\" width=\"3\" height=\"2\"",
                           std::string("<data encoding=\"csv\">") + c.data + "</data>"));
        const TileLayer tilelayer(xml, map);
        EXPECT_EQ(cellsOf(tilelayer), c.cells) << c.data;
        EXPECT_EQ(xml.getBlockValue(), "layer");
    }
}

// Tile editors mark flipped tiles in the top bits of the gid: every cell keeps the number the file gives.
TEST(TileLayer, GidsWithFlipBitsKeepTheirValueInBothEncodings) {
    const tmx::base::Map map;
    const std::vector<std::string> gids = {"2147483669", "3221225493", "4294967295",
                                           "-1",         "4294967296", "21"};
    const std::vector<u32> cells = {2147483669u, 3221225493u, 4294967295u, 4294967295u, 4294967295u, 21};
    std::string csv;
    for (const std::string& gid : gids)
        csv += (csv.empty() ? "" : ",") + gid;
    const std::string data[] = {"<data>" + tiles(gids) + "</data>",
                                "<data encoding=\"csv\">" + csv + "</data>"};
    for (const std::string& d : data) {
        xml::Xml xml(layer("name=\"l\" width=\"3\" height=\"2\"", d));
        EXPECT_EQ(cellsOf(TileLayer(xml, map)), cells) << d;
    }
}

TEST(TileLayer, ReaderErrors) {
    struct Case {
        std::string document;
        std::string message;
    };
    const std::string size = "name=\"l\" width=\"3\" height=\"2\"";
    const Case cases[] = {
        {layer("width=\"3\" height=\"2\"", ""), "Missing or wrong typed attribute"},
        {layer("name=\"l\" width=\"3.5\" height=\"2\"", ""), "Missing or wrong typed attribute"},
        {layer("name=\"l\" width=\"3\"", ""), "Missing or wrong typed attribute"},
        {layer(size, "<properties><property value=\"1\"/></properties>"),
         "Error whilst loading properties: Missing or wrong typed attribute"},
        {layer(size, "<data>" + tiles({"1", "2", "3", "4", "5"}) + "</data>"),
         "Not enough 'tile's specified in 'data'. Layersize is '3x2', but parsing ends at tile '1x1'"},
        {layer(size, "<data>" + tiles({"1", "2", "3", "4"}) + "</data>"),
         "Not enough 'tile's specified in 'data'. Layersize is '3x2', but parsing ends at tile '0x1'"},
        {layer(size, "<data><!-- no tiles --></data>"),
         "No 'tile' subblock found in 'data', but layersize is '3x2'"},
        // Without the comma after 3, "3 4" is one cell: five values for six cells.
        {layer(size, "<data encoding=\"csv\">1,2,3\n4,5,6</data>"),
         "Not enough 'tile's specified in 'data'. Layersize is '3x2', but parsing ends at tile '2x1'"},
        {layer(size, "<data encoding=\"csv\"></data>"),
         "In csv encoded layer: First block in 'data' isn't of type 'XML_BLOCK_TEXT'"},
        {layer(size, "<data encoding=\"csv\"><tile gid=\"1\"/>1,2,3,4,5,6</data>"),
         "In csv encoded layer: First block in 'data' isn't of type 'XML_BLOCK_TEXT'"},
        // Sizes from the file are checked against the data before any grid is made.
        {layer("name=\"l\" width=\"-1\" height=\"-1\"", "<data>" + tiles({"1", "2"}) + "</data>"),
         "Not enough 'tile's specified in 'data'. Layersize is '4294967295x4294967295', but parsing ends at "
         "tile '1x0'"},
        {layer("name=\"l\" width=\"100000\" height=\"100000\"", "<data encoding=\"csv\">1,2,3</data>"),
         "Not enough 'tile's specified in 'data'. Layersize is '100000x100000', but parsing ends at tile "
         "'3x0'"},
        // 65536 x 65536 wraps to 0 in 32 bits, yet this layer has cells and no tiles.
        {layer("name=\"l\" width=\"65536\" height=\"65536\"", "<data/>"),
         "No 'tile' subblock found in 'data', but layersize is '65536x65536'"},
    };
    const tmx::base::Map map;
    for (const Case& c : cases) {
        xml::Xml xml(c.document);
        // Built from the map alone, so the layer can be inspected after load throws.
        TileLayer tilelayer(map);
        EXPECT_EQ(test::messageOf([&] { tilelayer.load(xml); }), c.message) << c.document;
        // Only when tiles run short or are absent is the size expected back at 0 x 0. The name was
        // read before the failure, so it stays.
        if (c.message.rfind("Not enough", 0) == 0 || c.message.rfind("No 'tile'", 0) == 0) {
            EXPECT_EQ(tilelayer.getWidth(), 0u) << c.document;
            EXPECT_EQ(tilelayer.getHeight(), 0u) << c.document;
            EXPECT_EQ(tilelayer.getName(), "l");
        }
        // Whatever the error, cell (0, 0) reads 0 afterwards.
        EXPECT_EQ(tilelayer.getTile(0, 0), 0u) << c.document;
    }
}

TEST(TileLayer, LayersWithoutCellsAreSafeToUse) {
    struct Case {
        std::string document;
        u32 width;
        u32 height;
    };
    const Case cases[] = {
        {layer("name=\"l\" width=\"3\" height=\"2\"", "<data encoding=\"base64\">AAAAAQ==</data>"), 3, 2},
        {layer("name=\"l\" width=\"-1\" height=\"-1\"", ""), 4294967295u, 4294967295u},
        {layer("name=\"l\" width=\"0\" height=\"0\"", "<data/>"), 0, 0},
        {layer("name=\"l\" width=\"0\" height=\"-2\"", "<data>" + tiles({"1"}) + "</data>"), 0, 4294967294u},
        {layer("name=\"l\" width=\"-2\" height=\"0\"", "<data encoding=\"csv\">1</data>"), 4294967294u, 0},
    };
    const tmx::base::Map map;
    for (const Case& c : cases) {
        xml::Xml xml(c.document);
        TileLayer tilelayer(xml, map);
        EXPECT_EQ(tilelayer.getWidth(), c.width) << c.document;
        EXPECT_EQ(tilelayer.getHeight(), c.height) << c.document;
        // Writes are dropped on these layers. (1, 1) still reads 0 afterwards, as does the far
        // corner (4294967295, 4294967295).
        tilelayer.setTile(1, 1, 7);
        EXPECT_EQ(tilelayer.getTile(1, 1), 0u) << c.document;
        EXPECT_EQ(tilelayer.getTile(4294967295u, 4294967295u), 0u) << c.document;
    }
}

TEST(TileLayer, CellsOutsideTheLayerReadEmptyAndIgnoreWrites) {
    const tmx::base::Map map;
    xml::Xml xml(layer("name=\"l\" width=\"3\" height=\"2\"", "<data encoding=\"csv\">1,2,3,4,5,6</data>"));
    TileLayer tilelayer(xml, map);
    // (3, 0) and (0, 2) lie just past the width and the height and are ignored. Only (1, 1),
    // row-order index 4, takes the 9.
    tilelayer.setTile(3, 0, 9);
    tilelayer.setTile(0, 2, 9);
    tilelayer.setTile(1, 1, 9);
    EXPECT_EQ(tilelayer.getTile(3, 0), 0u);
    EXPECT_EQ(tilelayer.getTile(0, 2), 0u);
    EXPECT_EQ(cellsOf(tilelayer), (std::vector<u32>{1, 2, 3, 4, 9, 6}));
}

TEST(TileLayer, ResizingKeepsTheCellsBothSizesShare) {
    const tmx::base::Map map;
    xml::Xml xml(layer("name=\"l\" width=\"3\" height=\"2\"", "<data encoding=\"csv\">1,2,3,4,5,6</data>"));
    TileLayer tilelayer(xml, map);
    tmx::base::Layer& asLayer = tilelayer;
    // Widening from 3 to 5 keeps each cell at its x and pads each row with two zeros. Rows 1,2,3
    // and 4,5,6 become 1,2,3,0,0 and 4,5,6,0,0.
    asLayer.setWidth(5);
    EXPECT_EQ(cellsOf(tilelayer), (std::vector<u32>{1, 2, 3, 0, 0, 4, 5, 6, 0, 0}));
    asLayer.setHeight(1);
    // Shrinking to one row drops the second row for good. Growing back to three rows adds rows of
    // zeros and does not restore it.
    asLayer.setHeight(3);
    EXPECT_EQ(cellsOf(tilelayer), (std::vector<u32>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Narrowing to 2 cuts each row down to its first two cells.
    asLayer.setWidth(2);
    EXPECT_EQ(cellsOf(tilelayer), (std::vector<u32>{1, 2, 0, 0, 0, 0}));

    // Of a layer read without cells, a new width changes no rows, and a new height makes only the rows
    // from the old height on.
    xml::Xml unread(layer("name=\"l\" width=\"2\" height=\"2\"", "<data encoding=\"zlib\">eJw=</data>"));
    TileLayer resized(unread, map);
    tmx::base::Layer& resizedLayer = resized;
    resizedLayer.setWidth(3);
    // The write at (2, 1) lies inside the new width, yet it is ignored because widening made no
    // rows.
    resized.setTile(2, 1, 4);
    EXPECT_EQ(resized.getWidth(), 3u);
    EXPECT_EQ(cellsOf(resized), (std::vector<u32>(6, 0)));
    resizedLayer.setHeight(3);
    for (unsigned y = 0; y < 3; ++y)
        resized.setTile(2, y, 4);
    // Of the three writes at x = 2, only (2, 2) lands, so 4 ends up as the last of the nine cells.
    EXPECT_EQ(cellsOf(resized), (std::vector<u32>{0, 0, 0, 0, 0, 0, 0, 0, 4}));

    // Nor does a new width turn the size such a layer was read with into a grid.
    xml::Xml tall(layer("name=\"l\" width=\"2\" height=\"-1\"", "<data encoding=\"base64\">AAAA</data>"));
    TileLayer unmade(tall, map);
    static_cast<tmx::base::Layer&>(unmade).setWidth(3);
    // Height -1 wraps to 4294967295. After widening, (2, 0) still reads 0.
    EXPECT_EQ(unmade.getTile(2, 0), 0u);
}
