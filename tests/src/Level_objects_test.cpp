// The level's quads, rockets and items, and the win test.

#include "tests/src/Level_fixture.h"

using namespace level_test;

// ---------------------------------------------------------------- quads

TEST_F(LevelTest, AQuadTakesOneStepOfAtMostATileAFrame) {
    load(empty(3, 40), "0");
    struct Case {
        double speed;
        u32 ms;
        double moved;
    };
    const Case cases[] = {{27, 100, 1}, {10, 50, 0.5}, {10, 0, 0}, {1000, 16, 1}};
    for (const Case& c : cases) {
        QUAD_SPEED = c.speed;
        probe->addQuad(new Quad(geo::Point<double>(1, 30)));
        frame(c.ms);
        ASSERT_EQ(probe->quads().size(), 1u) << c.speed;
        EXPECT_DOUBLE_EQ(probe->quads().front()->getY(), 30 - c.moved) << c.speed;
        level->clear();
    }
}

TEST_F(LevelTest, RapidFireSpeedsEveryQuadUpWhileTheClockIsAtOrBeforeItsEnd) {
    QUAD_SPEED = 10;
    QUAD_RAPIDFIRE_SPEED = 40;
    load(empty(3, 40), "0");
    probe->addQuad(new Quad(geo::Point<double>(0, 30)));
    probe->addQuad(new Quad(geo::Point<double>(2, 30)));
    probe->setRapidfireUntil(level->getTicks() + 10);
    frame(10);
    for (const Quad* quad : probe->quads())
        EXPECT_DOUBLE_EQ(quad->getY(), 30 - 0.4);
    frame(1);
    for (const Quad* quad : probe->quads())
        EXPECT_DOUBLE_EQ(quad->getY(), 30 - 0.4 - 0.01);
}

TEST_F(LevelTest, AQuadTestsTheRowAboveItsMiddle) {
    struct Case {
        double y;
        int row;
    };
    const Case cases[] = {{5.4, 4}, {5.6, 5}, {5.5, 5}, {1.2, 0}, {0.3, 0}};
    for (const Case& c : cases) {
        // A tile that makes no block with the new one.
        Grid rows = empty(2, 8);
        rows[c.row][1] = PAIR_LEFT;
        load(rows);
        EXPECT_FALSE(probe->hitFrom(0, c.y)) << c.y;
        EXPECT_TRUE(probe->hitFrom(1, c.y)) << c.y;
        EXPECT_EQ(probe->getTile(1, c.row), gid(3)) << c.y;
        EXPECT_EQ(probe->getTile(1, c.row + 1), PAIR_FOOT) << c.y;
    }
}

// A quad made just below a tile would otherwise step over it in its first frame and fly through it.
TEST_F(LevelTest, AQuadTestsTheRowItIsIn) {
    QUAD_SPEED = 1000;
    BORDER_OFFSET = 1.5;
    Grid rows = empty(3, 20);
    rows[4][0] = LONE;
    rows[10][2] = LONE;
    load(rows, "0");
    // The quad is made at row 5.2: below the tile of row 4 and in the failure row 5, which is empty.
    placePlayer(0, 6.7);
    level->setState(LEVEL_PLAYING);
    probe->setStopUntil(level->getTicks() + 1000);
    press(input::BUTTON_B);
    frame(16);
    EXPECT_TRUE(probe->quads().empty());
    EXPECT_EQ(probe->getTile(0, 4), 0u) << "the pair is cleared";
    EXPECT_GT(level->getScore(), 0u);

    // A tile that comes in a quad's row after its last test.
    level->setState(LEVEL_SCENE_INTRO);
    probe->addQuad(new Quad(geo::Point<double>(2, 15.2)));
    frame(16);
    ASSERT_EQ(probe->quads().size(), 1u);
    EXPECT_DOUBLE_EQ(probe->quads().front()->getY(), 14.2);
    probe->setTile(2, 13, LONE);
    frame(16);
    EXPECT_TRUE(probe->quads().empty());
    EXPECT_EQ(probe->getTile(2, 13), 0u);
    EXPECT_EQ(probe->getTile(2, 10), LONE);
}

