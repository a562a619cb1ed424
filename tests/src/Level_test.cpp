// The level: loading, the frame in every state, the player's movement and actions.

#include "tests/src/Level_fixture.h"

#include "framework/gfx/Color.h"

#include <algorithm>

using namespace level_test;

// ---------------------------------------------------------------- loading

TEST_F(LevelTest, LoadRefusesWhatTheRulesCannotHoldWithItsOwnMessages) {
    // Each case starts from this block, a readable speed and the background SetUp writes followed
    // by the tileset, and changes or drops one part so that one check refuses the map, or joins
    // two problems to show which check runs first.
    const std::string good = properties("1.5", "bg.bmp") + tileset();
    // Matches the 4x2 map the cases mostly declare, every cell empty, so it passes the layer-size
    // and cell checks and leaves the properties and background as the only things left to read.
    const std::string layer = csvLayer(4, 2, std::vector<u32>(8, 0));
    // An object group is a layer too: added alone or beside the tile layer, it breaks the rule of
    // exactly one tile layer just as a second tile layer does.
    const std::string group = "<objectgroup name=\"objects\" width=\"4\" height=\"2\"/>";
    const std::string layers = "Map is supposed to have exactly one tilelayer. Illegal layercount or type.";
    // The two prefixes are joined to the message the property or image reader gives, so a case
    // states only the reader's own text after them.
    const std::string speed = "Error whilst loading properties: ";
    const std::string background = "Error whilst loading background: ";
    // Taken from the image loader on a file never written, so the expected background message is
    // whatever gfx::Bmp::load reports for a missing file, not a copy of its text.
    const std::string no_image = test::messageOf([&] { gfx::Bmp().load(Path(dir.file("missing.bmp"))); });
    struct Case {
        std::string attributes;
        std::string children;
        std::string message;
    };
    // Each message is the first check the file fails. With width 0 and two layers the layer count
    // is still reported, which shows it runs before the size checks; a bad tile with no properties
    // shows that the cells are read before the speed.
    const Case cases[] = {
        {mapAttributes(4, 2), good + layer + layer, layers},
        {mapAttributes(4, 2), good + group, layers},
        {mapAttributes(4, 2), good + group + layer, layers},
        {mapAttributes(4, 2), good, layers},
        // The layer test comes first, then the map size, then the tile size.
        {mapAttributes(0, 2), good + layer + layer, layers},
        {mapAttributes(0, 2, 0, 0), good + "<layer name=\"tiles\" width=\"0\" height=\"2\"/>",
         "Illegal mapsize"},
        {mapAttributes(4, 0), good + "<layer name=\"tiles\" width=\"4\" height=\"0\"/>", "Illegal mapsize"},
        {mapAttributes(4, 2, 0, 32), good + layer, "Illegal tilesize"},
        {mapAttributes(4, 2, 32, 0), good + layer, "Illegal tilesize"},
        // Sizes whose map pixels would overflow the screen's int coordinates.
        {mapAttributes(4, 2, 65536, 32), good + layer, "Illegal tilesize"},
        {mapAttributes(4, 2, 32, 4294967164u), good + layer, "Illegal tilesize"},
        {mapAttributes(1, 16385, 32, 65535), good + csvLayer(1, 16385, std::vector<u32>(16385, 0)),
         "Illegal mapsize"},
        // A layer the cells of which the rules could not hold.
        {mapAttributes(5, 2), good + layer, "Illegal tilelayer size '4x2', mapsize is '5x2'"},
        {mapAttributes(4, 2), good + "<layer name=\"tiles\" width=\"4\" height=\"2\"/>",
         "Tilelayer holds no cells: no data, or an encoding other than xml or csv"},
        {mapAttributes(4, 2),
         good + "<layer name=\"tiles\" width=\"4\" height=\"2\"><data encoding=\"base64\">"
                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=</data></layer>",
         "Tilelayer holds no cells: no data, or an encoding other than xml or csv"},
        {mapAttributes(4, 2), good + csvLayer(4, 2, {0, 0, 0, 0, 0, 0, 43, 0}),
         "Illegal tile '43' in cell '2x1'"},
        // A gid with a flip bit set names no shape either: 0x80000015, written as the reader takes it.
        {mapAttributes(4, 2),
         good + "<layer name=\"tiles\" width=\"4\" height=\"2\"><data encoding=\"csv\">"
                "0,-2147483627,0,0,0,0,0,0</data></layer>",
         "Illegal tile '2147483669' in cell '1x0'"},
        // Named as the file writes them, in either encoding.
        {mapAttributes(4, 2),
         good + "<layer name=\"tiles\" width=\"4\" height=\"2\"><data encoding=\"csv\">"
                "0,0,0,3221225493,0,0,0,0</data></layer>",
         "Illegal tile '3221225493' in cell '3x0'"},
        {mapAttributes(4, 2),
         good + "<layer name=\"tiles\" width=\"4\" height=\"2\"><data><tile gid=\"0\"/><tile gid=\"0\"/>"
                "<tile gid=\"0\"/><tile gid=\"0\"/><tile gid=\"2147483669\"/><tile gid=\"0\"/><tile "
                "gid=\"0\"/><tile gid=\"0\"/></data></layer>",
         "Illegal tile '2147483669' in cell '0x1'"},
        // The cells come before the properties.
        {mapAttributes(4, 2), tileset() + csvLayer(4, 2, {99, 0, 0, 0, 0, 0, 0, 0}),
         "Illegal tile '99' in cell '0x0'"},
        {mapAttributes(4, 2), tileset() + layer, speed + "No such property 'speed'"},
        {mapAttributes(4, 2), properties("fast", "bg.bmp") + tileset() + layer,
         speed + "Couldn't convert 'fast' to float"},
        // The speed comes before the background.
        {mapAttributes(4, 2), properties("fast", "missing.bmp") + tileset() + layer,
         speed + "Couldn't convert 'fast' to float"},
        {mapAttributes(4, 2),
         "<properties><property name=\"speed\" value=\"1\"/></properties>" + tileset() + layer,
         background + "No such property 'background'"},
        {mapAttributes(4, 2), properties("1", "missing.bmp") + tileset() + layer, background + no_image},
    };
    // Every case writes level.tmx again over the last one and loads it as level 1 on easy; on a
    // mismatch the children text shows which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(loadMessage(writeMap(c.attributes, c.children)), c.message) << c.children;
}

