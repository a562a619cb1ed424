/*
 * Tests the TMX map reader and editor against documents written into each test's own temporary
 * folder, next to a 24 by 16 tileset image of six 8 by 8 tiles made in SetUp. The cases cover the
 * root attributes and the chain of nested error messages. They also cover the order in which
 * properties, tilesets and layers are taken from a document, and what a failed or repeated load
 * leaves behind. Further cases check that copies point their tilesets, layers and objects back at
 * the new map, that resizing the map resizes its layers, and how decoded tileset images are shared
 * and bounded.
 */
#include "framework/tmx/base/Map.h"

#include "framework/tmx/base/Object.h"
#include "framework/tmx/base/Objectgroup.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/tmx/base/TilesetTile.h"
#include "harness/TempDir.h"
#include "tests/support/ImageDecodes.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/Tmx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

using tmx::base::Map;
using namespace test::tmx;

namespace {

// Names tiles.bmp, so with 8 by 8 tiles it gives six tiles, gids 1 to 6.
const std::string TILESET = "<tileset firstgid=\"1\" name=\"blocks\" tilewidth=\"8\" tileheight=\"8\">"
                            "<image source=\"tiles.bmp\"/></tileset>";
// A 4 by 3 layer read row by row: cell (0,0) is 1, (2,1) is 7 and (3,2) is 1, the values the load
// and copy tests check.
const std::string LAYER = "<layer name=\"ground\" width=\"4\" height=\"3\"><data encoding=\"csv\">"
                          "1,2,3,4,\n5,6,7,8,\n0,0,0,1</data></layer>";
const std::string GROUP = "<objectgroup name=\"spawns\" width=\"4\" height=\"3\">"
                          "<object name=\"start\" x=\"8\" y=\"16\"/></objectgroup>";

// Throws std::bad_cast when the layer at that index is no tile layer, so a wrong layer order fails
// the test instead of reading the wrong type.
tmx::base::TileLayer& tileLayer(Map& map, unsigned index) {
    return dynamic_cast<tmx::base::TileLayer&>(map.getLayer(index));
}

} // namespace

class MapTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // Documents name tiles.bmp, so it must exist before any map is loaded; 24 by 16 pixels
        // with 8 by 8 tiles makes three columns and two rows.
        writeTileImage(dir, "tiles.bmp", 24, 16, 8, 8);
    }

    // Each call overwrites map.tmx and returns its path, so a map only ever reads the latest
    // document written.
    std::string write(const std::string& children, const std::string& attributes = ORTHOGONAL_8) {
        return dir.write("map.tmx", tmxDocument(attributes, children));
    }

    test::TempDir dir;
};

TEST_F(MapTest, ReadsTheRootAttributesAndAnyOrientationText) {
    struct Case {
        const char* orientation;
        tmx::base::ORIENTATION expected;
    };
    // Orientation text must match exactly: a capitalised name, an unknown one or an empty one
    // reads as UNKNOWN rather than failing the load.
    const Case cases[] = {
        {"orthogonal", tmx::base::ORTHOGONAL},
        {"isometric", tmx::base::ISOMETRIC},
        {"Orthogonal", tmx::base::UNKNOWN},
        {"hexagonal", tmx::base::UNKNOWN},
        {"", tmx::base::UNKNOWN},
    };
    for (const Case& c : cases) {
        const Map map(
            Path(write("", std::string("version=\"1.2\" orientation=\"") + c.orientation +
                               "\" width=\"20\" height=\"15\" tilewidth=\"32\" tileheight=\"16\"")));
        EXPECT_EQ(map.getOrientation(), c.expected) << c.orientation;
        EXPECT_EQ(map.getVersion(), "1.2");
        EXPECT_EQ(map.getWidth(), 20u);
        EXPECT_EQ(map.getHeight(), 15u);
        EXPECT_EQ(map.getTileWidth(), 32u);
        EXPECT_EQ(map.getTileHeight(), 16u);
        EXPECT_EQ(map.getTilesetCount(), 0u);
        EXPECT_EQ(map.getLayerCount(), 0u);
    }
}

