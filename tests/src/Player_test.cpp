/*
 * Tests Player's column movement and item bookkeeping against a controlled clock and simulated
 * keys. The fixture fixes the clock, the glide speed and the input state before each test. hold
 * sets which of left, right and down are held, and frame advances time and then updates the
 * player, so every expected position follows from speed times elapsed time. A step that would pass
 * the target column stops on it, and a new target is taken from the column the player stands on,
 * which is its x truncated. Pausing, fast collect, item counts and the player's size are checked
 * as well.
 */
#include "src/Player.h"

#include "framework/etc/Path.h"
#include "framework/input/Input.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "harness/TempDir.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <initializer_list>

using input::Input;

namespace {

const input::KEY KEY_LEFT = test::keyOf(input::BUTTON_LEFT);
const input::KEY KEY_RIGHT = test::keyOf(input::BUTTON_RIGHT);
const input::KEY KEY_DOWN = test::keyOf(input::BUTTON_DOWN);

class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        test::Clock::set(1000);
        PLAYER_SPEED_X = 4; // columns per second: 0.4 of a column in 100 ms
        // A fresh input update at the start keeps key state left by earlier tests out of the first
        // frame.
        Input::update();
    }
    // Releases every held key so that the next test starts with none down.
    void TearDown() override { hold({}); }

    // Exactly these keys held from the next input update on, which this runs.
    void hold(std::initializer_list<input::KEY> keys) {
        // Only the three keys these tests press are checked and released, so a key stays held only
        // if it is listed again.
        for (input::KEY key : {KEY_LEFT, KEY_RIGHT, KEY_DOWN})
            if (Input::isKeyHold(key))
                test::releaseKey(key);
        for (input::KEY key : keys)
            test::pressKey(key);
        // This update makes the new set of keys the one that the next player update sees.
        Input::update();
    }

    // One frame of `ms` milliseconds.
    void frame(Player& player, u32 ms) {
        // The clock moves before the update, so the update sees exactly ms of elapsed time.
        test::Clock::advance(ms);
        player.update();
    }
};

} // namespace

TEST_F(PlayerTest, StartsEmptyOnColumnZero) {
    const Player player;
    EXPECT_EQ(player, geo::FloatPoint(0.0, 0.0));
    EXPECT_EQ(player.getTargetX(), 0u);
    EXPECT_EQ(player.getState(), PLAYER_NORMAL);
    EXPECT_FALSE(player.isItemFastcollect());
    for (int type = 0; type < ITEM_TYPE_END; ++type)
        EXPECT_EQ(player.getItemCount(static_cast<ITEM_TYPE>(type)), 0u);
}

TEST_F(PlayerTest, SetXStandsOnTheTruncatedColumn) {
    Player player;
    player.setColumnCount(8);
    // x keeps its fraction while the target is its truncation, so 3.75 gives column 3.
    player.setX(3.75);
    EXPECT_EQ(player.getX(), 3.75);
    EXPECT_EQ(player.getTargetX(), 3u);
}

TEST_F(PlayerTest, GlidesToTheNextColumnWhileTheButtonIsHeldAndArrivesExactly) {
    Player player;
    player.setColumnCount(5);
    player.setX(2);
    hold({KEY_RIGHT});
    // 100 ms at 4 columns a second moves 0.4, taking x from 2 to 2.4, while the target becomes 3.
    frame(player, 100);
    EXPECT_EQ(player.getTargetX(), 3u);
    EXPECT_DOUBLE_EQ(player.getX(), 2.4);

    hold({}); // let go: the glide still ends on the target
    frame(player, 100);
    EXPECT_DOUBLE_EQ(player.getX(), 2.8);
    // From 2.8, a 0.4 step would reach 3.2, so x stops on the target at exactly 3.0.
    frame(player, 100); // 0.4 would overshoot the 0.2 left
    EXPECT_EQ(player.getX(), 3.0);
    frame(player, 100);
    EXPECT_EQ(player.getX(), 3.0);

    // Held on, the target moves on from each column arrived at.
    hold({KEY_RIGHT});
    // From 3.0 with right held, the target becomes 4 and the three frames give 3.4, 3.8 and then
    // 4.0 instead of 4.2.
    for (int i = 0; i < 3; ++i)
        frame(player, 100);
    EXPECT_EQ(player.getX(), 4.0);
    EXPECT_EQ(player.getTargetX(), 4u);
    frame(player, 100); // the last column
    EXPECT_EQ(player.getTargetX(), 4u);
    EXPECT_EQ(player.getX(), 4.0);
}