TEST_F(LevelTest, LoadPassesTheMapLoadersMessageOn) {
    // A name in the test's folder that no case ever writes, so the map loader fails on it.
    const std::string path = dir.file("none.tmx");
    // The expected text comes from the TMX loader itself, so the test holds however that loader
    // words a missing file.
    const std::string expected = test::messageOf([&] { tmx::render::Map().load(Path(path)); });
    // Without this guard both sides could be NO_EXCEPTION and the equality below would pass while
    // testing nothing.
    ASSERT_NE(expected, test::NO_EXCEPTION);
    EXPECT_EQ(loadMessage(path), expected);
}

TEST_F(LevelTest, LoadTakesTheLargestTilesAndMapsTheViewArithmeticHolds) {
    const std::string good = properties("1.5", "bg.bmp") + tileset();
    // 65535 by 65535 tiles load, while a tile 65536 wide is refused as "Illegal tilesize" in the
    // first test, so 65535 is the largest side taken.
    EXPECT_EQ(loadMessage(writeMap(mapAttributes(4, 2, 65535, 65535),
                                   good + csvLayer(4, 2, std::vector<u32>(8, 0)), "large_tiles.tmx")),
              test::NO_EXCEPTION);
    // 16384 rows of 65535-pixel tiles load; the first test refuses 16385 such rows as "Illegal
    // mapsize", so this is the tallest map at that tile height.
    EXPECT_EQ(loadMessage(writeMap(mapAttributes(1, 16384, 32, 65535),
                                   good + csvLayer(1, 16384, std::vector<u32>(16384, 0)), "tall.tmx")),
              test::NO_EXCEPTION);
}

// A map the renderer draws no tile of (no tileset, another orientation), or whose worst frame would draw more
// tiles or blit more pixels than a frame affords, is refused with its file's name; at the bounds it loads. A
// column fills only downward from its topmost tile, so the worst frame counts the cells from there to the
// map's bottom, as many rows as a frame's scan walks (16 for 32-pixel cells, 481 for 1-pixel ones); of them,
// those the screen can show, and each blit clipped to the screen.
TEST_F(LevelTest, LoadRefusesMapsThatDrawNothingOrThatAFrameCannotAfford) {
    // One image of 1000 x 16 pixels holding a single tile, drawn wider than the screen by the
    // wide-tile cases.
    test::tmx::writeTileImage(dir, "wide.bmp", 1000, 16, 1000, 16);
    // A tileset with firstgid 1 like tileset(), but with any tile size and image, so a case can
    // pair cells and tiles of different sizes.
    const auto tiles = [](const char* image, u32 width, u32 height) {
        return "<tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"" + std::to_string(width) +
               "\" tileheight=\"" + std::to_string(height) + "\"><image source=\"" + image + "\"/></tileset>";
    };
    // Row 0 holds a tile in every column but the first `empty` ones.
    const auto topRow = [](u32 width, u32 height, u32 empty = 0) {
        // Counted in 64 bits so that the product of width and height cannot wrap before the vector
        // is sized.
        std::vector<u32> cells(u64(width) * height, 0);
        // Columns before `empty` stay blank in every row, so their column never holds a tile and
        // the worst frame does not count it.
        for (u32 x = empty; x < width; ++x)
            cells[x] = LONE;
        return csvLayer(width, height, cells);
    };
    const auto attributes = [](const char* orientation, u32 width, u32 height, u32 tw, u32 th) {
        std::string text = mapAttributes(width, height, tw, th);
        // Replaces the 10 letters of "orthogonal" in the attributes; an empty name and
        // "Orthogonal" with a capital are refused too, since only the exact lower-case names are
        // drawn.
        return text.replace(text.find("orthogonal"), 10, orientation);
    };
    // Only the properties are shared: each case brings its own tileset, or none at all.
    const std::string good = properties("1", "bg.bmp");
    const std::string orientation =
        " has an orientation other than 'orthogonal' and 'isometric', the only ones drawn";
    struct Case {
        const char* name;
        std::string attributes;
        std::string children;
        std::string refusal; // after the map's name; empty: it loads
    };
    // Worked blits: 8192 columns of 4 rows make 32768 tiles, exactly the bound, and load; 8193
    // columns make 32772 and are refused; with the first column empty, 8192 columns count again
    // and load. On screen, 801 columns of 5 rows are 4005 tiles and load, of 6 rows 4806.
    // Isometric, 61 columns over 543 diagonals are 33123 blits, and 8 columns are 4344 shown.
    const Case cases[] = {
        // Its first frame would end the game with "No tileset found for gid".
        {"tiles without a tileset", mapAttributes(4, 2), topRow(4, 2),
         " has tiles but no tileset to draw them"},
        {"no tile and no tileset", mapAttributes(4, 2), csvLayer(4, 2, std::vector<u32>(8, 0)), ""},
        {"hexagonal", attributes("hexagonal", 4, 2, 32, 32), tileset() + topRow(4, 2), orientation},
        {"staggered", attributes("staggered", 4, 2, 32, 32), tileset() + topRow(4, 2), orientation},
        {"no orientation", attributes("", 4, 2, 32, 32), tileset() + topRow(4, 2), orientation},
        {"Orthogonal", attributes("Orthogonal", 4, 2, 32, 32), tileset() + topRow(4, 2), orientation},
        {"isometric", attributes("isometric", 12, 40, 64, 32), tiles("tiles.bmp", 64, 32) + topRow(12, 40),
         ""},
        {"isometric, half a tile 0 wide", attributes("isometric", 4, 2, 1, 32), tileset() + topRow(4, 2),
         " has tiles of '1x32', too small to be drawn isometric"},
        {"isometric, half a tile 0 high", attributes("isometric", 4, 2, 32, 1), tileset() + topRow(4, 2),
         " has tiles of '32x1', too small to be drawn isometric"},
        // 1-pixel cells, each tile a blit, on the screen or clipped off it: 801 columns reach across the
        // screen at once.
        {"1-pixel cells at the blit bound", mapAttributes(8192, 4, 1, 1),
         tiles("tiles.bmp", 1, 1) + topRow(8192, 4), ""},
        {"1-pixel cells past it", mapAttributes(8193, 4, 1, 1), tiles("tiles.bmp", 1, 1) + topRow(8193, 4),
         " may blit '32772' tiles in a frame, more than the '32768' a frame affords"},
        {"a column that never holds a tile", mapAttributes(8193, 4, 1, 1),
         tiles("tiles.bmp", 1, 1) + topRow(8193, 4, 1), ""},
        {"5 rows of 1-pixel cells on the screen", mapAttributes(1024, 5, 1, 1),
         tiles("tiles.bmp", 1, 1) + topRow(1024, 5), ""},
        {"6 rows", mapAttributes(1024, 6, 1, 1), tiles("tiles.bmp", 1, 1) + topRow(1024, 6),
         " may show '4806' tiles in a frame, more than the '4096' a frame affords"},
        // 4 x 2 pixels: a frame's scan walks 543 diagonals.
        {"isometric past the blit bound", attributes("isometric", 61, 600, 4, 2),
         tiles("tiles.bmp", 4, 2) + topRow(61, 600),
         " may blit '33123' tiles in a frame, more than the '32768' a frame affords"},
        {"isometric, all its tiles shown", attributes("isometric", 8, 600, 4, 2),
         tiles("tiles.bmp", 4, 2) + topRow(8, 600),
         " may show '4344' tiles in a frame, more than the '4096' a frame affords"},
        // Each of the 4000 tiles a blit of 1024 pixels, 1024 of them over each pixel.
        {"32-pixel tiles on 1-pixel cells", mapAttributes(40, 100, 1, 1), tileset() + topRow(40, 100),
         " may blit '4096000' pixels in a frame, more than the '1536000' a frame affords"},
        // The tileset's image as one tile, which also lengthens the scan to 21 rows.
        {"a 224 x 192 tile on 32-pixel cells", mapAttributes(12, 20),
         tiles("tiles.bmp", 224, 192) + topRow(12, 20),
         " may blit '10321920' pixels in a frame, more than the '1536000' a frame affords"},
        // Tiles wider than the screen count as wide as it: 120 of 800 x 16 pixels are 4 screens.
        {"tiles wider than the screen at the pixel bound", mapAttributes(12, 10),
         tiles("wide.bmp", 1000, 16) + topRow(12, 10), ""},
        {"past it", mapAttributes(13, 10), tiles("wide.bmp", 1000, 16) + topRow(13, 10),
         " may blit '1664000' pixels in a frame, more than the '1536000' a frame affords"},
        // 3200 tiles, of which 26 columns of 8, 208 tiles, reach the screen at once.
        {"a wide map, mostly off the screen", mapAttributes(400, 8), tileset() + topRow(400, 8), ""},
    };
    // Worked pixels: 4000 tiles of 32 x 32 are 4096000; 240 tiles of 224 x 192 are 10321920. The
    // bound 1536000 is 120 tiles of 800 x 16, so 12 columns of 10 wide tiles load and 13 columns
    // make 130 x 12800 = 1664000. A refused map's message starts with its own path, so the
    // expected text is built per file.
    for (const Case& c : cases) {
        const std::string file = writeMap(c.attributes, good + c.children);
        const std::string expected =
            c.refusal.empty() ? test::NO_EXCEPTION : "Map [Path: '" + file + "']" + c.refusal;
        EXPECT_EQ(loadMessage(file), expected) << c.name;
    }
}