TEST_F(MapTest, ReaderErrorsNameTheWholeChain) {
    const std::string missing = dir.file("missing.tmx");
    const std::string badLayer = "<layer name=\"l\" width=\"2\" height=\"1\"><data><tile/></data></layer>";
    const std::string shortLayer =
        "Not enough 'tile's specified in 'data'. Layersize is '2x1', but parsing ends at tile '0x0'";
    struct Case {
        std::string document;
        std::string message;
    };
    // Each message carries the prefix of every enclosing block, innermost last. A fractional
    // width, a missing tileheight and a missing version all give the one root message. For the
    // layer index, comments are skipped but text counts: a comment before the bad layer leaves it
    // at 0, while a text block before it makes it 1.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><tileset/>", "Couldn't find root block 'map'"},
        {tmxDocument("version=\"1\" orientation=\"orthogonal\" width=\"10.5\" height=\"1\" tilewidth=\"8\" "
                     "tileheight=\"8\"",
                     ""),
         "Missing or wrong typed attribute in root block 'map'"},
        {tmxDocument("version=\"1\" orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\"", ""),
         "Missing or wrong typed attribute in root block 'map'"},
        {tmxDocument("orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"",
                     ""),
         "Missing or wrong typed attribute in root block 'map'"},
        {tmxDocument(ORTHOGONAL_8, "<properties><property name=\"speed\"/></properties>"),
         "Error whilst loading properties: Missing or wrong typed attribute"},
        {tmxDocument(ORTHOGONAL_8,
                     TILESET + "<tileset firstgid=\"7\" name=\"b\" tilewidth=\"8\" tileheight=\"8\"/>"),
         "Error whilst loading tileset 1: Missing block 'image'"},
        {tmxDocument(ORTHOGONAL_8, "<tileset firstgid=\"1\" name=\"b\" tilewidth=\"8\" tileheight=\"8\">"
                                   "<image source=\"tiles.bmp\"/><tile id=\"0\"/><tile id=\"1\"><properties>"
                                   "<property name=\"x\"/></properties></tile></tileset>"),
         "Error whilst loading tileset 0: Error whilst loading tile 1: Error whilst reading properties: "
         "Missing "
         "or wrong typed attribute"},
        // Layers are numbered among all the blocks of the map: properties, tilesets, any other element.
        {tmxDocument(ORTHOGONAL_8, "<properties/>" + TILESET + TILESET + badLayer),
         "Error whilst loading tilelayer (layer 3): " + shortLayer},
        {tmxDocument(ORTHOGONAL_8, LAYER + "<properties/><properties/><editor/>" + badLayer),
         "Error whilst loading tilelayer (layer 4): " + shortLayer},
        {tmxDocument(ORTHOGONAL_8, "<!-- not a block -->" + badLayer + TILESET),
         "Error whilst loading tilelayer (layer 0): " + shortLayer},
        {tmxDocument(ORTHOGONAL_8, "a text block" + badLayer),
         "Error whilst loading tilelayer (layer 1): " + shortLayer},
        {tmxDocument(ORTHOGONAL_8, "<layer name=\"l\" width=\"2\" height=\"1\"><properties><property/>"
                                   "</properties></layer>"),
         "Error whilst loading tilelayer (layer 0): Error whilst loading properties: Missing or wrong typed "
         "attribute"},
        {tmxDocument(ORTHOGONAL_8, "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3\n"
                                   "4,5,6</data></layer>"),
         "Error whilst loading tilelayer (layer 0): Not enough 'tile's specified in 'data'. Layersize is "
         "'3x2', "
         "but parsing ends at tile '2x1'"},
        {tmxDocument(ORTHOGONAL_8,
                     "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\"/></layer>"),
         "Error whilst loading tilelayer (layer 0): In csv encoded layer: First block in 'data' isn't of "
         "type "
         "'XML_BLOCK_TEXT'"},
        {tmxDocument(ORTHOGONAL_8, "<layer width=\"3\" height=\"2\"/>"),
         "Error whilst loading tilelayer (layer 0): Missing or wrong typed attribute"},
        {tmxDocument(ORTHOGONAL_8,
                     "<properties/>" + TILESET + LAYER + LAYER +
                         "<objectgroup name=\"g\" width=\"1\" height=\"1\"><object x=\"1\" y=\"1\"/>"
                         "<object x=\"2\"/></objectgroup>"),
         "Error whilst loading objectgroup (layer 4): Error whilst loading object 1: Missing or wrong typed "
         "attribute"},
        {tmxDocument(ORTHOGONAL_8, "<objectgroup name=\"g\" width=\"1\" height=\"1\"><object x=\"1\" y=\"1\">"
                                   "<properties><property name=\"p\"/></properties></object></objectgroup>"),
         "Error whilst loading objectgroup (layer 0): Error whilst loading object 0: Error whilst loading "
         "properties: Missing or wrong typed attribute"},
        {tmxDocument(ORTHOGONAL_8, "<objectgroup width=\"1\" height=\"1\"/>"),
         "Error whilst loading objectgroup (layer 0): Missing or wrong type attribute"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write("map.tmx", c.document);
        EXPECT_EQ(test::messageOf([&] { Map{Path(file)}; }), c.message) << c.document;
    }
    // A file that cannot be opened is reported with its path and a zero row and column.
    EXPECT_EQ(test::messageOf([&] { Map{Path(missing)}; }),
              "Error in doc '" + missing + "': Failed to open file row: 0 column: 0");
}

