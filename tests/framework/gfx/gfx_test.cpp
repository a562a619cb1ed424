/*
 * Tests the video module's frame pacing, its screen clearing, its screen size and its guard
 * against use before opening. The pacing tests drive a test clock, so the waits of flip show up in
 * test::Clock::delayed rather than as real time.
 */
#include "framework/gfx/gfx.h"

#include "framework/gfx/Color.h"
#include "harness/Clock.h"
#include "tests/support/Media.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace {

// The guard's message as a regex: the file may carry any leading path and the line may be any
// number.
const char* const VIDEO_GUARD =
    "^Error: in '[^']*framework/gfx/gfx\\.cpp' line '[0-9]+'\n"
    "Video call before subsystem 'gfx' was opened via gfx::open\\(\\.\\.\\.\\) or "
    "orvx::open\\(\\.\\.\\.\\)\\. Terminating\\.\n$";

// Fills the whole video surface with the colour mapped into the screen's pixel format, so the
// flips below start from a known picture.
void fillScreen(const gfx::Color& color) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr,
                 SDL_MapRGB(screen->format, color.getRed(), color.getGreen(), color.getBlue()));
}

} // namespace

TEST(Gfx, FlipHoldsFramesToSixteenMilliseconds) {
    test::openMedia();
    struct Case {
        u32 start;
        u32 frame;
        u32 delay;
    };
    // The second flip waits 16 ms less the frame's length, or not at all once 16 ms have passed: a
    // frame of 10 ms waits 6.
    const Case cases[] = {
        {1000, 0, 16},
        {1000, 10, 6},
        {1000, 15, 1},
        {1000, 16, 0},
        {1000, 40, 0},
        // The tick counter wraps between the two flips.
        {0xFFFFFFF8u, 10, 6},
    };
    for (const Case& c : cases) {
        test::Clock::set(c.start);
        gfx::flip(false);
        // The first flip may itself have waited, so the frame is measured from the tick it
        // returned at rather than from start.
        const u32 returned = test::Clock::now();
        test::Clock::set(returned + c.frame);
        gfx::flip(false);
        EXPECT_EQ(test::Clock::delayed(), c.delay) << "frame of " << c.frame << " ms";
        // The wait moves the test clock forward, so the next frame starts after it.
        EXPECT_EQ(test::Clock::now(), returned + c.frame + c.delay);
    }
}

TEST(Gfx, FirstFlipMeasuresFromTickZero) {
    struct Case {
        u32 now;
        u32 delay;
    };
    const Case cases[] = {{5, 11}, {16, 0}, {300, 0}};
    for (const Case& c : cases) {
        // The body runs in a death-test child and reports through its exit code whether the first
        // flip waited as expected; at tick 5 it waits 11, which makes up 16 counted from tick
        // zero.
        EXPECT_EXIT(
            {
                test::Clock::set(c.now);
                test::openMedia();
                gfx::flip(false);
                std::exit(test::Clock::delayed() == c.delay ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "first flip at " << c.now;
    }
}

TEST(Gfx, FlipClearsTheScreenToBlackOnlyWhenAsked) {
    test::openMedia();
    const u32 white = gfx::Color(gfx::WHITE).getRGBA();
    const u32 black = gfx::Color(gfx::BLACK).getRGBA();
    fillScreen(gfx::WHITE);
    gfx::flip(false);
    EXPECT_EQ(test::screenPixel(0, 0), white);
    // (799, 479) is the last pixel of the 800 x 480 screen, so opposite corners are checked.
    EXPECT_EQ(test::screenPixel(799, 479), white);
    gfx::flip(true);
    EXPECT_EQ(test::screenPixel(0, 0), black);
    EXPECT_EQ(test::screenPixel(799, 479), black);
}

TEST(Gfx, ScreenSizeIsTheVideoMode) {
    test::openMedia();
    EXPECT_EQ(gfx::getScreenWidth(), 800u);
    EXPECT_EQ(gfx::getScreenHeight(), 480u);
}

TEST(GfxDeathTest, VideoCallsBeforeOpenStopInTheGuard) {
    const std::function<void()> calls[] = {
        [] { gfx::flip(false); },
        [] { std::cerr << gfx::getScreenWidth(); },
        [] { std::cerr << gfx::getScreenHeight(); },
        [] { gfx::_close(); },
    };
    // Each call aborts by itself, so each one runs in a death test of its own.
    for (const std::function<void()>& call : calls)
        EXPECT_EXIT(call(), testing::KilledBySignal(SIGABRT), VIDEO_GUARD);
}