// While a stop holds the advance, shots grow a column down to the row where quads are made and on into
// it: every shot still adds its tile, at the column's foot, and a quad made inside a tile never flies up
// through it.
TEST_F(LevelTest, AQuadMetInsideAColumnJoinsTheColumnsFoot) {
    QUAD_SPEED = 1000;
    BORDER_OFFSET = 1.5;
    STOP_TIME = 100000;
    // Column 1 hangs from a pair that no shot under it completes. Column 3 holds a lone tile at the top and
    // a pair at rows 7 and 8, where the quads are made.
    Grid rows = empty(4, 14);
    rows[0] = {0, PAIR_LEFT, PAIR_RIGHT, LONE};
    rows[7][3] = PAIR_TOP;
    rows[8][3] = PAIR_FOOT;
    const auto shoot = [&] {
        press(input::BUTTON_B);
        frame(16);
        release(input::BUTTON_B);
        for (int i = 0; i < 20 && !probe->quads().empty(); ++i)
            frame(16);
        EXPECT_TRUE(probe->quads().empty());
    };
    const auto count = [&] {
        u32 tiles = 0;
        for (const std::vector<u32>& row : probe->grid())
            for (u32 cell : row)
                tiles += cell != 0;
        return tiles;
    };

    // The quad tests row 6 and is in row 7; it tests row 7 and is in it.
    for (double quad_y : {7.2, 7.7}) {
        SCOPED_TRACE(quad_y);
        startPlay(rows, "1", 3, 20);
        level->getPlayer().addItem(ITEM_STOP);
        press(input::BUTTON_Y);
        frame(16);
        release(input::BUTTON_Y);
        ASSERT_GT(probe->stopUntil(), level->getTicks());

        // Made inside the pair, the quad joins below it and completes a block of three rows; the lone
        // tile above stays.
        placePlayer(3, quad_y + BORDER_OFFSET);
        const u32 before = level->getScore();
        shoot();
        EXPECT_GT(level->getScore(), before);
        EXPECT_EQ(probe->getTile(3, 0), LONE);
        for (u32 r = 7; r <= 9; ++r)
            EXPECT_EQ(probe->getTile(3, r), 0u) << r;

        // Each shot under column 1 adds one tile at the column's foot, past the quads' row too, down to
        // the last row.
        placePlayer(1, quad_y + BORDER_OFFSET);
        const u32 tiles = count();
        for (u32 shot = 1; shot < level->getHeight(); ++shot) {
            shoot();
            EXPECT_EQ(count(), tiles + shot) << "shot " << shot;
            for (u32 r = 0; r < level->getHeight(); ++r)
                EXPECT_EQ(probe->isTile(1, r), r <= shot) << "shot " << shot << ", row " << r;
        }
        // With no cell left under the column, a further shot is lost and changes no cell.
        const Grid full = probe->grid();
        shoot();
        EXPECT_EQ(probe->grid(), full);
        EXPECT_EQ(level->getState(), LEVEL_PLAYING);
        // Once the stop is over, the column in the failure row ends the level as any tile there does.
        probe->setStopUntil(0);
        frame(16);
        EXPECT_EQ(level->getState(), LEVEL_SCENE_FAILURE);
    }
}

TEST_F(LevelTest, AQuadLeavesOnceItsMiddleIsAboveTheView) {
    QUAD_SPEED = 1;
    load(empty(3, 40), "0");
    level->getCamera().setPosition(geo::Point<double>(0, 10));
    struct Case {
        double y;
        bool leaves;
    };
    // Each moves by 0.1: 32 x (y - 10) + 16 < 0 once y is below 9.5.
    const Case cases[] = {{9.7, false}, {9.6, false}, {9.58, true}, {5, true}};
    for (const Case& c : cases) {
        probe->addQuad(new Quad(geo::Point<double>(1, c.y)));
        frame(100);
        EXPECT_EQ(probe->quads().empty(), c.leaves) << c.y;
        level->clear();
    }
}

// ---------------------------------------------------------------- rockets

TEST_F(LevelTest, ARocketDestroysTheFigureOfTheFirstTileItMeetsTestingEveryStep) {
    SFX_BLOCK_EXPLOSION_MINIMUM[0] = 3;
    SFX_BLOCK_EXPLOSION_MINIMUM[1] = 9;
    ROCKET_SPEED = 45;
    struct Case {
        const char* name;
        Grid before;
        Grid after;
        const char* sound;
    };
    const Case cases[] = {
        {"a lone tile", {{0, LONE, 0}, {0, LONE, 0}}, {{0, LONE, 0}, {0, 0, 0}}, "block_explosion_0"},
        {"one of two figures touching across a closed side",
         {{0, 0, 0}, {PAIR_LEFT, PAIR_RIGHT, LONE}},
         {{0, 0, 0}, {0, 0, LONE}},
         "block_explosion_0"},
        {"a figure reaching up",
         {{gid(0), gid(2), 0}, {gid(28), gid(30), 0}},
         empty(3, 2),
         "block_explosion_1"},
    };
    for (const Case& c : cases) {
        Grid rows = c.before;
        rows.resize(20, std::vector<u32>(3, 0));
        load(rows, "0");
        level->getCamera().setPosition(geo::Point<double>(0, -10));
        probe->addRocket(new Rocket(geo::Point<double>(1, 5.5)));
        const u32 score = level->getScore();
        const SoundSpy spy(dir);
        // 4.5 rows in the frame, in steps of one: the rocket stops in row 1, not beyond it at row 0.
        frame(100);
        Grid after = c.after;
        after.resize(20, std::vector<u32>(3, 0));
        EXPECT_EQ(probe->grid(), after) << c.name;
        EXPECT_TRUE(probe->rockets().empty()) << c.name;
        EXPECT_EQ(spy.played(), times(1, c.sound)) << c.name;
        EXPECT_EQ(level->getScore(), score) << "rockets score nothing";
    }
}