TEST_F(MapTest, TilesetsAreReadFirstAndLayersKeepTheirDocumentOrder) {
    // The group, an unknown editor element and the layer all stand before the tileset, and two
    // properties blocks come last.
    Map map(Path(write(GROUP + "<editor/>" + LAYER + TILESET +
                       "<properties><property name=\"speed\" value=\"2\"/>"
                       "</properties><properties><property name=\"speed\" value=\"9\"/></properties>")));
    // Only the first properties block is kept, so speed is 2, not the 9 of the second.
    EXPECT_EQ(map.getProperties().getValue("speed"), "2");
    ASSERT_EQ(map.getTilesetCount(), 1u);
    EXPECT_EQ(map.getTileset(0).getName(), "blocks");
    EXPECT_EQ(&map.getTilesetConst(0).getMap(), &map);
    // The editor element is not a layer, so the group and the tile layer keep their document order
    // at indices 0 and 1.
    ASSERT_EQ(map.getLayerCount(), 2u);
    EXPECT_EQ(map.getLayer(0).getType(), tmx::base::LAYER_OBJECTGROUP);
    EXPECT_EQ(map.getLayerConst(1).getType(), tmx::base::LAYER_TILELAYER);
    EXPECT_EQ(tileLayer(map, 1).getTile(3, 2), 1u);
    EXPECT_EQ(&tileLayer(map, 1).getMap(), &map);

    // An out-of-range index throws with the index and the vector size, from the const and
    // non-const getters alike.
    EXPECT_EQ(test::messageOf([&] { map.getLayer(2); }), "No such layer with index '2'. Vectorsize is '2'");
    EXPECT_EQ(test::messageOf([&] { map.getLayerConst(7); }),
              "No such layer with index '7'. Vectorsize is '2'");
    EXPECT_EQ(test::messageOf([&] { map.getTileset(1); }),
              "No such tileset with index '1'. Vectorsize is '1'");
    // A default map holds no tilesets, so even index 0 is out of range.
    const Map empty;
    EXPECT_EQ(test::messageOf([&] { empty.getTilesetConst(0); }),
              "No such tileset with index '0'. Vectorsize is '0'");
}

