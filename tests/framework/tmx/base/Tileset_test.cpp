/*
 * Checks tmx::base::Tileset, built either from a "tileset" element or from an image path and
 * sizes, using bitmaps written into a temporary folder. An element's image source is resolved
 * against the folder of the file holding it, so each element is written as the root of
 * maps/set.tsx. Cases cover how many tiles fit across and down an image given margin and spacing,
 * and absolute image paths. They also cover each reader and constructor error and which one wins,
 * and the transparency key and how drawing honours it. Finally they cover per-tile records: one
 * per id, properties from the last element with that id, and the same record on every request.
 */
#include "framework/tmx/base/Tileset.h"

#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/TilesetTile.h"
#include "framework/xml/Xml.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/Tmx.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using tmx::base::Tileset;
using namespace test::tmx;

namespace {

// A "tileset" element as the root of a file of its own, so that its image is found beside it.
xml::Xml tilesetElement(const test::TempDir& dir, const std::string& attributes,
                        const std::string& children) {
    // Writes the element out as a whole file and reopens it by path, so the Xml carries the file's
    // folder. Every call overwrites the same maps/set.tsx.
    const std::string file =
        dir.write("maps/set.tsx", "<tileset " + attributes + ">" + children + "</tileset>");
    return xml::Xml(Path(file));
}

// `more` is pasted right after the source attribute, so it must begin with a space.
std::string image(const std::string& source, const std::string& more = "") {
    return "<image source=\"" + source + "\"" + more + "/>";
}

} // namespace

class TilesetTest : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    test::TempDir dir;
    // Every tileset built here refers back to this map, and the checks compare its address.
    const tmx::base::Map map;
};

TEST_F(TilesetTest, TheGridReservesOneSpacingAfterEveryTile) {
    struct Case {
        u32 imagewidth, imageheight, tilewidth, tileheight, margin, spacing;
        u32 across, down;
    };
    const Case cases[] = {
        {134, 68, 32, 32, 2, 1, 4, 2}, {133, 68, 32, 32, 2, 1, 3, 2}, {32, 32, 32, 32, 0, 0, 1, 1},
        {35, 33, 7, 5, 0, 0, 5, 6},    {31, 20, 8, 6, 3, 2, 2, 2},
    };
    for (const Case& c : cases) {
        writeTileImage(dir, "maps/img/tiles.bmp", c.imagewidth, c.imageheight, c.tilewidth, c.tileheight);
        const std::string size = "tilewidth=\"" + std::to_string(c.tilewidth) + "\" tileheight=\"" +
                                 std::to_string(c.tileheight) + "\" margin=\"" + std::to_string(c.margin) +
                                 "\" spacing=\"" + std::to_string(c.spacing) + "\"";
        xml::Xml xml = tilesetElement(dir, "firstgid=\"5\" name=\"blocks\" " + size, image("img/tiles.bmp"));
        const Tileset read(xml, map);
        // The arguments run path, first gid, name, tile width, tile height, margin, spacing, map.
        // The result must match the reader field by field.
        const Tileset built(Path(dir.file("maps/img/tiles.bmp")), 5, "blocks", c.tilewidth, c.tileheight,
                            c.margin, c.spacing, map);
        for (const Tileset* tileset : {&read, &built}) {
            EXPECT_EQ(tileset->getWidth(), c.across) << c.imagewidth << " " << c.tilewidth;
            EXPECT_EQ(tileset->getHeight(), c.down) << c.imageheight << " " << c.tileheight;
            EXPECT_EQ(tileset->getTileCount(), c.across * c.down);
            EXPECT_EQ(tileset->getFirstGid(), 5u);
            EXPECT_EQ(tileset->getName(), "blocks");
            EXPECT_EQ(tileset->getMargin(), c.margin);
            EXPECT_EQ(tileset->getSpacing(), c.spacing);
            EXPECT_EQ(std::string(tileset->getImagePath()), dir.file("maps/img/tiles.bmp"));
            EXPECT_EQ(&tileset->getMap(), &map);
        }
        EXPECT_EQ(xml.getBlockValue(), "tileset");
    }

    // Tiles 0 pixels wide but with spacing: the spacing alone cuts the columns.
    writeTileImage(dir, "maps/wide.bmp", 10, 10, 5, 5);
    xml::Xml xml = tilesetElement(
        dir, "firstgid=\"1\" name=\"n\" tilewidth=\"0\" tileheight=\"5\" spacing=\"2\"", image("wide.bmp"));
    const Tileset thin(xml, map);
    // The step is tile plus spacing, so the columns are 10 / (0 + 2) = 5 and the rows are 10 / (5
    // + 2) = 1. The reader accepts a width of 0 here.
    EXPECT_EQ(thin.getWidth(), 5u);
    EXPECT_EQ(thin.getHeight(), 1u);
}