// Anything else would hang the stepwise movement or stop the level for ever.
TEST_F(LevelTest, LoadTakesOnlyAFiniteSpeedFromZeroToAThousandTilesPerSecond) {
    struct Case {
        const char* text;
        const char* refusal;
    };
    // The range is closed at both ends, 0 and 1000 load, and the refusal quotes the value as the
    // reader prints it back, which is why "1e300" appears as "1e+300".
    const Case cases[] = {
        {"0", nullptr},      {"0.32", nullptr}, {"1000", nullptr}, {"-0.5", "-0.5"}, {"1000.5", "1000.5"},
        {"1e300", "1e+300"}, {"nan", "nan"},    {"inf", "inf"},    {"-inf", "-inf"},
    };
    for (const Case& c : cases) {
        // A 2x2 map with no tiles, so the speed is the only thing a case changes.
        const std::string message = loadMessage(writeLevel(empty(2, 2), c.text));
        if (c.refusal == nullptr) {
            EXPECT_EQ(message, test::NO_EXCEPTION) << c.text;
            // An accepted speed is kept exactly as parsed from its text.
            EXPECT_DOUBLE_EQ(level->getSpeed(), std::stod(c.text));
        } else {
            EXPECT_EQ(message, std::string("Error whilst loading properties: Value of 'speed' is ") +
                                   c.refusal + ", has to be a number from 0 to 1000")
                << c.text;
        }
    }
}

TEST_F(LevelTest, LoadSetsTheLevelUpAndPlacesPlayerAndCameraBelowTheMap) {
    struct Case {
        u32 width;
        u32 column;
    };
    // The player starts in column width / 2, rounded down: 7 gives 3, 8 gives 4 and a single
    // column gives 0.
    const Case cases[] = {{7, 3}, {8, 4}, {1, 0}};
    for (const Case& c : cases) {
        load(empty(c.width, 20), "2.5");
        const Player& player = level->getPlayer();
        EXPECT_DOUBLE_EQ(player.getX(), c.column) << c.width;
        EXPECT_EQ(player.getTargetX(), c.column) << c.width;
        // The ship's middle is half its own height below the map's last row: the height in pixels
        // over 32-pixel tiles, halved, added to the 20 rows.
        EXPECT_DOUBLE_EQ(player.getY(), 20 + (double(Player::getHeight()) / TILE) / 2) << c.width;
        EXPECT_DOUBLE_EQ(level->getCamera().getPosition().x, 0);
        // The 480 pixels of the view over 32-pixel tiles make the 15 rows that range() reports, so
        // the camera's top sits 15 rows above the map's bottom, moved by PLAYER_OFFSET.
        EXPECT_DOUBLE_EQ(level->getCamera().getPosition().y, 20 - 480.0 / TILE + PLAYER_OFFSET);
    }
    // Checked after the last case only, so these hold for the last load: state back to the intro,
    // difficulty, number and speed as passed by load().
    EXPECT_EQ(level->getState(), LEVEL_SCENE_INTRO);
    EXPECT_EQ(level->getDifficulty(), LEVEL_MEDIUM);
    EXPECT_EQ(level->getNumber(), 2u);
    EXPECT_DOUBLE_EQ(level->getSpeed(), 2.5);
    EXPECT_DOUBLE_EQ(probe->range(), 15);
    EXPECT_EQ(probe->background().getWidth(), BACKGROUND_WIDTH);

    // The tile explosion: six frames of the particle sheet with their weights.
    const particle::ParticleProfile& profile = level->getParticleManager().getParticleProfile(0);
    struct Frame {
        int x;
        int size;
        double duration;
    };
    // Squares along row 0 of the particle sheet, shrinking from 6 pixels to 1; the first two last
    // half as long as the rest.
    const Frame frames[] = {{0, 6, 0.5}, {6, 4, 0.5}, {10, 3, 1}, {13, 3, 1}, {16, 2, 1}, {19, 1, 1}};
    ASSERT_EQ(profile.getFrameCount(), 6u);
    for (u32 i = 0; i < 6; ++i) {
        const particle::ParticleFrame& frame = *profile.getFrame(i);
        EXPECT_EQ(frame.getBmp(), &media::gfx::particle) << i;
        EXPECT_EQ(frame.x, frames[i].x) << i;
        EXPECT_EQ(frame.y, 0) << i;
        EXPECT_EQ(frame.width, frames[i].size) << i;
        EXPECT_EQ(frame.height, frames[i].size) << i;
        EXPECT_DOUBLE_EQ(frame.getDuration(), frames[i].duration) << i;
    }
}

