/*
 * Drives FpsCounter from a test clock that each test sets itself. getFps reads -1 until a window
 * of at least one second has closed, then gives the rate of the last closed window, and the next
 * window starts where that one closed; getAverageFps counts from construction.
 */
#include "framework/etc/FpsCounter.h"

#include "harness/Clock.h"

#include <gtest/gtest.h>

namespace {
// Finishes `frames` frames, the last one `ms` milliseconds from now, the others spread before it.
void finishFrames(FpsCounter& counter, u32 frames, u32 ms) {
    const u32 begin = test::Clock::now();
    for (u32 frame = 1; frame <= frames; ++frame) {
        // Integer division spreads the frames: 4 frames over 999 ms land at begin + 249, 499, 749
        // and 999.
        test::Clock::set(begin + ms * frame / frames);
        counter.frameFinished();
    }
}
} // namespace

TEST(FpsCounter, RateOfTheLastClosedWindow) {
    struct Case {
        u32 frames, ms;
        double fps;
    };
    const Case cases[] = {{60, 1000, 60.0}, {90, 1500, 60.0}, {1, 1000, 1.0}, {45, 3000, 15.0}};
    for (const Case& c : cases) {
        test::Clock::set(200);
        FpsCounter counter;
        EXPECT_EQ(counter.getFps(), -1.0);
        // All but the last frame land before 200 + 999, under one second in, so no window has
        // closed (for 1 frame this finishes none); the frame at 200 + ms closes it, e.g. 90 frames
        // in 1500 ms give 60.
        finishFrames(counter, c.frames - 1, 999);
        EXPECT_EQ(counter.getFps(), -1.0) << c.frames << " frames";
        test::Clock::set(200 + c.ms);
        counter.frameFinished();
        EXPECT_DOUBLE_EQ(counter.getFps(), c.fps) << c.frames << " frames in " << c.ms << " ms";
    }
}

TEST(FpsCounter, WindowClosesAtOneSecondAndTheNextStartsThere) {
    test::Clock::set(0);
    FpsCounter counter;
    test::Clock::set(999);
    counter.frameFinished();
    EXPECT_EQ(counter.getFps(), -1.0);
    test::Clock::set(1000);
    counter.frameFinished();
    EXPECT_DOUBLE_EQ(counter.getFps(), 2.0);

    // Ten frames up to 1999 leave the window that began at 1000 open; the frame at 2000 closes it
    // with 11.
    finishFrames(counter, 10, 999);
    EXPECT_DOUBLE_EQ(counter.getFps(), 2.0);
    finishFrames(counter, 1, 1);
    EXPECT_DOUBLE_EQ(counter.getFps(), 11.0);
}

TEST(FpsCounter, AverageSinceConstruction) {
    test::Clock::set(0);
    FpsCounter counter;
    finishFrames(counter, 30, 500);
    EXPECT_DOUBLE_EQ(counter.getAverageFps(), 60.0);
    finishFrames(counter, 90, 1500);
    EXPECT_DOUBLE_EQ(counter.getAverageFps(), 60.0);
}

TEST(FpsCounter, StartAgainRestartsCountsButNotTheTimer) {
    test::Clock::set(0);
    FpsCounter counter;
    finishFrames(counter, 60, 1000);
    ASSERT_DOUBLE_EQ(counter.getFps(), 60.0);

    counter.start();
    EXPECT_EQ(counter.getFps(), -1.0);
    finishFrames(counter, 20, 1000);
    EXPECT_DOUBLE_EQ(counter.getFps(), 20.0);
    // Only the 20 frames since start() count, over the 2000 ms since construction: 20 / 2 s = 10.
    EXPECT_DOUBLE_EQ(counter.getAverageFps(), 10.0);
}
