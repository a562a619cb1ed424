/*
 * Checks that a layer tile reads its gid as a whole decimal number, keeps the tile layer it was
 * built with, takes a new gid, and starts at 0 when built from the layer alone.
 */
#include "framework/tmx/base/LayerTile.h"

#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

using tmx::base::LayerTile;

TEST(LayerTile, ReadsAWholeDecimalGid) {
    const tmx::base::Map map;
    const tmx::base::TileLayer tilelayer(map);
    xml::Xml xml(std::string("<tile gid=\"12\"/>"));
    LayerTile tile(xml, tilelayer);
    EXPECT_EQ(tile.getGid(), 12u);
    EXPECT_EQ(&tile.getTileLayer(), &tilelayer);
    tile.setGid(3);
    EXPECT_EQ(tile.getGid(), 3u);
    EXPECT_EQ(LayerTile(tilelayer).getGid(), 0u);

    // A missing gid, trailing letters and a fraction each fail with the same message.
    for (const char* document : {"<tile/>", "<tile gid=\"7a\"/>", "<tile gid=\"1.5\"/>"}) {
        xml::Xml bad{std::string(document)};
        EXPECT_EQ(test::messageOf([&] {
                      LayerTile{bad, tilelayer};
                  }),
                  "Missing or wrong type attribute 'gid'")
            << document;
    }
}
