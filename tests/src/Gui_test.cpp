#include "src/Gui.h"

#include "framework/etc/Path.h"
#include "framework/font/TtfLabel.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Frame.h"
#include "harness/Clock.h"
#include "harness/LevelProbe.h"
#include "harness/TempDir.h"
#include "src/Level.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const u32 BLACK = 0x000000FF;
const gfx::Color WHITE(255, 255, 255, 255);
const gfx::Color GREY(128, 128, 128, 255);
const char* const FONT_FILE = "dat/font/FreeUniversal-Bold.ttf";

void clearScreen() {
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
}

// Whether the screen shows `source` whole with its top-left corner at `corner`. The fixtures' pixels all
// differ, so a picture one pixel off shows as a mismatch.
testing::AssertionResult showsAt(const gfx::Bmp& source, const geo::Point<int>& corner) {
    for (u32 y = 0; y < source.getHeight(); ++y)
        for (u32 x = 0; x < source.getWidth(); ++x)
            if (test::screenPixel(corner.x + x, corner.y + y) != source.getPixel(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") of the picture differs";
    return testing::AssertionSuccess();
}

// A one-frame animation of a `width` x `height` picture whose pixels all differ.
void loadPicture(const test::TempDir& dir, const std::string& name, u32 width, u32 height,
                 gfx::Animation& animation) {
    gfx::Bmp picture(width, height);
    test::fillPattern(picture);
    test::writeBmp(dir, name + ".bmp", picture);
    dir.write(name + ".ani", "<animation><bmp path=\"./" + name +
                                 ".bmp\"/><frame><rect x=\"0\" y=\"0\" w=\"" + std::to_string(width) +
                                 "\" h=\"" + std::to_string(height) + "\"/></frame></animation>");
    animation.load(Path(dir.path() + "/" + name + ".ani"));
}

class GuiTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        test::Clock::set(10000);
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        // Only what a test puts up shows: no panels, no failure line.
        media::gfx::gui::left.clear();
        media::gfx::gui::right.clear();
        media::gfx::gui::border.clear();
        loadPicture(dir, "bar", 64, 2, media::gfx::gui::multiplier);
        MULTIPLIER_BAR_X = 600;
        MULTIPLIER_BAR_Y = 450;
        MULTIPLIER_MAX_FILLING = 64;
        MULTIPLIER_MAX_FACTOR = 8;
        MULTIPLIER_INIT_FILLING = 0.25;
        // The texts well away from the bar and the failure line.
        ITEM_COUNT_RIGHT_X = 300;
        ITEM_COUNT_START_Y = 100;
        ITEM_COUNT_STEP_Y = 40;
        SCORE_X = 420;
        SCORE_Y = 20;
        MULTIPLIER_FACTOR_RIGHT_X = 700;
        MULTIPLIER_FACTOR_Y = 300;
        gui.clear(); // made before the clock was set: the first frame measures from here
    }

    test::TempDir dir;
    Level level;
    Gui gui;
};

class GuiTextTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        media::font::item_count.load(Path(FONT_FILE), ITEM_COUNT_FONT_SIZE);
        media::font::score.load(Path(FONT_FILE), SCORE_FONT_SIZE);
        media::font::multiplier.load(Path(FONT_FILE), MULTIPLIER_FONT_SIZE);
        gui.load();
    }

    struct Text {
        const font::TtfFont& font;
        std::string text;
        gfx::Color color;
        // Where the text starts, or with `right`, where it ends.
        int x;
        int y;
        bool right;
    };

    // The screen as it must look: these texts, and black everywhere else.
    testing::AssertionResult showsOnly(const std::vector<Text>& texts) {
        gfx::Bmp expected(800, 480);
        expected.setTransparencyActive(false);
        expected.fillEntirely(gfx::Color(0, 0, 0, 255));
        for (const Text& t : texts) {
            font::TtfLabel label(&t.font, t.text, t.color, font::TTF_SOLID);
            const int x = t.right ? t.x - static_cast<int>(label.getWidth()) : t.x;
            label.drawByCorner(geo::Point<int>(x, t.y), &expected);
        }
        return test::showsBlit(nullptr, BLACK, expected, geo::Rect<int, int>(0, 0, 800, 480),
                               geo::Point<int>(0, 0));
    }

    // Draws twice: a label whose text changed is placed by its previous width in the first frame.
    void drawSettled() {
        gui.draw(level);
        clearScreen();
        gui.draw(level);
    }

    static u32 widthOf(const font::TtfFont& font, const std::string& text) {
        return font::TtfLabel(&font, text, WHITE, font::TTF_SOLID).getWidth();
    }
};

} // namespace