TEST_F(PlayerTest, ReversedHalfwayTheGlideTurnsBackFromWhereItIs) {
    Player player;
    player.setColumnCount(5);
    player.setX(2);
    hold({KEY_RIGHT});
    frame(player, 100);
    ASSERT_DOUBLE_EQ(player.getX(), 2.4);

    // Still standing on column 2, so left targets column 1.
    hold({KEY_LEFT});
    // The target comes from the truncated x, which is 2, so left aims at 1, and this frame's 0.4
    // step brings x from 2.4 back to 2.0.
    frame(player, 100);
    EXPECT_EQ(player.getTargetX(), 1u);
    EXPECT_DOUBLE_EQ(player.getX(), 2.0);
    hold({});
    // Two more frames give 1.6 and 1.2; the third would reach 0.8, so it stops at 1.0.
    for (int i = 0; i < 2; ++i)
        frame(player, 100);
    EXPECT_DOUBLE_EQ(player.getX(), 1.2);
    frame(player, 100);
    EXPECT_EQ(player.getX(), 1.0);
    EXPECT_EQ(player.getTargetX(), 1u);
}

TEST_F(PlayerTest, EdgesOfTheMapAndBothButtons) {
    struct Case {
        const char* name;
        unsigned columns;
        double start;
        std::initializer_list<input::KEY> keys;
        u32 target;
        double x;
    };
    // With both buttons held, right is expected to win; on maps of one or zero columns right has
    // nowhere to go, so x stays 0.
    const Case cases[] = {
        {"left on column 0", 5, 0, {KEY_LEFT}, 0, 0.0},
        {"right on the last column", 5, 4, {KEY_RIGHT}, 4, 4.0},
        {"both on a middle column: right wins", 5, 2, {KEY_LEFT, KEY_RIGHT}, 3, 2.4},
        {"right on a one-column map", 1, 0, {KEY_RIGHT}, 0, 0.0},
        {"right before any map", 0, 0, {KEY_RIGHT}, 0, 0.0},
    };
    for (const Case& c : cases) {
        Player player;
        player.setColumnCount(c.columns);
        player.setX(c.start);
        hold(c.keys);
        frame(player, 100);
        EXPECT_EQ(player.getTargetX(), c.target) << c.name;
        EXPECT_DOUBLE_EQ(player.getX(), c.x) << c.name;
    }
}

TEST_F(PlayerTest, APausedClockHoldsTheGlide) {
    Player player;
    player.setColumnCount(5);
    player.setX(2);
    // While paused, the button still sets the target, but x does not move.
    player.pause();
    hold({KEY_RIGHT});
    frame(player, 100);
    EXPECT_EQ(player.getTargetX(), 3u);
    EXPECT_EQ(player.getX(), 2.0);
    // After run, the next 100 ms frame moves the usual 0.4.
    player.run();
    frame(player, 100);
    EXPECT_DOUBLE_EQ(player.getX(), 2.4);
}

TEST_F(PlayerTest, FastCollectFollowsTheDownButton) {
    Player player;
    hold({KEY_DOWN});
    frame(player, 16);
    EXPECT_TRUE(player.isItemFastcollect());
    hold({});
    frame(player, 16);
    EXPECT_FALSE(player.isItemFastcollect());
}

TEST_F(PlayerTest, ItemCountsRiseAndFallButNotBelowZero) {
    Player player;
    player.addItem(ITEM_ROCKET);
    player.addItem(ITEM_ROCKET);
    player.addItem(ITEM_BOMB);
    player.removeItem(ITEM_ROCKET);
    // Removing a type with none held must leave its count at 0 rather than going below it.
    player.removeItem(ITEM_STOP); // none held
    EXPECT_EQ(player.getItemCount(ITEM_BOMB), 1u);
    EXPECT_EQ(player.getItemCount(ITEM_STOP), 0u);
    EXPECT_EQ(player.getItemCount(ITEM_ROCKET), 1u);
    EXPECT_EQ(player.getItemCount(ITEM_RAPIDFIRE), 0u);
}

TEST_F(PlayerTest, SizeIsThatOfTheFirstNormalFrame) {
    test::TempDir dir;
    // Two frames of different sizes show that only the first one, 7 by 5, sets the player's size.
    dir.write("normal.ani", "<animation><bmp path=\"dat/player/normal.png\"/>"
                            "<frame><rect x=\"0\" y=\"0\" w=\"7\" h=\"5\"/></frame>"
                            "<frame><rect x=\"0\" y=\"0\" w=\"9\" h=\"11\"/></frame></animation>");
    ASSERT_NO_THROW(media::gfx::player::normal.load(Path(dir.path() + "/normal.ani")));
    EXPECT_EQ(Player::getWidth(), 7u);
    EXPECT_EQ(Player::getHeight(), 5u);
    // Once cleared, the animation has no first frame, so both sizes read 0.
    media::gfx::player::normal.clear();
    EXPECT_EQ(Player::getWidth(), 0u);
    EXPECT_EQ(Player::getHeight(), 0u);
}
