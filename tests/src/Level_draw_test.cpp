// The level's drawing, checked by the pixels of the screen.

#include "tests/src/Level_fixture.h"

using namespace level_test;

// ---------------------------------------------------------------- drawing

namespace {

const test::tmx::Rgb QUAD_COLOUR = {248, 0, 0};
const test::tmx::Rgb ROCKET_COLOUR = {0, 248, 0};
const test::tmx::Rgb ITEM_COLOURS[ITEM_TYPE_END] = {{0, 0, 248}, {248, 248, 0}, {0, 248, 248}, {248, 128, 0}};
const test::tmx::Rgb PLAYER_COLOUR = {248, 248, 248};
const test::tmx::Rgb SHOOTING_COLOUR = {128, 128, 128};
const test::tmx::Rgb CURSOR_COLOUR = {128, 0, 248};

void clearScreen() {
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
}

// A 4 x 4 square drawn by its centre covers the pixels from 2 before to 1 after it.
testing::AssertionResult squareAt(int x, int y, test::tmx::Rgb colour) {
    const u32 expected = test::tmx::shown(colour);
    for (int dy = -2; dy <= 1; ++dy)
        for (int dx = -2; dx <= 1; ++dx)
            if (test::screenPixel(x + dx, y + dy) != expected)
                return testing::AssertionFailure() << "(" << x + dx << ", " << y + dy << ") is " << std::hex
                                                   << test::screenPixel(x + dx, y + dy);
    if (test::screenPixel(x - 3, y) == expected || test::screenPixel(x + 2, y) == expected ||
        test::screenPixel(x, y - 3) == expected || test::screenPixel(x, y + 2) == expected)
        return testing::AssertionFailure() << "the square reaches beyond (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

} // namespace

class LevelDrawTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        MAP_MIDDLE_X = 400;
        MAP_START_Y = 8;
        MAP_RANGE_Y = 480;
        PLAYER_OFFSET = -1;
        swap = std::make_unique<AnimationSwap>(dir);
        swap->solid(media::gfx::quad, QUAD_COLOUR, 4);
        swap->solid(media::gfx::rocket, ROCKET_COLOUR, 4);
        for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t)
            swap->solid(media::gfx::item[t], ITEM_COLOURS[t], 4);
        swap->solid(media::gfx::player::normal, PLAYER_COLOUR, 4);
        swap->solid(media::gfx::player::shooting, SHOOTING_COLOUR, 4);
        swap->solid(media::gfx::cursor, CURSOR_COLOUR, 4);
        clearScreen();
    }

    void TearDown() override {
        swap.reset();
        LevelTest::TearDown();
    }

    void view(double y, const geo::Vector<double>& offset = geo::Vector<double>(0, 0)) {
        level->getCamera().setPosition(geo::Point<double>(0, y));
        level->getCamera().setOffset(offset);
    }

    std::unique_ptr<AnimationSwap> swap;
};

// With MAP_MIDDLE_X 400 and a map of 10 columns of 32 pixels, column 0 is centred at x 256.
TEST_F(LevelDrawTest, EveryKindOfObjectIsCentredOnItsCell) {
    Grid rows = empty(10, 20);
    rows[5][0] = LONE;
    load(rows);
    level->setState(LEVEL_PLAYING);
    view(0);
    level->getPlayer().setX(0);
    level->getPlayer().setY(10);
    probe->addQuad(new Quad(geo::Point<double>(0, 2)));
    probe->addRocket(new Rocket(geo::Point<double>(0, 3)));
    for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t)
        probe->addItem(new Item(static_cast<ITEM_TYPE>(t), geo::Point<double>(t, 4)));
    probe->addItem(new Item(ITEM_STOP, geo::Point<double>(9, 12.5)));
    level->draw();

    EXPECT_TRUE(squareAt(256, 2 * 32 + 8, QUAD_COLOUR));
    EXPECT_TRUE(squareAt(256, 3 * 32 + 8, ROCKET_COLOUR));
    for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t)
        EXPECT_TRUE(squareAt(256 + 32 * t, 4 * 32 + 8, ITEM_COLOURS[t])) << t;
    EXPECT_TRUE(squareAt(256 + 9 * 32, 400 + 8, ITEM_COLOURS[ITEM_STOP]));
    // The player's y leaves MAP_START_Y out: 32 x (10 - 0 - 1).
    EXPECT_TRUE(squareAt(256, 288, PLAYER_COLOUR));
    // Below the lowest tile of the target column, row 5.
    EXPECT_TRUE(squareAt(256, 8 + 6 * 32 + 16, CURSOR_COLOUR));
    // The map band: the tile of shape 20 in its cell.
    EXPECT_EQ(test::screenPixel(240, 8 + 5 * 32), test::tmx::shown(test::tmx::tileColour(LONE - 1)));
    EXPECT_EQ(test::screenPixel(271, 8 + 5 * 32 + 31), test::tmx::shown(test::tmx::tileColour(LONE - 1)));
}