TEST_F(GuiTextTest, ScoreIsZeroPaddedInGreyToTheDigitCount) {
    struct Case {
        u32 score;
        u32 digits;
        const char* zeros;
        const char* shown;
    };
    const Case cases[] = {
        {0, 8, "0000000", "0"},
        {123, 8, "00000", "123"},
        {123456789, 8, "", "123456789"},
        {4294967295u, 8, "", "4294967295"}, // the top of the range, never read as negative
        {4294967295u, 12, "00", "4294967295"},
        {2147483648u, 11, "0", "2147483648"},
    };
    for (const Case& c : cases) {
        SCORE_DIGIT_COUNT = c.digits;
        LevelProbe(level).setScore(c.score);
        clearScreen();
        drawSettled();
        const int suffix_x = SCORE_X + static_cast<int>(widthOf(media::font::score, c.zeros));
        EXPECT_TRUE(showsOnly({
            {media::font::score, c.zeros, GREY, int(SCORE_X), int(SCORE_Y), false},
            {media::font::score, c.shown, WHITE, suffix_x, int(SCORE_Y), false},
            {media::font::item_count, "0", WHITE, 300, 100, true},
            {media::font::item_count, "0", WHITE, 300, 140, true},
            {media::font::item_count, "0", WHITE, 300, 180, true},
            {media::font::item_count, "0", WHITE, 300, 220, true},
            {media::font::multiplier, "1", WHITE, 700, 300, true},
        })) << c.score;
    }
}

TEST_F(GuiTextTest, ItemCountsAndFactorAreRightAligned) {
    SCORE_DIGIT_COUNT = 3;
    LevelProbe(level).setScore(456);
    Player& player = level.getPlayer();
    for (int i = 0; i < 10; ++i)
        player.addItem(ITEM_STOP);
    player.addItem(ITEM_ROCKET);
    for (int i = 0; i < 9; ++i)
        player.addItem(ITEM_RAPIDFIRE);
    level.getMultiplier().setFilling(3 * 64); // three bars: factor 4
    clearScreen();
    drawSettled();
    EXPECT_TRUE(showsOnly({
        {media::font::score, "", GREY, int(SCORE_X), int(SCORE_Y), false},
        {media::font::score, "456", WHITE, int(SCORE_X), int(SCORE_Y), false},
        {media::font::item_count, "0", WHITE, 300, 100, true},
        {media::font::item_count, "10", WHITE, 300, 140, true},
        {media::font::item_count, "1", WHITE, 300, 180, true},
        {media::font::item_count, "9", WHITE, 300, 220, true},
        {media::font::multiplier, "4", WHITE, 700, 300, true},
    }));
}

TEST_F(GuiTextTest, AChangedLabelIsPlacedByItsPreviousWidthForOneFrame) {
    SCORE_DIGIT_COUNT = 1;
    Player& player = level.getPlayer();
    for (int i = 0; i < 9; ++i)
        player.addItem(ITEM_BOMB);
    clearScreen();
    drawSettled();

    player.addItem(ITEM_BOMB);
    clearScreen();
    gui.draw(level);
    const std::vector<Text> others = {
        {media::font::score, "0", WHITE, int(SCORE_X), int(SCORE_Y), false},
        {media::font::item_count, "0", WHITE, 300, 140, true},
        {media::font::item_count, "0", WHITE, 300, 180, true},
        {media::font::item_count, "0", WHITE, 300, 220, true},
        {media::font::multiplier, "1", WHITE, 700, 300, true},
    };
    std::vector<Text> first = others;
    first.push_back({media::font::item_count, "10", WHITE,
                     300 - static_cast<int>(widthOf(media::font::item_count, "9")), 100, false});
    EXPECT_TRUE(showsOnly(first));

    clearScreen();
    gui.draw(level);
    std::vector<Text> second = others;
    second.push_back({media::font::item_count, "10", WHITE, 300, 100, true});
    EXPECT_TRUE(showsOnly(second));
}

namespace {

class GuiBarTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        MULTIPLIER_FILL_SPEED = 1.25; // an eighth of the bar, 8 pixels, in 100 ms
        gui.load();
    }

    // The width of the bar shown after a frame of `ms` milliseconds.
    int frame(u32 ms) {
        test::Clock::advance(ms);
        clearScreen();
        gui.draw(level);
        int width = 0;
        while (width < 64 && test::screenPixel(600 + width, 450) != BLACK)
            ++width;
        return width;
    }

    // The widths shown in `count` frames of 100 ms.
    std::vector<int> frames(int count) {
        std::vector<int> widths;
        for (int i = 0; i < count; ++i)
            widths.push_back(frame(100));
        return widths;
    }
};

} // namespace

TEST_F(GuiBarTest, FollowsTheFillingAtTheFillSpeed) {
    Multiplier& multiplier = level.getMultiplier();
    EXPECT_EQ(frame(100), 0);
    multiplier.setFilling(32); // half a bar
    EXPECT_EQ(frames(5), std::vector<int>({8, 16, 24, 32, 32}));
    multiplier.setFilling(20);
    EXPECT_EQ(frames(3), std::vector<int>({24, 20, 20})); // the last step lands on the filling

    // A frame without time moves nothing.
    multiplier.setFilling(60);
    EXPECT_EQ(frame(0), 20);
}

