/*
 * Checks that a colour fading draws a box of its colour at the fading's current alpha over a
 * rectangle, a bitmap or the whole screen, and that only the non-const draws advance the fading.
 * The fixture opens media, pins the test clock at 1000 ms and gives each test a 4 x 4 black
 * target. The cases cover alpha held to a byte, fadings that draw nothing, empty or negative
 * boxes, encoded targets that refuse the box, copies, and the guard that aborts a draw made before
 * video is open.
 */
#include "framework/gfx/ColorFading.h"

#include "framework/gfx/Bmp.h"
#include "harness/Clock.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Rows;

// Packed opaque black, used as the background that a screen comparison expects where nothing was
// drawn.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

class ColorFadingTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // Each fading takes its start time from the clock, so every later Clock::set gives an
        // exact elapsed time in milliseconds.
        test::Clock::set(1000);
        target.load(4, 4);
        target.fillEntirely(gfx::BLACK);
    }

    gfx::Bmp target;
};

} // namespace

TEST_F(ColorFadingTest, BoxTakesTheFadingsAlphaTruncatedNotTheColours) {
    struct Case {
        double alpha;
        u8 byte;
    };
    // Each case pairs the alpha handed to setAlpha with the byte the box must carry: 127.9 gives
    // 127, so the value is truncated and not rounded, and values outside 0 to 255 or NaN are held
    // to the byte's range.
    const Case cases[] = {{127.9, 127},
                          {255, 255},
                          {0.5, 0},
                          // Out of range, as setAlpha allows: held to the byte's range.
                          {1e12, 255},
                          {-5, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        gfx::Bmp expected(4, 4);
        expected.fillEntirely(gfx::BLACK);
        expected.drawBox(geo::Rect<int, int>(1, 1, 2, 2), gfx::Color(255, 255, 255, c.byte));
        // The target is reused across the cases, so each case repaints it black before drawing.
        target.fillEntirely(gfx::BLACK);
        // The colour's own alpha of 9 matches none of the expected bytes, so a box drawn with the
        // colour's alpha would fail every case.
        gfx::ColorFading fading(gfx::Color(255, 255, 255, 9), 1000, gfx::FADE_IN);
        fading.setAlpha(c.alpha);
        fading.drawByCornerConst(geo::Rect<int, int>(1, 1, 2, 2), &target);
        EXPECT_TRUE(
            test::showsBlit(&target, 0, expected, geo::Rect<int, int>(0, 0, 4, 4), geo::Point<int>(0, 0)))
            << c.alpha;
    }
}

TEST_F(ColorFadingTest, DrawsCoverTheRectangleTheBitmapOrTheScreen) {
    // A zero duration followed by one update sets the alpha to 255, so every box below is fully
    // opaque white.
    gfx::ColorFading fading(gfx::Color(gfx::WHITE), 0, gfx::FADE_IN);
    fading.update();
    // In each picture, 'W' marks a white pixel and '.' a black one. By centre, (1, 1, 3, 2) starts
    // at (1 - 3/2, 1 - 2/2) = (0, 0) with integer halves, so it covers three columns of the first
    // two rows.
    const struct {
        const char* name;
        std::function<void()> draw;
        Rows drawn;
    } cases[] = {
        {"corner",
         [&] { fading.drawByCorner(geo::Rect<int, int>(1, 0, 2, 3), &target); },
         {".WW.", ".WW.", ".WW.", "...."}},
        {"centre",
         [&] { fading.drawByCenter(geo::Rect<int, int>(1, 1, 3, 2), &target); },
         {"WWW.", "WWW.", "....", "...."}},
        {"const centre",
         [&] { fading.drawByCenterConst(geo::Rect<int, int>(3, 3, 2, 2), &target); },
         {"....", "....", "..WW", "..WW"}},
        {"whole", [&] { fading.draw(&target); }, {"WWWW", "WWWW", "WWWW", "WWWW"}},
        {"const whole", [&] { fading.drawConst(&target); }, {"WWWW", "WWWW", "WWWW", "WWWW"}},
    };
    for (const auto& c : cases) {
        target.fillEntirely(gfx::BLACK);
        c.draw();
        EXPECT_EQ(test::picture(target), c.drawn) << c.name;
    }

    // A null target draws on the video surface, so the screen is cleared first and then its first
    // pixel and the pixel at (799, 479) must both turn white.
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    fading.draw(nullptr);
    const u32 white = gfx::Color(gfx::WHITE).getRGBA();
    EXPECT_EQ(test::screenPixel(0, 0), white);
    EXPECT_EQ(test::screenPixel(799, 479), white);
}

TEST_F(ColorFadingTest, NoFadingOrZeroAlphaDrawsNothing) {
    // FADE_NOT draws nothing even at alpha 255. A fade in that has not yet been updated sits at
    // alpha 0, and draw() still elapses nothing because the clock stays at 1000.
    gfx::ColorFading none(gfx::Color(gfx::WHITE), 1000, gfx::FADE_NOT);
    none.setAlpha(255);
    gfx::ColorFading zero(gfx::Color(gfx::WHITE), 1000, gfx::FADE_IN);
    for (gfx::ColorFading* fading : {&none, &zero}) {
        fading->draw(&target);
        fading->drawConst(&target);
        EXPECT_EQ(test::picture(target), Rows({"....", "....", "....", "...."})) << fading->getType();
    }
}

TEST_F(ColorFadingTest, OnlyTheNonConstDrawsAdvanceTheFading) {
    gfx::ColorFading fading(gfx::Color(gfx::WHITE), 1000, gfx::FADE_IN);
    test::Clock::set(1100);
    fading.drawByCorner(geo::Rect<int, int>(0, 0, 1, 1), &target);
    // 100 ms into a 1000 ms fade in gives 255 / 9 = 28.33, the same step the Fading tests show.
    EXPECT_NEAR(fading.getAlpha(), 28.33, 0.01);
    test::Clock::set(1200);
    // The const draws at 1200 ms leave the alpha at 28.33.
    fading.drawByCornerConst(geo::Rect<int, int>(0, 0, 1, 1), &target);
    fading.drawConst(&target);
    EXPECT_NEAR(fading.getAlpha(), 28.33, 0.01);
    fading.draw(&target);
    // The non-const draw at the same 1200 ms advances the fading by a second step to 56.67.
    EXPECT_NEAR(fading.getAlpha(), 56.67, 0.01);
}

TEST_F(ColorFadingTest, EmptyOrNegativeBoxesOnTheScreenDrawNothing) {
    gfx::ColorFading fading(gfx::Color(gfx::WHITE), 0, gfx::FADE_IN);
    fading.update();
    // The rectangles have a zero width, a zero height, a negative width, and a negative width and
    // height.
    const geo::Rect<int, int> rects[] = {{1, 1, 0, 2}, {1, 1, 2, 0}, {3, 3, -2, 2}, {3, 3, -2, -2}};
    for (const geo::Rect<int, int>& rect : rects) {
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        fading.drawByCornerConst(rect, nullptr);
        // With a null target, the check expects the screen to show only the black background and
        // nothing blitted.
        EXPECT_TRUE(test::showsBlit(nullptr, BLACK, target, geo::Rect<int, int>(), geo::Point<int>(0, 0)))
            << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height;
    }
}

TEST_F(ColorFadingTest, RleTargetRefusesTheBox) {
    gfx::ColorFading fading(gfx::Color(gfx::WHITE), 0, gfx::FADE_IN);
    fading.update();
    // With run-length encoding active on the target, the draw must fail with this exact message.
    target.setRleAccelerationActive(true);
    EXPECT_EQ(test::messageOf([&] { fading.draw(&target); }), "Cannot draw if rle - encoded");
}

// A copy carries the colour and the ticks. Assigning over a default fading, whose colour is the
// empty one, also takes the type, and changing the assigned colour afterwards leaves the copy's
// colour untouched.
TEST_F(ColorFadingTest, CopiesCarryTheColour) {
    gfx::ColorFading fading(gfx::Color(gfx::YELLOW), 300, gfx::FADE_OUT);
    const gfx::ColorFading copy(fading);
    EXPECT_EQ(copy.getColor(), gfx::Color(gfx::YELLOW));
    EXPECT_EQ(copy.getTicks(), 300u);
    gfx::ColorFading assigned;
    EXPECT_EQ(assigned.getColor(), gfx::Color());
    assigned = copy;
    assigned.setColor(gfx::Color(gfx::GREEN));
    EXPECT_EQ(assigned.getType(), gfx::FADE_OUT);
    EXPECT_EQ(copy.getColor(), gfx::Color(gfx::YELLOW));
}

// Media is never opened here, so each draw must reach the guard, which prints a message naming
// ColorFading.cpp and aborts with SIGABRT. The regular expression is anchored at both ends, so no
// other output may appear.
TEST(ColorFadingDeathTest, DrawsBeforeVideoIsOpenStopInTheGuard) {
    const char* const guard = "^Error: in '[^']*framework/gfx/ColorFading\\.cpp' line '[0-9]+'\n"
                              "Video call before subsystem 'gfx' was opened via gfx::open\\(\\.\\.\\.\\) or "
                              "orvx::open\\(\\.\\.\\.\\)\\. Terminating\\.\n$";
    const std::function<void(gfx::ColorFading&)> draws[] = {
        [](gfx::ColorFading& f) { f.draw(nullptr); },
        [](gfx::ColorFading& f) { f.drawConst(nullptr); },
        [](gfx::ColorFading& f) { f.drawByCorner(geo::Rect<int, int>(0, 0, 1, 1), nullptr); },
        [](gfx::ColorFading& f) { f.drawByCornerConst(geo::Rect<int, int>(0, 0, 1, 1), nullptr); },
    };
    for (const auto& draw : draws) {
        gfx::ColorFading fading;
        EXPECT_EXIT(draw(fading), testing::KilledBySignal(SIGABRT), guard);
    }
}