// An image named from the root is read where it is, not under the map's folder.
TEST_F(TilesetTest, AnImagePathFromTheRootIsTakenAsWritten) {
    writeTileImage(dir, "elsewhere/tiles.bmp", 16, 16, 8, 8);
    const std::string absolute = dir.file("elsewhere/tiles.bmp");
    // The path must start with "/", so it is absolute on this platform.
    ASSERT_EQ(absolute.compare(0, 1, "/"), 0) << absolute;
    xml::Xml xml =
        tilesetElement(dir, "firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"8\"", image(absolute));
    // A throwaway construction comes first, so an exception ends the case as a failed assertion
    // before the real tileset is built.
    ASSERT_EQ(test::messageOf([&] { Tileset{xml, map}; }), test::NO_EXCEPTION);
    const Tileset tileset(xml, map);
    EXPECT_EQ(std::string(tileset.getImagePath()), absolute);
    EXPECT_EQ(tileset.getTileCount(), 4u);
}

TEST_F(TilesetTest, ReaderErrors) {
    writeTileImage(dir, "maps/tiles.bmp", 16, 16, 8, 8);
    const std::string missing = dir.file("maps/missing.bmp");
    // Captures the Bmp error for the missing file first, because the tileset's message wraps it
    // word for word.
    const std::string bmpError = test::messageOf([&] { gfx::Bmp{Path(missing)}; });
    ASSERT_NE(bmpError, test::NO_EXCEPTION);
    const std::string set = "firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"8\"";
    struct Case {
        std::string attributes;
        std::string children;
        std::string message;
    };
    const Case cases[] = {
        {"firstgid=\"1\" source=\"other.tsx\"", "", "Missing or wrong - typed attribute"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"8.0\"", image("tiles.bmp"),
         "Missing or wrong - typed attribute"},
        {set, "", "Missing block 'image'"},
        {set, "<image trans=\"ff00ff\"/>", "Missing or wrong typed attribute 'source' in block 'image'"},
        {set, image("missing.bmp"), "Error whilst loading Bmp: " + bmpError},
        {set, image("tiles.bmp", " trans=\"#ff00ff\""), "Illegal image - transparency key '#ff00ff'"},
        {set, image("tiles.bmp", " trans=\"ff00ffx\""), "Illegal image - transparency key 'ff00ffx'"},
        {set, image("tiles.bmp") + "<properties><property name=\"a\"/></properties>",
         "Error whilst loading properties: Missing or wrong typed attribute"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"0\" tileheight=\"8\"", image("tiles.bmp"), "Tilesize is 0"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"0\"", image("tiles.bmp"), "Tilesize is 0"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"17\" tileheight=\"8\"", image("tiles.bmp"), "No tiles found"},
        {set + " margin=\"20\"", image("tiles.bmp"), "No tiles found"},
        // Negative sizes would wrap to tiles billions of pixels wide, and a spacing then to a small step.
        {"firstgid=\"1\" name=\"n\" tilewidth=\"-1\" tileheight=\"8\" spacing=\"1\"", image("tiles.bmp"),
         "Missing or wrong - typed attribute"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"-1\" spacing=\"2\"", image("tiles.bmp"),
         "Missing or wrong - typed attribute"},
        {set + " margin=\"-1\"", image("tiles.bmp"), "Missing or wrong - typed attribute"},
        {set + " spacing=\"-8\"", image("tiles.bmp"), "Missing or wrong - typed attribute"},
        // Tiles without any pixels, whatever the spacing.
        {"firstgid=\"1\" name=\"n\" tilewidth=\"0\" tileheight=\"0\" spacing=\"2\"", image("tiles.bmp"),
         "Tilesize is 0"},
        {"firstgid=\"1\" name=\"n\" tilewidth=\"2147483647\" tileheight=\"8\" spacing=\"2147483647\"",
         image("tiles.bmp"), "No tiles found"},
        {set, image("tiles.bmp") + "<tile id=\"0\"/><tile/>",
         "Error whilst loading tile 1: Missing or wrong type attribute 'id'"},
        {set, image("tiles.bmp") + "<tile id=\"2\"><properties><property value=\"1\"/></properties></tile>",
         "Error whilst loading tile 0: Error whilst reading properties: Missing or wrong typed attribute"},
        {set, image("tiles.bmp") + "<tile id=\"3\"/><tile id=\"4\"/>",
         "Error whilst loading tile 1: No tile with id '4' in a tileset of '4' tiles"},
        {set, image("tiles.bmp") + "<tile id=\"-1\"/>",
         "Error whilst loading tile 0: No tile with id '4294967295' in a tileset of '4' tiles"},
    };
    for (const Case& c : cases) {
        xml::Xml xml = tilesetElement(dir, c.attributes, c.children);
        // Each tileset is built inside messageOf, so a constructor that throws is reported by its
        // message text.
        EXPECT_EQ(test::messageOf([&] {
                      Tileset{xml, map};
                  }),
                  c.message)
            << c.attributes << " " << c.children;
    }

    // An empty source names the map's own folder.
    xml::Xml empty = tilesetElement(dir, set, image(""));
    std::ostringstream folder;
    // Builds the expected name by joining the map's folder with an empty relative path and
    // printing the result.
    folder << Path(dir.file("maps/set.tsx")).getDirectory().plus(Path(""), Path::RELATIVE);
    EXPECT_EQ(test::messageOf([&] {
                  Tileset{empty, map};
              }),
              "Error whilst loading Bmp: " + folder.str() + " is not a regular file");

    const std::string tiles = dir.file("maps/tiles.bmp");
    // The value constructor makes the same checks as the reader: zero tile sizes, a missing image,
    // and a margin of 17 in a 16-pixel image.
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(tiles), 1, "n", 0, 8, 0, 0, map); }), "Tilesize is 0");
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(tiles), 1, "n", 8, 0, 0, 0, map); }), "Tilesize is 0");
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(missing), 1, "n", 8, 8, 0, 0, map); }),
              "Error whilst loading Bmp: " + bmpError);
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(tiles), 1, "n", 8, 8, 17, 0, map); }), "No tiles found");
    // The step is not taken modulo 2^32: these tiles are larger than the image, not 0 pixels wide.
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(tiles), 1, "n", 4294967295u, 8, 0, 1, map); }),
              "No tiles found");
    // Likewise, 4294967294 + 2 is 2^32 rather than 0.
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(tiles), 1, "n", 8, 4294967294u, 0, 2, map); }),
              "No tiles found");
    // The same step checked before the image is read would hide this error.
    EXPECT_EQ(test::messageOf([&] { Tileset(Path(missing), 1, "n", 4294967295u, 8, 0, 1, map); }),
              "Error whilst loading Bmp: " + bmpError);
}