TEST_F(GuiBarTest, RunsFullBeforeARiseAndEmptyBeforeAFall) {
    Multiplier& multiplier = level.getMultiplier();
    multiplier.setFilling(51.2); // 0.8
    EXPECT_EQ(frames(8), std::vector<int>({8, 16, 24, 32, 40, 48, 51, 51}));

    // A rise to factor 2, restarting at a quarter: up to full, then from empty to the quarter.
    multiplier.setFilling(64);
    ASSERT_EQ(multiplier.getFactor(), 2u);
    EXPECT_EQ(frames(5), std::vector<int>({59, 0, 8, 16, 16})); // within a step of full it starts over

    // Back to factor 1 at half a bar: down to empty, then from full down to the half.
    multiplier.setFilling(0);
    multiplier.setFilling(32);
    ASSERT_EQ(multiplier.getFactor(), 1u);
    EXPECT_EQ(frames(9), std::vector<int>({8, 0, 64, 56, 48, 40, 32, 32, 32}));
}

TEST_F(GuiBarTest, ARiseByTwoFactorsIsOneRunToTheTop) {
    Multiplier& multiplier = level.getMultiplier();
    multiplier.setFilling(2.5 * 64);
    ASSERT_EQ(multiplier.getFactor(), 3u);
    EXPECT_EQ(frames(11), std::vector<int>({8, 16, 24, 32, 40, 48, 56, 64, 0, 8, 16}));
    EXPECT_EQ(frame(100), 16);
}

TEST_F(GuiBarTest, ClearStartsARunFromAnEmptyBarAtFactorOne) {
    Multiplier& multiplier = level.getMultiplier();
    multiplier.setFilling(32);
    frames(4);
    ASSERT_EQ(frame(100), 32);
    gui.clear();
    EXPECT_EQ(frame(100), 8);
}

TEST_F(GuiTest, FailureLineShakesWithTheScreen) {
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    loadPicture(dir, "border", 5, 3, media::gfx::gui::border);
    loadPicture(dir, "bar", 64, 2, media::gfx::gui::multiplier);
    media::gfx::gui::left.clear();
    media::gfx::gui::right.clear();
    ASSERT_EQ(test::messageOf([this] { level.load(Path("dat/level/easy_1.tmx"), LEVEL_EASY, 1); }),
              test::NO_EXCEPTION);
    ASSERT_EQ(level.getTileWidth(), 32u);
    ASSERT_EQ(level.getTileHeight(), 32u);
    MAP_MIDDLE_X = 400;
    MAP_START_Y = 40;
    MAP_RANGE_Y = 400;
    BORDER_OFFSET = 1.3; // 41.6 pixels above the band's bottom at 440: at 398

    struct Case {
        double dx;
        double dy;
        geo::Point<int> center;
    };
    const Case cases[] = {
        {0, 0, {400, 398}},
        {-0.3, 0.7, {391, 420}}, // 32 x -0.3 = -9.6 and 32 x 0.7 = 22.4 cut toward zero
        {0.5, -0.25, {416, 390}},
    };
    gui.load();
    for (const Case& c : cases) {
        level.getCamera().setOffset(geo::Vector<double>(c.dx, c.dy));
        clearScreen();
        gui.draw(level);
        const gfx::Frame& border = media::gfx::gui::border.getFrame(0);
        EXPECT_TRUE(showsAt(*border.getBmp(), geo::Point<int>(c.center.x - 2, c.center.y - 1)))
            << c.dx << ", " << c.dy;
    }
}

// A shake may be configured as strong as any finite number. The failure line then lies far off the map
// band, where only the framework's cut of blit positions to 16 bits decides what shows; the sanitizer build
// checks that no conversion or sum on the way is undefined.
TEST_F(GuiTest, AShakeAsStrongAsAnyFiniteNumberIsDrawn) {
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    loadPicture(dir, "border", 5, 3, media::gfx::gui::border);
    // Made on the test's clock, which the fixture set back.
    Level shaken;
    ASSERT_EQ(test::messageOf([&] { shaken.load(Path("dat/level/easy_1.tmx"), LEVEL_EASY, 1); }),
              test::NO_EXCEPTION);
    gui.load();
    LevelProbe probe(shaken);
    for (double strength : {1e300, 1e8, -1e300}) {
        ERUPTION_OFFSET_MAX = strength;
        for (int i = 0; i < 8; ++i) {
            probe.erupt(ERUPTION_TIME_MAX);
            test::Clock::advance(1);
            shaken.update();
            ASSERT_GT(std::fabs(shaken.getCamera().getOffset().x) +
                          std::fabs(shaken.getCamera().getOffset().y),
                      1e6);
            shaken.draw();
            gui.draw(shaken);
        }
    }
}