TEST_F(MapTest, AFailedLoadKeepsWhatWasCompletedAndTheNextLoadReplacesIt) {
    Map map;
    const std::string broken =
        write("<properties><property name=\"a\" value=\"1\"/></properties>" + TILESET + LAYER +
              "<layer name=\"bad\" width=\"9\" height=\"9\"><data/></layer>" + LAYER);
    EXPECT_NE(test::messageOf([&] { map.load(Path(broken)); }), test::NO_EXCEPTION);
    // What was read before the failure stays: the property, the tileset, the first layer and the
    // root width of 4.
    EXPECT_EQ(map.getProperties().getValue("a"), "1");
    EXPECT_EQ(map.getTilesetCount(), 1u);
    EXPECT_EQ(map.getLayerCount(), 1u);
    EXPECT_EQ(map.getWidth(), 4u);

    // A successful load starts from empty: the old property and tileset are gone, and the group is
    // the only layer.
    map.load(
        Path(write(GROUP, "version=\"2\" orientation=\"isometric\" width=\"6\" height=\"5\" tilewidth=\"16\" "
                          "tileheight=\"8\"")));
    EXPECT_FALSE(map.getProperties().hasValue("a"));
    EXPECT_EQ(map.getTilesetCount(), 0u);
    EXPECT_EQ(map.getLayerCount(), 1u);
    EXPECT_EQ(map.getOrientation(), tmx::base::ISOMETRIC);
    EXPECT_EQ(map.getWidth(), 6u);

    // clear also resets the root attributes, to an empty version, UNKNOWN orientation and zero
    // sizes.
    map.clear();
    EXPECT_EQ(map.getLayerCount(), 0u);
    EXPECT_EQ(map.getVersion(), "");
    EXPECT_EQ(map.getOrientation(), tmx::base::UNKNOWN);
    EXPECT_EQ(map.getTileWidth(), 0u);
}

TEST_F(MapTest, ACopyOwnsEverythingItHolds) {
    auto source = std::make_unique<Map>(Path(
        write(TILESET + LAYER + GROUP + "<properties><property name=\"speed\" value=\"2\"/></properties>")));
    // The source is edited and then destroyed after copying, so the checks below show the copy
    // neither shares its cells and properties nor points back at it.
    Map copy(*source);
    tileLayer(*source, 0).setTile(0, 0, 9);
    source->getProperties().addProperty("speed", "5");
    const Map* sourceAddress = source.get();
    source.reset();

    EXPECT_EQ(copy.getProperties().getValue("speed"), "2");
    EXPECT_EQ(copy.getVersion(), "1.0");
    ASSERT_EQ(copy.getTilesetCount(), 1u);
    tmx::base::Tileset& tileset = copy.getTileset(0);
    EXPECT_EQ(&tileset.getMap(), &copy);
    // tiles.bmp gives the copied tileset six tiles in three columns.
    EXPECT_EQ(tileset.getTileCount(), 6u);
    EXPECT_EQ(&tileset.getTile(3)->getTileset(), &tileset);
    EXPECT_EQ(tileset.getWidth(), 3u);

    ASSERT_EQ(copy.getLayerCount(), 2u);
    tmx::base::TileLayer& cells = tileLayer(copy, 0);
    EXPECT_EQ(&cells.getMap(), &copy);
    EXPECT_NE(&cells.getMap(), sourceAddress);
    // The source's cell (0,0) was set to 9 before it was destroyed; the copy still holds LAYER's
    // 1.
    EXPECT_EQ(cells.getTile(0, 0), 1u);
    EXPECT_EQ(cells.getTile(2, 1), 7u);
    const auto& group = dynamic_cast<const tmx::base::Objectgroup&>(copy.getLayer(1));
    EXPECT_EQ(&group.getMap(), &copy);
    ASSERT_EQ(group.getObjectCount(), 1u);
    EXPECT_EQ(group.getObject(0).getName(), "start");
    EXPECT_DOUBLE_EQ(group.getObject(0).y, 16.0);
    EXPECT_EQ(&group.getObject(0).getObjectgroup(), &group);

    // Assignment replaces the old content; assigning a map to itself keeps it.
    Map assigned(Path(write(LAYER + LAYER + LAYER)));
    // The three layers of assigned give way to the copy's two, and the copied layer points at
    // assigned, not at copy.
    assigned = copy;
    EXPECT_EQ(assigned.getLayerCount(), 2u);
    EXPECT_EQ(&tileLayer(assigned, 0).getMap(), &assigned);
    Map& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.getLayerCount(), 2u);
    EXPECT_EQ(assigned.getTilesetCount(), 1u);
}