TEST_F(LevelTest, ASecondLoadKeepsTheRunAndClearsTheLevel) {
    // A first level whose run state is set up below, to be carried into the second load.
    load({{LONE, 0}, {0, 0}});
    Player& player = level->getPlayer();
    player.addItem(ITEM_STOP);
    player.addItem(ITEM_ROCKET);
    player.setState(PLAYER_SHOOTING);
    // Two and a half fillings raise the factor above 1, which the assertion below makes sure of
    // before it is compared.
    level->getMultiplier().setFilling(MULTIPLIER_MAX_FILLING * 2.5);
    const u32 factor = level->getMultiplier().getFactor();
    const double filling = level->getMultiplier().getFilling();
    ASSERT_GT(factor, 1u);
    probe->setScore(1234);
    probe->addQuad(new Quad(geo::Point<double>(0, 1)));
    probe->addRocket(new Rocket(geo::Point<double>(0, 1)));
    probe->addItem(new Item(ITEM_BOMB, geo::Point<double>(0, 1)));
    // Every level timer and the remembered win-test cell are set away from their defaults, so that
    // the second load must clear each one.
    probe->setEruptionUntil(99999);
    probe->setDesthaltUntil(99999);
    probe->setStopUntil(99999);
    probe->setRapidfireUntil(99999);
    probe->setLastCheck(geo::Point<int>(0, 0));
    level->setState(LEVEL_PLAYING);

    const std::string second = writeLevel({{0, 0, 0}, {0, LONE, 0}}, "1", "second.tmx");
    // Loaded with another difficulty and number to show that those follow the newest load.
    ASSERT_EQ(test::messageOf([&] { level->load(Path(second), LEVEL_HARD, 7); }), test::NO_EXCEPTION);

    // The run's part survives the load: score, the player's items and state, and the multiplier's
    // factor and filling.
    EXPECT_EQ(level->getScore(), 1234u);
    EXPECT_EQ(player.getItemCount(ITEM_STOP), 1u);
    EXPECT_EQ(player.getItemCount(ITEM_ROCKET), 1u);
    EXPECT_EQ(player.getState(), PLAYER_SHOOTING);
    EXPECT_EQ(level->getMultiplier().getFactor(), factor);
    EXPECT_DOUBLE_EQ(level->getMultiplier().getFilling(), filling);

    // The level's part is reset: objects gone, every timer at 0, the win test's remembered cell
    // back at (-1, -1) so it scans again, and the state back at the intro.
    EXPECT_TRUE(probe->quads().empty());
    EXPECT_TRUE(probe->rockets().empty());
    EXPECT_TRUE(probe->items().empty());
    EXPECT_EQ(probe->eruptionUntil(), 0u);
    EXPECT_EQ(probe->desthaltUntil(), 0u);
    EXPECT_EQ(probe->stopUntil(), 0u);
    EXPECT_EQ(probe->rapidfireUntil(), 0u);
    EXPECT_EQ(probe->lastCheck().x, -1);
    EXPECT_EQ(probe->lastCheck().y, -1);
    EXPECT_EQ(level->getState(), LEVEL_SCENE_INTRO);
    EXPECT_EQ(level->getDifficulty(), LEVEL_HARD);
    EXPECT_EQ(level->getNumber(), 7u);
    EXPECT_EQ(probe->grid(), (Grid{{0, 0, 0}, {0, LONE, 0}}));
    // The new map is 3 wide, so the target column is 3 / 2 = 1.
    EXPECT_EQ(player.getTargetX(), 1u);
}

// Run under the sanitizers: a particle drawn or moved on a freed profile is a use after free.
TEST_F(LevelTest, ParticlesOfThePreviousLevelOutliveItsProfile) {
    load({{LONE}});
    particle::ParticleManager& particles = level->getParticleManager();
    // Five particles that live 5 to 6 seconds, long enough to still be alive after the next load.
    particles.genExplosionRect(geo::Rect<int, int>(0, 0, 32, 32), 5, util::Random<double>(10, 20),
                               util::Random<int>(5000, 6000), 0);

    // The second load makes a new explosion profile in place of the one the particles were made
    // on.
    load({{LONE, LONE}});
    const particle::ParticleProfile* second = &particles.getParticleProfile(0);
    ASSERT_EQ(particles.getParticleCount(), 5u);
    // The surviving particles have moved to the new profile, so none is left pointing at the freed
    // one.
    for (u32 i = 0; i < particles.getParticleCount(); ++i)
        EXPECT_EQ(particles.getParticle(i).getProfile(), second) << i;
    // Moving and drawing them is where a freed profile would be read.
    frame(16);
    level->draw();
    EXPECT_EQ(particles.getParticleCount(), 5u);
}