TEST_F(LevelTest, ARocketHitsInItsOwnColumnWhereverItSwings) {
    ROCKET_SPEED = 10;
    Grid rows = empty(3, 20);
    rows[10][1] = LONE;
    rows[7][2] = LONE;
    load(rows, "0");
    level->getCamera().setPosition(geo::Point<double>(0, -10));
    probe->addRocket(new Rocket(geo::Point<double>(2, 11.7)));
    // 300 ms after launch the swing has it left of its column while it passes row 10.
    frame(300);
    ASSERT_EQ(probe->rockets().size(), 1u);
    ASSERT_LT(probe->rockets().front()->getX(), 2);
    EXPECT_EQ(probe->grid(), rows);
    frame(100);
    EXPECT_TRUE(probe->rockets().empty());
    rows[7][2] = 0;
    EXPECT_EQ(probe->grid(), rows);
}

TEST_F(LevelTest, ARocketStartsAtTheShipsNoseInTheColumnTheShipGlidesTo) {
    BORDER_OFFSET = 2.5;
    ROCKET_SPEED = 10;
    Grid rows = empty(4, 40);
    rows[26][1] = LONE;
    rows[26][2] = LONE;
    startPlay(rows, "0", 1, 30);
    level->getPlayer().addItem(ITEM_ROCKET);
    press(input::BUTTON_RIGHT);
    press(input::BUTTON_X);
    // Made at row 27.5, half a row in the launch frame brings its nose into row 26: from the ship's middle
    // it would still be in row 29, and in the ship's own column it would hit the other tile.
    frame(50);
    ASSERT_LT(level->getPlayer().getX(), 2);
    EXPECT_TRUE(probe->rockets().empty());
    rows[26][2] = 0;
    EXPECT_EQ(probe->grid(), rows);
}

TEST_F(LevelTest, ARocketLeavesOnceItIsAboveTheView) {
    ROCKET_SPEED = 1;
    load(empty(3, 40), "0");
    level->getCamera().setPosition(geo::Point<double>(0, 10));
    // 30 pixels high: it leaves once 32 x (y - 10) + 15 < 0, that is below y 9.53125.
    struct Case {
        double y;
        bool leaves;
    };
    const Case cases[] = {{9.7, false}, {9.63125, false}, {9.62, true}};
    for (const Case& c : cases) {
        probe->addRocket(new Rocket(geo::Point<double>(1, c.y)));
        frame(100);
        EXPECT_EQ(probe->rockets().empty(), c.leaves) << c.y;
        level->clear();
    }
}

// ---------------------------------------------------------------- items

TEST_F(LevelTest, AnItemIsCollectedBesideTheTargetColumnOrLeavesBelowTheView) {
    ITEM_SPEED = 10;
    BORDER_OFFSET = 1.5;
    struct Case {
        double x;
        bool collected;
    };
    const Case cases[] = {{5, true}, {4, true}, {6, true}, {3, false}, {7, false}};
    for (const Case& c : cases) {
        fresh();
        load(empty(10, 30), "0");
        placePlayer(5, 20);
        probe->addItem(new Item(ITEM_ROCKET, geo::Point<double>(c.x, 16.8)));
        // Down a row a step: 17.8, then 18.8, the first row less than 1.5 above the player, then 19.8.
        frame(300);
        EXPECT_EQ(probe->items().empty(), c.collected) << c.x;
        EXPECT_EQ(level->getPlayer().getItemCount(ITEM_ROCKET), c.collected ? 1u : 0u) << c.x;
        if (!c.collected) {
            EXPECT_DOUBLE_EQ(probe->items().front()->getY(), 19.8) << c.x;
            // The view ends at row 20: an item leaves once its top has passed it.
            frame(60);
            EXPECT_FALSE(probe->items().empty()) << c.x;
            frame(20);
            EXPECT_TRUE(probe->items().empty()) << c.x;
        }
    }
}