TEST_F(TilesetTest, TheTransparencyKeyHidesItsColour) {
    const Rgb magenta = {255, 0, 255};
    const Rgb black = {0, 0, 0};
    const Rgb backdrop = {0, 128, 0};
    struct Case {
        const char* trans;
        Rgb left;
        bool active;
    };
    // Key ff00ff in either case matches magenta. An empty key is still active and matches black.
    // With no trans attribute, transparency stays off.
    const Case cases[] = {
        {" trans=\"ff00ff\"", magenta, true},
        {" trans=\"FF00FF\"", magenta, true},
        {" trans=\"\"", black, true},
        {"", magenta, false},
    };
    for (const Case& c : cases) {
        // The left half of the only tile is in the colour under test, the right half in a tile colour.
        gfx::Bmp picture(8, 8);
        // The first 4 columns are in the colour under test and the last 4 in tileColour(0).
        fill(picture, 0, 0, 4, 8, c.left);
        fill(picture, 4, 0, 4, 8, tileColour(0));
        test::writeBmp(dir, "maps/keyed.bmp", picture);
        xml::Xml xml = tilesetElement(dir, "firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"8\"",
                                      image("keyed.bmp", c.trans));
        const Tileset tileset(xml, map);
        EXPECT_EQ(tileset.isTransparencyActive(), c.active) << c.trans;
        if (c.active) {
            EXPECT_EQ(tileset.getTransparentColor(), shown(c.left)) << c.trans;
        }

        gfx::Bmp target(8, 8);
        fill(target, 0, 0, 8, 8, backdrop);
        // Draws the tileset at the origin over a green backdrop. Pixel (1, 1) lies in the left
        // half and (6, 6) in the right.
        tileset.drawByCorner(geo::Point<int>(0, 0), &target);
        // When the key is active the keyed half is skipped and the backdrop shows through;
        // otherwise the left colour is drawn.
        EXPECT_EQ(target.getPixel(1, 1), shown(c.active ? backdrop : c.left)) << c.trans;
        EXPECT_EQ(target.getPixel(6, 6), shown(tileColour(0))) << c.trans;
    }
}