// Particles that never die, from clear after clear and carried into the next level, are held to the pool,
// and the newest clear's are all there.
TEST_F(LevelTest, ParticlesThatNeverDieStayWithinThePoolAcrossClearsAndLevels) {
    // So many particles per tile that each clear makes the most an explosion can, and with the
    // longest duration none ever dies.
    PARTICLES_PER_TILE = 10000;
    PARTICLES_DURATION_MIN = PARTICLES_DURATION_MAX = 2147483647;
    const u32 max = particle::ParticleManager::PARTICLES_MAX;
    load(empty(4, 4));
    particle::ParticleManager& particles = level->getParticleManager();
    // Clears go on until more than the pool holds have been made, so the count must be held at
    // PARTICLES_MAX.
    for (u32 made = 0; made <= max; made += LevelProbe::explosionParticlesMax())
        probe->graphicEffect(geo::Rect<int, int>(0, 0, 1, 2));
    EXPECT_EQ(particles.getParticleCount(), max);

    load(empty(4, 4));
    // A clear at x 3, in the new level, made after all the others and so the newest.
    probe->graphicEffect(geo::Rect<int, int>(3, 0, 1, 2));
    frame(16);
    level->draw();
    ASSERT_EQ(particles.getParticleCount(), max);
    // The last clear's particles, in column 3 and a frame's flight from it, are the newest.
    const u32 newest = max - LevelProbe::explosionParticlesMax();
    // Older particles began at x 0, and after one frame they are still left of 2 x 32 = 64 pixels;
    // the newest, from x 3 x 32 = 96, sit at the end of the pool, so the oldest gave way to them.
    for (u32 i = 0; i < max; ++i)
        ASSERT_EQ(particles.getParticle(i).getX() >= 2 * TILE, i >= newest) << i;
}

// ---------------------------------------------------------------- the frame

TEST_F(LevelTest, OnlyPlayMovesThePlayerAndTheCameraWhileEveryStateMovesTheObjects) {
    // Quads take one step a frame at most, the others as many as the frame's distance needs.
    QUAD_SPEED = 5;
    // With the level speed of 2 added, 100 ms moves a quad (5 + 2) x 0.1 = 0.7 and a rocket (10 +
    // 2) x 0.1 = 1.2 up, and an item 10 x 0.1 = 1 down, the same in every state.
    ROCKET_SPEED = 10;
    ITEM_SPEED = 10;
    const LEVEL_STATE states[] = {LEVEL_PLAYING,       LEVEL_PAUSED,        LEVEL_SCENE_INTRO,
                                  LEVEL_SCENE_SUCCESS, LEVEL_SCENE_FAILURE, LEVEL_SCENE_QUIT};
    for (LEVEL_STATE state : states) {
        Grid rows = empty(5, 40);
        // A tile inside the rows the advance looks at, so the player moves at the level's speed of
        // 2 rather than the speed for no tiles in view.
        rows[20][0] = LONE;
        load(rows, "2");
        placePlayer(2, 30);
        level->setState(state);
        probe->addQuad(new Quad(geo::Point<double>(3, 25)));
        probe->addRocket(new Rocket(geo::Point<double>(4, 25)));
        probe->addItem(new Item(ITEM_STOP, geo::Point<double>(0, 25)));
        // Half full, so a drain in play shows as a smaller filling, while other states leave it as
        // it was.
        const double filling = MULTIPLIER_MAX_FILLING / 2.0;
        level->getMultiplier().setFilling(filling);

        frame(100);
        const bool playing = state == LEVEL_PLAYING;
        // Only play advances the player, by 2 x 0.1 = 0.2, and the camera follows it 15 rows
        // above; otherwise both stay where placePlayer put them.
        EXPECT_DOUBLE_EQ(level->getPlayer().getY(), playing ? 29.8 : 30) << state;
        EXPECT_DOUBLE_EQ(level->getCamera().getPosition().y, playing ? 29.8 - 15 : 15) << state;
        EXPECT_EQ(level->getMultiplier().getFilling() < filling, playing) << state;
        EXPECT_DOUBLE_EQ(probe->quads().front()->getY(), 25 - 0.7) << state;
        EXPECT_DOUBLE_EQ(probe->rockets().front()->getY(), 25 - 1.2) << state;
        EXPECT_DOUBLE_EQ(probe->items().front()->getY(), 25 + 1) << state;
    }
}

TEST_F(LevelTest, PausingFreezesTheLevelClocksButNotTheParticlesOrTheShake) {
    QUAD_SPEED = 10;
    // The eruption set below lasts 500 ms, within this maximum.
    ERUPTION_TIME_MAX = 1000;
    startPlay(empty(5, 40), "2", 2, 30);
    probe->addQuad(new Quad(geo::Point<double>(3, 25)));
    probe->addItem(new Item(ITEM_STOP, geo::Point<double>(0, 25)));
    probe->addRocket(new Rocket(geo::Point<double>(4, 25)));
    // Particles live 50 to 60 ms, so the 500 ms of pause below outlast them, showing their clocks
    // run on.
    level->getParticleManager().genExplosionRect(geo::Rect<int, int>(0, 0, 32, 32), 4,
                                                 util::Random<double>(10, 20), util::Random<int>(50, 60), 0);
    frame(16);
    // Starts a shake of 500 ms on the level's clock, so that pausing can be seen to freeze it.
    probe->setEruptionUntil(level->getTicks() + 500);

    level->setState(LEVEL_PAUSED);
    // Changing the state alone does not pause; pause() stops the level's clocks, with the player
    // and the multiplier.
    level->pause();
    const double quad = probe->quads().front()->getY();
    const double item = probe->items().front()->getY();
    const double rocket = probe->rockets().front()->getY();
    frame(100);
    // The shake's strength after 100 ms of pause, compared after 400 ms more.
    const double strength = std::hypot(level->getCamera().getOffset().x, level->getCamera().getOffset().y);
    const geo::Vector<double> offset = level->getCamera().getOffset();
    frame(400);
    EXPECT_DOUBLE_EQ(probe->quads().front()->getY(), quad);
    EXPECT_DOUBLE_EQ(probe->items().front()->getY(), item);
    EXPECT_DOUBLE_EQ(probe->rockets().front()->getY(), rocket);
    EXPECT_TRUE(level->isPaused());
    EXPECT_TRUE(level->getPlayer().isPaused());
    EXPECT_TRUE(level->getMultiplier().isPaused());
    EXPECT_EQ(level->getParticleManager().getParticleCount(), 0u) << "particles run on clocks of their own";
    // The strength has not moved while the level's clock is frozen, yet the offset has changed, so
    // the shake keeps moving.
    EXPECT_NEAR(std::hypot(level->getCamera().getOffset().x, level->getCamera().getOffset().y), strength,
                1e-12);
    EXPECT_TRUE(level->getCamera().getOffset().x != offset.x || level->getCamera().getOffset().y != offset.y);

    // run() starts the clocks again, and the quad then moves only for the 50 ms that follow.
    level->run();
    EXPECT_FALSE(level->getPlayer().isPaused());
    EXPECT_FALSE(level->getMultiplier().isPaused());
    level->setState(LEVEL_PLAYING);
    frame(50);
    // 50 ms at 10 plus the level's 2 tiles per second moves the quad 12 x 0.05 = 0.6.
    EXPECT_DOUBLE_EQ(probe->quads().front()->getY(), quad - 0.6);
}