TEST_F(LevelDrawTest, TheMapAndTheObjectsMoveAgainstTheShakeWhileTheBackgroundMovesWithIt) {
    Grid rows = empty(10, 20);
    rows[5][1] = LONE;
    load(rows);
    level->setState(LEVEL_PLAYING);
    level->getPlayer().setX(3);
    level->getPlayer().setY(14.5);
    // The view at (0.25, 2.5): the map scrolls by (8, 80) pixels.
    view(3, geo::Vector<double>(0.25, -0.5));
    probe->addQuad(new Quad(geo::Point<double>(2, 6)));
    level->draw();

    const u32 tile = test::tmx::shown(test::tmx::tileColour(LONE - 1));
    EXPECT_EQ(test::screenPixel(240 + 32 - 8, 8 + 5 * 32 - 80), tile);
    EXPECT_EQ(test::screenPixel(240 + 64 - 8 - 1, 8 + 6 * 32 - 80 - 1), tile);
    EXPECT_NE(test::screenPixel(240 + 64 - 8, 8 + 5 * 32 - 80), tile);
    EXPECT_TRUE(squareAt(2 * 32 + 16 + 240 - 8, 6 * 32 + 8 - 80, QUAD_COLOUR));
    EXPECT_TRUE(squareAt(3 * 32 + 16 + 240 - 8, 32 * 11, PLAYER_COLOUR));
    // The background of 160 x 20 pixels is centred on (400 + 8, 10 + 8 + 402): its height is 460 below the
    // range, over a map of 640 pixels, and 460 / 640 x (80 + 480) = 402.5.
    const int left = 400 + 8 - 80;
    const int top = 420 - 10;
    EXPECT_EQ(test::screenPixel(left, top), test::tmx::shown(backgroundColour(0, 0)));
    EXPECT_EQ(test::screenPixel(left + 16, top + 19), test::tmx::shown(backgroundColour(16, 19)));
    EXPECT_EQ(test::screenPixel(left + 159, top), test::tmx::shown(backgroundColour(159, 0)));
    EXPECT_EQ(test::screenPixel(left - 1, top), test::tmx::shown({0, 0, 0}));
    EXPECT_EQ(test::screenPixel(left, top - 1), test::tmx::shown({0, 0, 0}));
    EXPECT_EQ(test::screenPixel(left, top + 20), test::tmx::shown({0, 0, 0}));
}

// The background's top edge for a view whose bottom edge is R map pixels down a map of 640 pixels.
TEST_F(LevelDrawTest, TheBackgroundMovesOverItsHeightBeyondTheRangeAsTheViewCrossesTheMap) {
    MAP_START_Y = 0;
    struct Case {
        u32 height;
        double camera;
        int top;
    };
    const Case cases[] = {
        // 100 pixels taller than the range: its bottom on the band's bottom at the map's bottom, its top on
        // the band's top at the map's top.
        {580, 5, -100},
        {580, -15, 0},
        {580, -5, -50},
        {580, 0.1, -75},
        {480, 5, 0},
        {480, -15, 0},
        // A shorter one moves the other way.
        {400, 5, 80},
        {400, -15, 0},
    };
    for (const Case& c : cases) {
        writeBackground(dir, "bg.bmp", c.height);
        load(empty(10, 20));
        view(c.camera);
        clearScreen();
        level->setState(LEVEL_SCENE_INTRO);
        level->draw();
        const int left = 400 - 80;
        for (int y : {0, 100, 250, 479}) {
            const int row = y - c.top;
            const u32 expected = row >= 0 && row < int(c.height) ? test::tmx::shown(backgroundColour(5, row))
                                                                 : test::tmx::shown({0, 0, 0});
            EXPECT_EQ(test::screenPixel(left + 5, y), expected)
                << c.height << " at " << c.camera << ", row " << y;
        }
    }
}