TEST_F(TilesetTest, EveryTileHasARecordAndTheLastElementOfAnIdWins) {
    writeTileImage(dir, "maps/tiles.bmp", 24, 16, 8, 8);
    xml::Xml xml =
        tilesetElement(dir, "firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"8\"",
                       image("tiles.bmp") + "<properties><property name=\"set\" value=\"1\"/></properties>"
                                            "<tile id=\"4\"><properties><property name=\"a\" value=\"old\"/>"
                                            "</properties></tile>"
                                            "<tile id=\"4\"><properties><property name=\"b\" value=\"new\"/>"
                                            "</properties></tile>"
                                            "<tile id=\"1\"/>");
    Tileset tileset(xml, map);
    EXPECT_EQ(tileset.getProperties().getValue("set"), "1");
    // A 24 x 16 image of 8 x 8 tiles gives 3 x 2 = 6 tiles.
    ASSERT_EQ(tileset.getTileCount(), 6u);
    for (u32 id = 0; id < 6; ++id) {
        ASSERT_NE(tileset.getTile(id), nullptr);
        EXPECT_EQ(tileset.getTile(id)->getId(), id);
        EXPECT_EQ(&tileset.getTile(id)->getTileset(), &tileset);
    }
    // Id 6 equals the tile count, so no record exists for it.
    EXPECT_EQ(tileset.getTile(6), nullptr);
    EXPECT_FALSE(tileset.getTile(4)->getProperties().hasValue("a"));
    // The second element for id 4 replaces the first's properties outright, so "a" is gone rather
    // than merged.
    EXPECT_EQ(tileset.getTile(4)->getProperties().getValue("b"), "new");
    EXPECT_FALSE(tileset.getTile(0)->getProperties().hasValue("b"));
    EXPECT_EQ(xml.getBlockValue(), "tileset");

    // Built from values, the bitmap keeps the transparency the image load gives it.
    Tileset built(Path(dir.file("maps/tiles.bmp")), 7, "built", 8, 8, 0, 0, map);
    EXPECT_TRUE(built.isTransparencyActive());
    // A first gid of 7 does not shift ids: the record at 5 has id 5.
    EXPECT_EQ(built.getTile(5)->getId(), 5u);
    built.setName("renamed");
    EXPECT_EQ(built.getName(), "renamed");
}

// A large image of tiny tiles holds hundreds of thousands of tiles: a record exists for each on request,
// while only the tiles with an element of their own carry anything.
TEST_F(TilesetTest, ManyTinyTilesAnswerForEveryIdFromTheirElements) {
    // 512 x 512 tiles of 1 x 1 give 262144 ids, from 0 to 262143.
    writeTileImage(dir, "maps/tiny.bmp", 512, 512, 1, 1);
    xml::Xml xml =
        tilesetElement(dir, "firstgid=\"1\" name=\"n\" tilewidth=\"1\" tileheight=\"1\"",
                       image("tiny.bmp") + "<tile id=\"262143\"><properties>"
                                           "<property name=\"last\" value=\"yes\"/></properties></tile>");
    Tileset tileset(xml, map);
    ASSERT_EQ(tileset.getTileCount(), 262144u);
    // The only tile element targets the last id.
    EXPECT_EQ(tileset.getTile(262143)->getProperties().getValue("last"), "yes");
    for (u32 id : {0u, 1234u, 262142u}) {
        ASSERT_NE(tileset.getTile(id), nullptr) << id;
        EXPECT_EQ(tileset.getTile(id)->getId(), id);
        EXPECT_FALSE(tileset.getTile(id)->getProperties().hasValue("last")) << id;
    }
    // A record handed out is the same on every request, so edits through it stay.
    tileset.getTile(1234)->getProperties().addProperty("edited", "1");
    EXPECT_EQ(tileset.getTile(1234)->getProperties().getValue("edited"), "1");
    // 262144 equals the tile count, so it lies one past the last id.
    EXPECT_EQ(tileset.getTile(262144), nullptr);
}