TEST_F(LevelTest, TheCameraFollowsThePlayerAfterItsMove) {
    Grid rows = empty(3, 40);
    rows[18][1] = LONE;
    startPlay(rows, "4", 1, 30);
    // At speed 4, 250 ms advance exactly one tile, from 30 to 29.
    frame(250);
    EXPECT_DOUBLE_EQ(level->getPlayer().getY(), 29);
    EXPECT_DOUBLE_EQ(level->getCamera().getPosition().x, 0);
    // The camera is set from the player's new row, 15 rows above it, in the same frame.
    EXPECT_DOUBLE_EQ(level->getCamera().getPosition().y, 29 - 15);
}

// ---------------------------------------------------------------- the player

TEST_F(LevelTest, TheAdvanceHaltsForStopsAndClearedBlocksUnlessPushedOrWithNoTilesInView) {
    // Up adds 3 to the level's 2, so 100 ms move 0.5; with no tiles in view the speed is 7, so
    // 0.7.
    PLAYER_BUTTON_UP_EXTRA_SPEED = 3;
    NO_TILES_IN_SCREEN_SPEED = 7;
    struct Case {
        const char* name;
        bool up, stop, halt;
        int tile_row;
        double moved;
    };
    // With the player at row 32 the view's rows 19 to 31 are tested.
    const Case cases[] = {
        {"level speed", false, false, false, 29, 0.2},
        {"a tile in the first row tested", false, false, false, 19, 0.2},
        {"a tile in the last row tested", false, false, false, 31, 0.2},
        {"a stop", false, true, false, 29, 0},
        {"a halt", false, false, true, 29, 0},
        {"up with a stop and a halt", true, true, true, 29, 0.5},
        {"up", true, false, false, 29, 0.5},
        {"a tile above the rows tested", false, false, false, 18, 0.7},
        {"a tile below the rows tested", false, false, false, 32, 0.7},
        {"no tiles in view during a stop and a halt", false, true, true, 18, 0.7},
        {"no tiles in view with up", true, false, false, 18, 0.7},
    };
    // Each case rebuilds the level with its one tile in column 2, so only that tile decides
    // whether tiles are in view.
    for (const Case& c : cases) {
        Grid rows = empty(3, 40);
        rows[c.tile_row][2] = LONE;
        startPlay(rows, "2", 0, 32);
        if (c.stop)
            probe->setStopUntil(level->getTicks() + 100);
        if (c.halt)
            probe->setDesthaltUntil(level->getTicks() + 100);
        if (c.up)
            press(input::BUTTON_UP);
        frame(100);
        // With no tiles in view the advance runs at 7 even through a stop and a halt, and up makes
        // no difference there.
        EXPECT_NEAR(level->getPlayer().getY(), 32 - c.moved, 1e-12) << c.name;
        // Released so that a held up cannot carry into the next case.
        releaseAllButtons();
    }
}

TEST_F(LevelTest, TheAdvanceHaltsWhileTheClockIsAtOrBeforeTheEndOfAStop) {
    Grid rows = empty(3, 40);
    rows[25][2] = LONE;
    startPlay(rows, "10", 0, 32);
    probe->setStopUntil(level->getTicks() + 100);
    // At the stop's last tick the advance still halts.
    frame(100);
    EXPECT_DOUBLE_EQ(level->getPlayer().getY(), 32);
    frame(1);
    // One millisecond past it, speed 10 moves 10 x 0.001 = 0.01.
    EXPECT_DOUBLE_EQ(level->getPlayer().getY(), 32 - 0.01);
}

TEST_F(LevelTest, TheAdvanceStepsAtMostATileAndTestsTheFailureRowAfterEachStep) {
    BORDER_OFFSET = 1.5;
    // 2.5 tiles in the frame: to 29, 28 and 27.5, testing rows 27, 26 and 26.
    struct Case {
        int row;
        bool fails;
    };
    // Row 28 lies below every row tested and row 25 above them, so only tiles in rows 27 and 26
    // end the level.
    const Case cases[] = {{28, false}, {27, true}, {26, true}, {25, false}};
    for (const Case& c : cases) {
        Grid rows = empty(3, 40);
        rows[c.row][1] = LONE;
        startPlay(rows, "25", 0, 30);
        frame(100);
        EXPECT_EQ(level->getState(), c.fails ? LEVEL_SCENE_FAILURE : LEVEL_PLAYING) << c.row;
        // The failure does not cut the frame's advance short: each case ends at 27.5.
        EXPECT_DOUBLE_EQ(level->getPlayer().getY(), 27.5) << "the advance goes on to the full distance";
    }
}

TEST_F(LevelTest, ReachingARowOfThreeTilesExplodesAndShakesThreeTimes) {
    ERUPTION_TIME_FAILURE = 100;
    ERUPTION_TIME_MAX = 1000;
    Grid rows = empty(4, 40);
    // Three tiles in the row the player reaches, and none in its own column 1.
    rows[27] = {LONE, 0, LONE, LONE};
    startPlay(rows, "10", 1, 29.6);
    const SoundSpy spy(dir);
    frame(100);
    EXPECT_EQ(level->getState(), LEVEL_SCENE_FAILURE);
    // One explosion per tile of the row, not per tile in the player's column.
    EXPECT_EQ(spy.played(), times(3, "player_explosion"));
    // Each tile adds ERUPTION_TIME_FAILURE: 3 x 100 = 300 ms, under the maximum of 1000.
    EXPECT_EQ(probe->eruptionUntil(), level->getTicks() + 300);
}