TEST_F(MapTest, EditingTilesetsAndLayers) {
    Map map;
    map.setWidth(20);
    map.setHeight(15);
    // Gid 0 is the empty cell, so numbering starts at 1 and runs on without a gap.
    const tmx::base::Tileset& first = map.addTileset(Path(dir.file("tiles.bmp")), "first", 4, 4, 0, 0);
    EXPECT_EQ(first.getFirstGid(), 1u);
    // With 4 by 4 tiles the 24 by 16 image holds 6 columns by 4 rows, 24 tiles, so gids run 1 to
    // 24 and the next tileset starts at 25.
    EXPECT_EQ(first.getTileCount(), 24u);
    EXPECT_EQ(&first.getMap(), &map);
    EXPECT_EQ(map.addTileset(Path(dir.file("tiles.bmp")), "second", 8, 8, 0, 0).getFirstGid(), 25u);
    EXPECT_EQ(map.getTileset(1).getName(), "second");
    // 32 by 32 tiles don't fit the 24 by 16 image, so the add throws and the tileset count stays
    // at 2.
    EXPECT_NE(test::messageOf([&] { map.addTileset(Path(dir.file("tiles.bmp")), "big", 32, 32, 0, 0); }),
              test::NO_EXCEPTION);
    EXPECT_EQ(map.getTilesetCount(), 2u);

    // Index 0 inserts at the front and an index past the end appends: the group added second ends
    // at 0, the first tile layer moves to 1, and index 7 with two layers lands at 2.
    map.addLayer(0, tmx::base::LAYER_TILELAYER);
    map.addLayer(0, tmx::base::LAYER_OBJECTGROUP);
    tmx::base::Layer& third = map.addLayer(7, tmx::base::LAYER_TILELAYER);
    ASSERT_EQ(map.getLayerCount(), 3u);
    EXPECT_EQ(&map.getLayer(2), &third);
    EXPECT_EQ(map.getLayer(0).getType(), tmx::base::LAYER_OBJECTGROUP);
    const auto& added = dynamic_cast<const tmx::base::TileLayer&>(third);
    // A new tile layer takes the map's 20 by 15 size.
    EXPECT_EQ(added.getWidth(), 20u);
    EXPECT_EQ(added.getHeight(), 15u);
    EXPECT_EQ(&added.getMap(), &map);

    tileLayer(map, 1).setTile(19, 14, 3);
    // Widening the map widens each layer, the object group too, and keeps cells already set; new
    // cells read 0.
    map.setWidth(30);
    EXPECT_EQ(tileLayer(map, 1).getWidth(), 30u);
    EXPECT_EQ(tileLayer(map, 1).getTile(19, 14), 3u);
    tileLayer(map, 1).setTile(29, 14, 4);
    EXPECT_EQ(tileLayer(map, 1).getTile(29, 14), 4u);
    EXPECT_EQ(tileLayer(map, 2).getTile(29, 0), 0u);
    EXPECT_EQ(dynamic_cast<const tmx::base::Objectgroup&>(map.getLayer(0)).getWidth(), 30u);
    // Shrinking the height drops rows, so the cell set at row 14 now reads 0 rather than throwing.
    map.setHeight(10);
    EXPECT_EQ(tileLayer(map, 1).getHeight(), 10u);
    EXPECT_EQ(tileLayer(map, 1).getTile(19, 14), 0u);
}