TEST_F(LevelDrawTest, TheCursorMarksTheCellBelowTheLowestTileInRangeOrTheTopOfTheView) {
    struct Case {
        const char* name;
        std::vector<int> tile_rows;
        double player_y;
        int y;
    };
    // The view at 5.25 after a shake of -0.25; the player's range of 15 rows reaches up from row 20 to row 5.
    const int top_of_view = 8 + 16 + 8;
    const Case cases[] = {
        {"a tile in row 5", {5}, 20.5, 8 + 24 + 16},
        {"the lowest of two", {7, 12}, 20.5, 8 + 248 + 16},
        {"a tile in row 4 only, out of range", {4}, 20.5, top_of_view},
        {"a tile in the player's own row", {15}, 15.5, 8 + 344 + 16},
        {"no tile in the column", {}, 20.5, top_of_view},
        {"a player above the map", {0, 5}, -2.5, top_of_view},
    };
    for (const Case& c : cases) {
        Grid rows = empty(10, 25);
        for (int row : c.tile_rows)
            rows[row][6] = LONE;
        rows[2][7] = LONE;
        load(rows);
        level->setState(LEVEL_PLAYING);
        level->getPlayer().setX(6);
        level->getPlayer().setY(c.player_y);
        view(5.5, geo::Vector<double>(0, -0.25));
        clearScreen();
        level->draw();
        EXPECT_TRUE(squareAt(240 + 6 * 32 + 16, c.y, CURSOR_COLOUR)) << c.name;
    }
}

TEST_F(LevelDrawTest, TheLayersComeInOrderAndTheScenesLeaveThePlayerOrTheCursorOut) {
    load(empty(10, 20));
    view(0);
    level->getPlayer().setX(0);
    level->getPlayer().setY(10);
    // Quad, rocket and item on one spot: the item comes last.
    probe->addQuad(new Quad(geo::Point<double>(2, 2)));
    probe->addRocket(new Rocket(geo::Point<double>(2, 2)));
    probe->addItem(new Item(ITEM_BOMB, geo::Point<double>(2, 2)));
    probe->addQuad(new Quad(geo::Point<double>(3, 2)));
    probe->addRocket(new Rocket(geo::Point<double>(3, 2)));
    struct Case {
        LEVEL_STATE state;
        PLAYER_STATE player;
        bool ship, cursor;
    };
    const Case cases[] = {
        {LEVEL_PLAYING, PLAYER_NORMAL, true, true},       {LEVEL_PLAYING, PLAYER_SHOOTING, true, true},
        {LEVEL_PAUSED, PLAYER_NORMAL, true, true},        {LEVEL_SCENE_INTRO, PLAYER_NORMAL, true, false},
        {LEVEL_SCENE_SUCCESS, PLAYER_NORMAL, true, true}, {LEVEL_SCENE_FAILURE, PLAYER_NORMAL, false, true},
        {LEVEL_SCENE_QUIT, PLAYER_NORMAL, true, true},
    };
    for (const Case& c : cases) {
        level->setState(c.state);
        level->getPlayer().setState(c.player);
        clearScreen();
        level->draw();
        EXPECT_TRUE(squareAt(256 + 64, 72, ITEM_COLOURS[ITEM_BOMB])) << c.state;
        EXPECT_TRUE(squareAt(256 + 96, 72, ROCKET_COLOUR)) << c.state;
        const test::tmx::Rgb ship = c.player == PLAYER_SHOOTING ? SHOOTING_COLOUR : PLAYER_COLOUR;
        EXPECT_EQ(bool(squareAt(256, 288, ship)), c.ship) << c.state;
        EXPECT_EQ(bool(squareAt(256, 8 + 16, CURSOR_COLOUR)), c.cursor) << c.state;
    }
}

