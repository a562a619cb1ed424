/*
 * Checks gfx::Fading, an alpha that moves between 0 and 255 as the test clock advances. Each
 * fading records the clock's time when it is made, and update() reads the clock to set the new
 * alpha. The cases cover the linear run, zero duration, no fading, the empty state, turning or
 * restarting with setType, moving the end, pausing, and copies that keep their progress.
 */
#include "framework/gfx/Fading.h"

#include "harness/Clock.h"

#include <gtest/gtest.h>

namespace {

// The alpha is a double in steps of thirds, such as 28.33, so comparisons allow this tolerance.
const double NEAR = 0.01;

} // namespace

TEST(Fading, AlphaRunsLinearlyAndReachesItsEndOneUpdateEarly) {
    struct Case {
        gfx::FADE_TYPE type;
        double alpha[10];
    };
    // The alpha after each 100 ms step of a 1000 ms fading. Each step is 255 / 9 = 28.33, so the
    // end value is reached at 900 ms.
    const Case cases[] = {
        {gfx::FADE_IN, {28.33, 56.67, 85, 113.33, 141.67, 170, 198.33, 226.67, 255, 255}},
        {gfx::FADE_OUT, {226.67, 198.33, 170, 141.67, 113.33, 85, 56.67, 28.33, 0, 0}},
    };
    for (const Case& c : cases) {
        test::Clock::set(1000);
        gfx::Fading fading(1000, c.type);
        EXPECT_EQ(fading.getAlpha(), c.type == gfx::FADE_IN ? 0 : 255);
        for (u32 step = 0; step < 10; ++step) {
            test::Clock::set(1100 + step * 100);
            fading.update();
            EXPECT_NEAR(fading.getAlpha(), c.alpha[step], NEAR)
                << c.type << " at " << (step + 1) * 100 << " ms";
            // isDone turns true only at the full 1000 ms, one step after the alpha has already
            // reached its end.
            EXPECT_EQ(fading.isDone(), step == 9) << c.type << " at " << (step + 1) * 100 << " ms";
        }
    }
}

// A zero-duration fading reports done before any update, but it reaches its end alpha only on the
// first update.
TEST(Fading, ZeroDurationIsDoneAtOnceAndTheFirstUpdateSetsTheEnd) {
    test::Clock::set(500);
    gfx::Fading in(0, gfx::FADE_IN);
    gfx::Fading out(0, gfx::FADE_OUT);
    EXPECT_TRUE(in.isDone());
    EXPECT_TRUE(out.isDone());
    in.update();
    out.update();
    EXPECT_EQ(in.getAlpha(), 255);
    EXPECT_EQ(out.getAlpha(), 0);
}

// FADE_NOT starts at alpha 0 and keeps the alpha set by hand through updates and through
// forceStart(FADE_NOT).
TEST(Fading, NoFadingIsDoneAndKeepsItsAlpha) {
    test::Clock::set(500);
    gfx::Fading fading(1000, gfx::FADE_NOT);
    EXPECT_TRUE(fading.isDone());
    EXPECT_EQ(fading.getAlpha(), 0);
    fading.setAlpha(40);
    test::Clock::set(800);
    fading.update();
    fading.forceStart(gfx::FADE_NOT);
    test::Clock::set(2000);
    fading.update();
    EXPECT_EQ(fading.getAlpha(), 40);
}

// clear() gives the same state as a default fading: a finished fade out at alpha 255 with zero
// ticks.
TEST(Fading, EmptyFadingIsAFinishedFadeOut) {
    test::Clock::set(500);
    gfx::Fading fading(1000, gfx::FADE_IN);
    test::Clock::set(700);
    fading.update();
    fading.clear();
    const gfx::Fading empty;
    for (const gfx::Fading* f : {static_cast<const gfx::Fading*>(&fading), &empty}) {
        EXPECT_EQ(f->getAlpha(), 255);
        EXPECT_EQ(f->getTicks(), 0u);
        EXPECT_EQ(f->getType(), gfx::FADE_OUT);
        EXPECT_TRUE(f->isDone());
    }
}