// By whatever path, a link's too, the tilesets of one map decode an image file once, and each still shows
// it with the transparency it sets itself.
TEST_F(MapTest, TilesetsNamingOneImageDecodeItOnceAndKeepTheirOwnTransparency) {
    // The link target is relative, so it resolves inside the test folder to tiles.bmp.
    ASSERT_EQ(symlink("tiles.bmp", dir.file("link.bmp").c_str()), 0);
    // Four spellings of one file: plain, with a dot and a doubled slash, through the parent folder
    // by name, and through the link.
    const std::string spellings[] = {
        "tiles.bmp", ".//tiles.bmp",
        "../" + std::filesystem::path(dir.path()).filename().string() + "/tiles.bmp", "link.bmp"};
    const Rgb keyed = tileColour(0);
    char trans[7];
    // Six hex digits and the terminating null fill trans exactly.
    std::snprintf(trans, sizeof trans, "%02x%02x%02x", keyed.r, keyed.g, keyed.b);
    std::string tilesets;
    // 48 tilesets of six tiles each take firstgid 1, 7, 13 and on, cycle through the spellings,
    // and every third one (i of 0, 3, 6 ...) sets tileColour(0) as its transparent colour.
    for (int i = 0; i < 48; ++i)
        tilesets += "<tileset firstgid=\"" + std::to_string(1 + 6 * i) + "\" name=\"t\" tilewidth=\"8\" " +
                    "tileheight=\"8\"><image source=\"" + spellings[i % 4] + "\"" +
                    (i % 3 == 0 ? std::string(" trans=\"") + trans + "\"" : std::string()) + "/></tileset>";
    const std::string file = write(tilesets);
    test::startCountingImageDecodes();
    const Map map{Path(file)};
    test::stopCountingImageDecodes();
    ASSERT_EQ(map.getTilesetCount(), 48u);
    const std::map<std::string, int>& decodes = test::imageDecodes();
    // Decodes are counted by the normalised path of the real file, so one entry with a count of 1
    // means every spelling shared a single decode.
    EXPECT_EQ(decodes.at(std::filesystem::path(dir.file("tiles.bmp")).lexically_normal().string()), 1);
    EXPECT_EQ(decodes.size(), 1u);

    const gfx::Bmp image(dir.file("tiles.bmp"));
    // Every tileset's pixels match the image whether or not it is keyed, so the transparency is
    // held per tileset, not written into the shared pixels.
    for (unsigned i = 0; i < 48; ++i) {
        const tmx::base::Tileset& tileset = map.getTilesetConst(i);
        ASSERT_EQ(tileset.gfx::Bmp::getWidth(), image.getWidth()) << i;
        ASSERT_EQ(tileset.gfx::Bmp::getHeight(), image.getHeight()) << i;
        for (u32 y = 0; y < image.getHeight(); ++y)
            for (u32 x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ(tileset.getPixel(x, y), image.getPixel(x, y)) << i << " at " << x << "," << y;
        EXPECT_EQ(tileset.isTransparencyActive(), i % 3 == 0) << i;
        gfx::Bmp target;
        test::blank(target, 16, 8);
        // Draws tiles 0 and 1 into a blank 16 by 8 target: a keyed tileset leaves tile 0's pixels
        // as the blank's black, an unkeyed one shows the keyed colour, and tile 1 shows in every
        // case.
        tileset.drawByCorner(geo::Point<int>(0, 0), geo::Rect<int, int>(0, 0, 16, 8), &target);
        EXPECT_EQ(target.getPixel(0, 0), i % 3 == 0 ? shown(Rgb{0, 0, 0}) : shown(keyed)) << i;
        EXPECT_EQ(target.getPixel(8, 0), shown(tileColour(1))) << i;
    }
}

// Big in pixels, small in bytes: one image of the largest size is as much as a map's images may hold.
TEST_F(MapTest, TilesetImagesTogetherAreBounded) {
    // Run-length encoding keeps the file small, while the decoded image has 4096 × 4096 =
    // 16,777,216 pixels.
    test::writeRunLengthBmp(dir, "big.bmp", 4096, 4096, colourOf(tileColour(0)));
    const std::string tileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"64\">"
                                "<image source=\"big.bmp\"/></tileset>";
    const std::string again = "<tileset firstgid=\"16385\" name=\"t\" tilewidth=\"64\" tileheight=\"64\">"
                              "<image source=\".//big.bmp\"/></tileset>";
    // One tileset of this image loads on its own.
    EXPECT_EQ(Map(Path(write(tileset))).getTilesetCount(), 1u);
    test::startCountingImageDecodes();
    // The second tileset names the same file by another spelling, yet the message shows 0 pixels
    // left after the first, so it fails as tileset 1 with its path as written.
    EXPECT_EQ(test::messageOf([&] { Map map{Path(write(tileset + again))}; }),
              "Error whilst loading tileset 1: Error whilst loading Bmp: Couldn't load [Path: '" +
                  dir.path() +
                  "//big.bmp']: its '4096x4096' pixels are more than the '0' that this load may still hold");
    test::stopCountingImageDecodes();
    EXPECT_EQ(test::imageDecodes().size(), 1u) << "the copy is refused before it is made";
}