// Particles live in map pixels and show in the display's viewport, after everything else.
TEST_F(LevelDrawTest, ParticlesAreDrawnLastIntoTheViewport) {
    GUI_VIEWPORT_X = 200;
    GUI_VIEWPORT_Y = 4;
    GUI_VIEWPORT_WIDTH = 400;
    GUI_VIEWPORT_HEIGHT = 400;
    load(empty(10, 20));
    level->setState(LEVEL_SCENE_INTRO);
    view(1, geo::Vector<double>(0.5, 0));
    // Both at the map pixel (80, 100): the item's centre at 240 + 80 - 16 + 16 and 8 + 100 - 32.
    probe->addItem(new Item(ITEM_BOMB, geo::Point<double>(2.5, 100.0 / 32)));
    level->draw();
    const int x = 240 + 80 - 16 + 16;
    ASSERT_TRUE(squareAt(x, 8 + 100 - 32, ITEM_COLOURS[ITEM_BOMB]));
    particle::ParticleManager& particles = level->getParticleManager();
    particles.addParticle(new particle::Particle(geo::Point<double>(80, 100), geo::Vector<double>(0, 0),
                                                 10000, &particles.getParticleProfile(0)));
    clearScreen();
    level->draw();
    // The particle's frame, 6 x 6 from the sheet's corner, centred on 200 + 80 - 16 and 4 + 100 - 32.
    const particle::ParticleFrame& first = *particles.getParticleProfile(0).getFrame(0);
    for (int dy = 0; dy < 6; ++dy)
        for (int dx = 0; dx < 6; ++dx) {
            const u32 sheet = media::gfx::particle.getPixel(first.x + dx, first.y + dy);
            if (sheet != media::gfx::particle.getTransparentColor()) {
                EXPECT_EQ(test::screenPixel(200 + 80 - 16 - 3 + dx, 4 + 100 - 32 - 3 + dy), sheet)
                    << dx << "," << dy;
            }
        }
}

// The background is drawn whole: no colour of it is taken for transparent, the default key's neither, nor
// any of an image that holds every colour a key could be given.
TEST_F(LevelDrawTest, TheBackgroundShowsEveryOneOfItsPixels) {
    MAP_START_Y = 0;
    const test::tmx::Rgb backdrop = {8, 4, 8};
    struct Case {
        const char* name;
        std::function<test::tmx::Rgb(u32, u32)> colour;
    };
    const Case cases[] = {
        {"the default transparent colour",
         [](u32 x, u32) {
             return x % 2 == 0 ? test::tmx::Rgb{255, 0, 128} : test::tmx::Rgb{0, 0, 0};
         }},
        {"every colour of five bits a channel",
         [](u32 x, u32 y) {
             const u32 c = y * 256 + x;
             return test::tmx::Rgb{u8(c >> 10 << 3), u8((c >> 5 & 31) << 3), u8((c & 31) << 3)};
         }},
    };
    for (const Case& c : cases) {
        gfx::Bmp image(256, 128);
        for (u32 y = 0; y < 128; ++y)
            for (u32 x = 0; x < 256; ++x)
                image.drawPixel(geo::Point<int>(x, y), test::tmx::colourOf(c.colour(x, y)));
        test::writeBmp(dir, "bg.bmp", image);
        // A view whose bottom is the map's: the background's bottom edge on the screen's.
        load(empty(10, 15));
        view(0);
        level->getPlayer().setY(100);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr,
                     SDL_MapRGB(SDL_GetVideoSurface()->format, backdrop.r, backdrop.g, backdrop.b));
        level->setState(LEVEL_SCENE_INTRO);
        level->draw();
        int wrong = 0;
        for (u32 y = 0; y < 128; ++y)
            for (u32 x = 0; x < 256; ++x)
                wrong += test::screenPixel(400 - 128 + x, 480 - 128 + y) != test::tmx::shown(c.colour(x, y));
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(test::screenPixel(400 - 129, 400), test::tmx::shown(backdrop)) << c.name;
    }
}

TEST_F(LevelDrawTest, ThePlayerStaysAtTheRangePlusItsOffsetFromTheScreensTopWhileTheCameraFollows) {
    Grid rows = empty(10, 40);
    rows[20][9] = LONE;
    load(rows, "3");
    placePlayer(0, 30);
    level->setState(LEVEL_PLAYING);
    for (int i = 0; i < 3; ++i) {
        frame(100);
        clearScreen();
        level->draw();
        EXPECT_TRUE(squareAt(256, 32 * (15 - 1), PLAYER_COLOUR)) << level->getPlayer().getY();
    }
}

// A background shorter than the band over a map of one row moves fifteen times the band's height over the
// map's: a view shaken as far as a shake may go, held to a map's largest size, puts it past what int holds.
// The sums that place it overflowed, which the sanitizer build stops at; they are held to int now.
TEST_F(LevelDrawTest, AViewShakenFarOffPlacesTheBackgroundWithoutOverflow) {
    writeBackground(dir, "bg.bmp", 8);
    load(empty(10, 1));
    for (const double shake : {1e300, -1e300}) {
        view(0, geo::Vector<double>(shake, shake));
        level->setState(LEVEL_SCENE_INTRO);
        level->draw();
    }
}
