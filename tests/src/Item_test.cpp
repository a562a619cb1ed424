/*
 * Checks that an item's height is read from the first frame of its type's animation, and is 0 once
 * that animation has been cleared.
 */
#include "src/Item.h"

#include "framework/etc/Path.h"
#include "harness/TempDir.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <string>

TEST(Item, HeightIsThatOfTheFirstFrameOfItsTypesAnimation) {
    test::openMedia();
    test::TempDir dir;
    for (int type = 0; type < ITEM_TYPE_END; ++type) {
        const std::string name = std::to_string(type) + ".ani";
        // Type t's first frame is t + 1 pixels high and its second 6, so each type gets a distinct
        // height and a 6 would show the wrong frame was read.
        dir.write(name,
                  "<animation><bmp path=\"dat/particle.bmp\"/><frame><rect x=\"0\" y=\"0\" w=\"3\" h=\"" +
                      std::to_string(type + 1) +
                      "\"/></frame><frame><rect x=\"0\" y=\"0\" w=\"3\" h=\"6\"/></frame></animation>");
        ASSERT_NO_THROW(media::gfx::item[type].load(Path(dir.path() + "/" + name)));
    }
    // A cleared animation has no frame to measure, and the test expects 0 for it.
    media::gfx::item[ITEM_ROCKET].clear();
    EXPECT_EQ(Item::getHeight(ITEM_BOMB), 1u);
    EXPECT_EQ(Item::getHeight(ITEM_STOP), 2u);
    EXPECT_EQ(Item::getHeight(ITEM_ROCKET), 0u);
    EXPECT_EQ(Item::getHeight(ITEM_RAPIDFIRE), 4u);
}