// Every tile of the row shakes, but no more explosions start than the sound pool holds: each further one
// would take the channel of one started in the same frame, and SDL_mixer walks every channel to start one.
// The shipped maps are 12 wide.
TEST_F(LevelTest, AFailureRowExplodesOncePerTileUpToWhatTheSoundPoolHolds) {
    ERUPTION_TIME_FAILURE = 1;
    // One millisecond a tile under a maximum that is never reached, so the eruption's length
    // counts every tile of the row.
    ERUPTION_TIME_MAX = 100000;
    const u32 bound = audio::SoundPlayer::PLAY_POOL_MAX;
    for (const u32 width : {12u, bound, bound + 1, 2000u}) {
        // Starts each case with 16 channels, since a wide row leaves more allocated behind it.
        Mix_AllocateChannels(16);
        Grid rows = empty(width, 30);
        rows[27] = std::vector<u32>(width, LONE);
        startPlay(rows, "10", 1, 29.6);
        const SoundSpy spy(dir);
        frame(100);
        EXPECT_EQ(level->getState(), LEVEL_SCENE_FAILURE) << width;
        const std::vector<std::string> played = spy.played();
        // 12 tiles play 12 sounds, but a row wider than the pool plays only as many as the pool
        // holds.
        EXPECT_EQ(played.size(), std::min(width, bound)) << width;
        EXPECT_EQ(std::count(played.begin(), played.end(), "player_explosion"), played.size()) << width;
        // Channels grow to the number of explosions when that passes 16, and never below 16.
        EXPECT_EQ(audio::SoundPlayer::getChannelCount(), std::max(16u, std::min(width, bound))) << width;
        // The eruption counts every tile, the 2000 included, though only the pool's number explode
        // with a sound.
        EXPECT_EQ(probe->eruptionUntil(), level->getTicks() + width) << width;
    }
}

TEST_F(LevelTest, AHaltedPlayerIsNotTestedForFailure) {
    Grid rows = empty(3, 40);
    rows[28][1] = LONE;
    startPlay(rows, "10", 0, 30);
    // The halt outlasts the frame, so neither the advance nor the failure test runs for the tile
    // at row 28.
    probe->setDesthaltUntil(level->getTicks() + 1000);
    frame(100);
    EXPECT_EQ(level->getState(), LEVEL_PLAYING);
}

TEST_F(LevelTest, AShotFiresAQuadUpTheTargetColumnAndShowsTheShootingShipUntilItHasLooped) {
    BORDER_OFFSET = 1.5;
    Grid rows = empty(5, 40);
    rows[20][0] = LONE;
    startPlay(rows, "0", 2, 30);
    const SoundSpy spy(dir);
    gfx::Animation& shooting = media::gfx::player::shooting;
    // Gliding toward column 3: the quad goes up the column aimed at, not the one flown over.
    press(input::BUTTON_RIGHT);
    press(input::BUTTON_B);
    frame(16);
    ASSERT_EQ(level->getPlayer().getTargetX(), 3u);
    ASSERT_LT(level->getPlayer().getX(), 3);
    ASSERT_EQ(probe->quads().size(), 1u);
    // The quad goes up the column aimed at, 3, though the ship is still short of it.
    EXPECT_DOUBLE_EQ(probe->quads().front()->getX(), 3);
    EXPECT_EQ(level->getPlayer().getState(), PLAYER_SHOOTING);
    // The shot restarts the shooting animation, so no pass through it has been counted yet.
    EXPECT_EQ(shooting.getLoopCount(), 0u);
    EXPECT_EQ(spy.played(), times(1, "shot"));

    // Drawing plays the animation (four frames of 40 ms); one pass through it ends the shooting look.
    test::Clock::advance(100);
    shooting.update();
    frame(0);
    EXPECT_EQ(level->getPlayer().getState(), PLAYER_SHOOTING);
    // A second shot 100 ms in starts the animation over, so at 200 ms from the first shot no pass
    // has been completed.
    press(input::BUTTON_B);
    frame(0);
    test::Clock::advance(100);
    shooting.update();
    frame(0);
    EXPECT_EQ(level->getPlayer().getState(), PLAYER_SHOOTING) << "a second shot restarts the animation";
    test::Clock::advance(100);
    shooting.update();
    frame(0);
    // 200 ms after the second shot a full 160 ms pass has run, and the ship looks normal again.
    EXPECT_EQ(level->getPlayer().getState(), PLAYER_NORMAL);
}

TEST_F(LevelTest, ABombDestroysEveryFigureFromTheViewsTopRowToThePlayersRow) {
    struct Case {
        double y;
        int lo, hi;
    };
    // A range of 15 tiles.
    const Case cases[] = {{3.5, 0, 3}, {20.2, 4, 20}, {16.9, 0, 16}, {-3, 0, -3}};
    for (const Case& c : cases) {
        fresh();
        Grid rows = empty(2, 40);
        for (std::vector<u32>& row : rows)
            row[0] = LONE;
        // A pair across columns 0 and 1 at row 10, to show that a figure goes whole even where it
        // reaches outside the bombed cells.
        rows[10][0] = PAIR_LEFT;
        rows[10][1] = PAIR_RIGHT;
        startPlay(rows, "0", 1, c.y);
        // The stop keeps the player on its row through the frame, so the bombed range is the one
        // the case sets.
        probe->setStopUntil(level->getTicks() + 1000);
        // A full multiplier, so a score of one point a tile shows the bomb's points are not
        // multiplied.
        level->getMultiplier().setFilling(MULTIPLIER_MAX_FILLING);
        level->getPlayer().addItem(ITEM_BOMB);
        // Two bombs held: one press uses one and leaves one.
        level->getPlayer().addItem(ITEM_BOMB);
        const SoundSpy spy(dir);
        press(input::BUTTON_L);
        frame(16);

        Grid expected = rows;
        u32 destroyed = 0;
        // Negative rows are clamped away; for y -3 the loop never runs and nothing is destroyed.
        for (int r = std::max(c.lo, 0); r <= c.hi; ++r) {
            destroyed += expected[r][0] != 0;
            expected[r][0] = 0;
        }
        // The figure of a tile in range goes whole, reaching out of range.
        if (c.lo <= 10 && 10 <= c.hi) {
            expected[10][1] = 0;
            ++destroyed;
        }
        EXPECT_EQ(probe->grid(), expected) << c.y;
        EXPECT_EQ(level->getScore(), destroyed) << "a point a tile, without the factor";
        EXPECT_EQ(level->getPlayer().getItemCount(ITEM_BOMB), 1u) << c.y;
        EXPECT_EQ(spy.played(), times(1, "item_bomb")) << c.y;
    }
}