// The fade out ends at 1500 ms. setType then restarts it as a fade in from 0 with the whole 500
// ms, and 100 ms later the alpha is 255 * 100 / 400 = 63.75, again ending one step early.
TEST(Fading, SetTypeRestartsAFinishedFadingButOnlyTurnsARunningOne) {
    test::Clock::set(1000);
    gfx::Fading finished(500, gfx::FADE_OUT);
    test::Clock::set(1600);
    finished.update();
    finished.setType(gfx::FADE_IN);
    EXPECT_EQ(finished.getAlpha(), 0);
    EXPECT_EQ(finished.getRemainingTicks(), 500u);
    test::Clock::set(1700);
    finished.update();
    EXPECT_NEAR(finished.getAlpha(), 100 * 255.0 / 400, NEAR);

    // Five steps out, the alpha is 255 - 5 * 28.33 = 113.33. setType keeps that alpha and the 500
    // ms left, and the next 100 ms covers 100/400 of the gap to 255, giving 148.75.
    test::Clock::set(1000);
    gfx::Fading running(1000, gfx::FADE_OUT);
    for (u32 at = 1100; at <= 1500; at += 100) {
        test::Clock::set(at);
        running.update();
    }
    ASSERT_NEAR(running.getAlpha(), 113.33, NEAR);
    running.setType(gfx::FADE_IN);
    EXPECT_EQ(running.getType(), gfx::FADE_IN);
    EXPECT_NEAR(running.getAlpha(), 113.33, NEAR);
    EXPECT_EQ(running.getRemainingTicks(), 500u);
    test::Clock::set(1600);
    running.update();
    EXPECT_NEAR(running.getAlpha(), 113.33 + 100 * (255 - 113.33) / 400, NEAR);
}

// 300 ms in, 700 ms remain. Setting 200 remaining makes the total 300 + 200 = 500 ms. At 600 ms
// the remaining time, 500 - 600, wraps in u32 to 2^32 - 100 = 4294967196.
TEST(Fading, RemainingTicksMoveTheEndAndWrapAfterIt) {
    test::Clock::set(1000);
    gfx::Fading fading(1000, gfx::FADE_IN);
    test::Clock::set(1300);
    fading.update();
    EXPECT_EQ(fading.getRemainingTicks(), 700u);
    fading.setRemainingTicks(200);
    EXPECT_EQ(fading.getTicks(), 500u);
    EXPECT_FALSE(fading.isDone());
    test::Clock::set(1500);
    fading.update();
    EXPECT_TRUE(fading.isDone());
    EXPECT_EQ(fading.getAlpha(), 255);
    EXPECT_EQ(fading.getRemainingTicks(), 0u);
    test::Clock::set(1600);
    fading.update();
    EXPECT_EQ(fading.getRemainingTicks(), 4294967196u);
}

// The 3900 ms that pass while paused do not count, so after run() the next 100 ms gives only the
// second step, 56.67.
TEST(Fading, PausingTheClockFreezesTheFading) {
    test::Clock::set(1000);
    gfx::Fading fading(1000, gfx::FADE_IN);
    test::Clock::set(1100);
    fading.update();
    fading.pause();
    test::Clock::set(5000);
    fading.update();
    EXPECT_NEAR(fading.getAlpha(), 28.33, NEAR);
    EXPECT_FALSE(fading.isDone());
    fading.run();
    test::Clock::set(5100);
    fading.update();
    EXPECT_NEAR(fading.getAlpha(), 56.67, NEAR);
}

// The copy, the assignment and the self-assignment all keep the start time, so at 200 ms each
// shows 255 - 2 * 28.33 = 198.33 with 800 ms left.
TEST(Fading, CopiesCarryTheClockAndTheRun) {
    test::Clock::set(1000);
    gfx::Fading fading(1000, gfx::FADE_OUT);
    test::Clock::set(1100);
    fading.update();
    gfx::Fading copy(fading);
    gfx::Fading assigned;
    assigned = fading;
    const gfx::Fading& same = fading;
    fading = same;
    test::Clock::set(1200);
    for (gfx::Fading* f : {&fading, &copy, &assigned}) {
        f->update();
        EXPECT_NEAR(f->getAlpha(), 198.33, NEAR);
        EXPECT_EQ(f->getRemainingTicks(), 800u);
    }
}