TEST_F(LevelTest, HoldingDownCollectsTheItemsAroundThePlayerFaster) {
    ITEM_SPEED = 1;
    ITEM_FASTCOLLECT_SPEED = 5;
    Grid rows = empty(8, 40);
    rows[25][7] = LONE;
    startPlay(rows, "0", 3, 30);
    for (double x : {1.0, 2.0, 3.0, 4.0, 5.0})
        probe->addItem(new Item(ITEM_STOP, geo::Point<double>(x, 20)));
    press(input::BUTTON_DOWN);
    frame(100);
    std::vector<double> fallen;
    for (const Item* item : probe->items())
        fallen.push_back(item->getY() - 20);
    EXPECT_EQ(fallen.size(), 5u);
    const std::vector<double> expected = {0.1, 0.5, 0.5, 0.5, 0.1};
    for (std::size_t i = 0; i < fallen.size() && i < expected.size(); ++i)
        EXPECT_NEAR(fallen[i], expected[i], 1e-12) << i;
}

// ---------------------------------------------------------------- the win test

TEST_F(LevelTest, TheWinTestRemembersATileAndScansOnlyOnceItHasGone) {
    load({{0, LONE, 0}, {0, 0, LONE}, {0, 0, 0}}, "0");
    level->setState(LEVEL_PLAYING);
    frame(16);
    EXPECT_EQ(probe->lastCheck().x, 1);
    EXPECT_EQ(probe->lastCheck().y, 0);
    // A tile earlier in the scan is not looked for while the remembered one stands.
    probe->setTile(0, 0, LONE);
    frame(16);
    EXPECT_EQ(probe->lastCheck().x, 1);
    probe->setTile(1, 0, 0);
    frame(16);
    EXPECT_EQ(probe->lastCheck().x, 0);
    EXPECT_EQ(probe->lastCheck().y, 0);
    probe->setTile(0, 0, 0);
    frame(16);
    EXPECT_EQ(probe->lastCheck().x, 2);
    EXPECT_EQ(probe->lastCheck().y, 1);
    EXPECT_EQ(level->getState(), LEVEL_PLAYING);

    level->getPlayer().setState(PLAYER_SHOOTING);
    probe->setTile(2, 1, 0);
    frame(16);
    EXPECT_EQ(level->getState(), LEVEL_SCENE_SUCCESS);
    EXPECT_EQ(level->getPlayer().getState(), PLAYER_NORMAL);
}

TEST_F(LevelTest, ALastTileBombedIsNoticedAtOnceOneClearedByAQuadOrARocketInTheNextFrame) {
    QUAD_SPEED = 1000;
    ROCKET_SPEED = 1000;
    {
        startPlay({{0, LONE, 0}, {0, 0, 0}}, "0", 1, 4);
        level->getPlayer().addItem(ITEM_BOMB);
        press(input::BUTTON_L);
        frame(16);
        EXPECT_EQ(level->getState(), LEVEL_SCENE_SUCCESS) << "the actions run before the win test";
    }
    releaseAllButtons();
    fresh();
    startPlay({{0, LONE, 0}, {0, 0, 0}}, "0", 1, 4);
    probe->addQuad(new Quad(geo::Point<double>(1, 1.2)));
    frame(16);
    EXPECT_EQ(probe->grid(), empty(3, 2));
    EXPECT_EQ(level->getState(), LEVEL_PLAYING) << "the quads move after the win test";
    frame(16);
    EXPECT_EQ(level->getState(), LEVEL_SCENE_SUCCESS);

    fresh();
    startPlay({{0, LONE, 0}, {0, 0, 0}}, "0", 1, 4);
    probe->addRocket(new Rocket(geo::Point<double>(1, 1.9)));
    frame(1);
    EXPECT_EQ(probe->grid(), empty(3, 2));
    EXPECT_EQ(level->getState(), LEVEL_PLAYING) << "the rockets move after the win test";
    frame(1);
    EXPECT_EQ(level->getState(), LEVEL_SCENE_SUCCESS);
}

// The movement finds the failure before the bomb empties the map; the win test still runs in that frame.
TEST_F(LevelTest, AWinInTheFrameOfAFailureWins) {
    BORDER_OFFSET = 1.5;
    Grid rows = empty(3, 20);
    rows[10][1] = LONE;
    startPlay(rows, "10", 0, 12.6);
    level->getPlayer().addItem(ITEM_BOMB);
    const SoundSpy spy(dir);
    press(input::BUTTON_L);
    frame(100);
    EXPECT_EQ(spy.played(), (std::vector<std::string>{"player_explosion", "item_bomb"}));
    EXPECT_EQ(level->getState(), LEVEL_SCENE_SUCCESS);
}