TEST_F(LevelTest, ItemButtonsUseAHeldItemEachInTheirOrder) {
    BORDER_OFFSET = 1.5;
    STOP_TIME = 3000;
    RAPIDFIRE_TIME = 2000;
    Grid rows = empty(5, 40);
    rows[20][0] = LONE;
    startPlay(rows, "0", 2, 30);
    Player& player = level->getPlayer();

    {
        const SoundSpy spy(dir);
        // Every button pressed at once with no item held: only the shot is heard and no item acts.
        press(input::BUTTON_B);
        press(input::BUTTON_L);
        press(input::BUTTON_Y);
        press(input::BUTTON_X);
        press(input::BUTTON_A);
        frame(16);
        EXPECT_EQ(spy.played(), times(1, "shot")) << "no item held, nothing used";
        EXPECT_TRUE(probe->rockets().empty());
        EXPECT_EQ(probe->stopUntil(), 0u);
        EXPECT_EQ(probe->rapidfireUntil(), 0u);
    }
    // Released first, so that the presses below register as new ones.
    releaseAllButtons();
    // One item of each type.
    for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t)
        player.addItem(static_cast<ITEM_TYPE>(t));
    const SoundSpy spy(dir);
    // Pressed in the reverse of the order heard below: the items are used in the level's own
    // order, not the order of the presses.
    press(input::BUTTON_A);
    press(input::BUTTON_X);
    press(input::BUTTON_Y);
    press(input::BUTTON_L);
    frame(16);
    EXPECT_EQ(spy.played(),
              (std::vector<std::string>{"item_bomb", "item_stop", "item_rocket", "item_rapidfire"}));
    for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t)
        EXPECT_EQ(player.getItemCount(static_cast<ITEM_TYPE>(t)), 0u) << t;
    // Stop and rapid fire end their durations after this frame's tick.
    EXPECT_EQ(probe->stopUntil(), level->getTicks() + 3000);
    EXPECT_EQ(probe->rapidfireUntil(), level->getTicks() + 2000);
    ASSERT_EQ(probe->rockets().size(), 1u);
    // The rocket goes up the player's column, 2.
    EXPECT_EQ(probe->rockets().front()->getColumn(), 2u);
    // Made 1.5 rows above the player, it flew on in the same frame.
    EXPECT_NEAR(probe->rockets().front()->getY(), 30 - 1.5 - ROCKET_SPEED * 0.016, 1e-12);
}

// A background is keyed on the first colour of five bits a channel, red first, that none of its pixels
// has; one in which every such colour is used stays unkeyed.
TEST_F(LevelTest, TheBackgroundIsKeyedOnTheFirstColourNoPixelHas) {
    // Every value of the screen's 16 bits once, as red 5, green 6 and blue 5 bits.
    const auto shown = [](u32 v) {
        // Spreads a 16-bit value over 8-bit channels: red (v >> 11) x 8, green ((v >> 5) & 63) x
        // 4, blue (v & 31) x 8; 0xFFFF gives (248, 252, 248).
        return gfx::Color(u8(v >> 11 << 3), u8((v >> 5 & 63) << 2), u8((v & 31) << 3), 255);
    };
    // A colour as a Bmp stores it once set as its key, so the expected key is compared in the form
    // the background holds.
    const auto representable = [](const gfx::Color& colour) {
        gfx::Bmp scratch(1, 1);
        scratch.setTransparentColor(colour);
        return scratch.getTransparentColor();
    };
    // 65536 is no 16-bit value, so with it no colour is missing.
    const u32 none = 1u << 16;
    // The candidate of green 12 (five bits) is the value of green 24 (six bits): odd six-bit greens are
    // never tried.
    const u32 even_green = 3u << 11 | 24u << 5 | 7u;
    // Six-bit green 25 is odd and is never a candidate, so a background missing only it uses every
    // candidate and stays unkeyed.
    const u32 odd_green = 3u << 11 | 25u << 5 | 7u;
    struct Case {
        const char* name;
        u32 missing;
        bool keyed;
        gfx::Color key;
    };
    const Case cases[] = {
        {"every colour", none, false, gfx::Color(248, 248, 248, 255)},
        {"every colour but one that is tried", even_green, true, shown(even_green)},
        {"every colour but one that is never tried", odd_green, false, gfx::Color(248, 248, 248, 255)},
    };
    for (const Case& c : cases) {
        // 256 x 256 pixels, one for each 16-bit value; the missing one is drawn as value 0, black,
        // which is already in the image.
        gfx::Bmp image(256, 256);
        for (u32 v = 0; v < none; ++v)
            image.drawPixel(geo::Point<int>(v % 256, v / 256), shown(v == c.missing ? 0 : v));
        test::writeBmp(dir, "bg.bmp", image);
        load(empty(4, 2));
        const gfx::Bmp& background = probe->background();
        EXPECT_EQ(background.isTransparencyActive(), c.keyed) << c.name;
        // Run-length acceleration is switched on with the key and stays off without it.
        EXPECT_EQ(background.isRleAccelerationActive(), c.keyed) << c.name;
        EXPECT_EQ(background.getTransparentColor(), representable(c.key)) << c.name;
    }

    // The first colours tried, black and the darkest blues, in use: the next blue is the key.
    for (u8 used = 1; used <= 6; ++used) {
        // Pixels of blue 0, 8, and so on up to 8 x (used - 1); with used 3 the blues 0, 8 and 16
        // are present and the key is blue 24.
        gfx::Bmp image(used, 1);
        for (u8 b = 0; b < used; ++b)
            image.drawPixel(geo::Point<int>(b, 0), gfx::Color(0, 0, u8(8 * b), 255));
        test::writeBmp(dir, "bg.bmp", image);
        load(empty(4, 2));
        EXPECT_TRUE(probe->background().isTransparencyActive()) << int(used);
        EXPECT_EQ(probe->background().getTransparentColor(),
                  representable(gfx::Color(0, 0, u8(8 * used), 255)))
            << int(used) << " used";
    }
}
