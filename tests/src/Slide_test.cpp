#include "src/Slide.h"

#include "framework/etc/Timer.h"
#include "harness/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A clock whose last period is `ms` milliseconds.
void runFor(Timer& clock, u32 ms) {
    clock.update();
    test::Clock::advance(ms);
    clock.update();
}

const double INF = std::numeric_limits<double>::infinity();

} // namespace

// One step from each side, onto the target, past it, and where rounding or time keeps it from closing.
TEST(Slide, AStepMovesTowardTheTargetAndNeverPastIt) {
    struct Case {
        const char* what;
        double from;
        double target;
        double speed;
        u32 ms;
        double value;
        bool over;
    };
    // 2^-53: the step by which 1 moves to the double just below it.
    const double half_ulp_of_one = std::ldexp(1.0, -53);
    const Case cases[] = {
        {"from below", 0, 1, 2, 100, 0.2, false},
        {"from above", 1, 0, 2, 100, 0.8, false},
        {"exactly onto the target", 0, 1, 2, 500, 1, true},
        {"past the target from below", 0.9, 1, 2, 100, 1, true},
        {"past the target from above", -1.9, -2, 2, 100, -2, true},
        {"an infinite speed lands on the target", 1, -2, INF, 17, -2, true},
        {"already on the target", 3, 3, 2, 100, 3, true},
        {"already on the target, no time passed", 3, 3, 2, 0, 3, true},
        {"a step that rounds to nothing", 1, 2, 1e-300, 17, 1, true},
        {"a step that underflows", 0, 1, 5e-324, 17, 0, true},
        {"a value that moves while its distance does not", 1, -2, half_ulp_of_one, 1000, 1 - half_ulp_of_one,
         true},
        {"a speed of 0", 0, 1, 0, 100, 0, true},
        {"a negative speed moves away", 0, 1, -2, 100, -0.2, true},
        {"a zero period moves nothing", 0, 1, 2, 0, 0, false},
        {"a zero period moves nothing at an infinite speed", 0, 1, INF, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timer clock;
        runFor(clock, c.ms);
        Slide slide(c.from, c.target, c.speed);
        EXPECT_EQ(slide.step(clock), c.over);
        EXPECT_DOUBLE_EQ(slide.getValue(), c.value);
        EXPECT_EQ(slide.getTarget(), c.target);
    }
}

// Frames of 17 ms over one unit at one unit a second: 58 frames close 0.986 of it, the 59th lands exactly
// on the target, and steps after it leave the value there.
TEST(Slide, FramesEndExactlyOnTheTarget) {
    Slide slide(0, 1, 1);
    Timer clock;
    int frames = 0;
    bool over = false;
    while (!over && frames < 100) {
        runFor(clock, 17);
        over = slide.step(clock);
        ++frames;
    }
    EXPECT_EQ(frames, 59);
    EXPECT_EQ(slide.getValue(), 1.0);
    runFor(clock, 17);
    EXPECT_TRUE(slide.step(clock));
    EXPECT_EQ(slide.getValue(), 1.0);
}

// A new speed takes effect from the next step; a speed of 0 holds the value where it is.
TEST(Slide, SetSpeedChangesTheNextStep) {
    Slide slide(0, 1, 2);
    Timer clock;
    runFor(clock, 100);
    slide.setSpeed(1);
    EXPECT_FALSE(slide.step(clock));
    EXPECT_DOUBLE_EQ(slide.getValue(), 0.1);
    slide.setSpeed(0);
    EXPECT_TRUE(slide.step(clock));
    EXPECT_DOUBLE_EQ(slide.getValue(), 0.1);
}

TEST(Slide, ADistanceClosesWhenItShrinksOrNoTimePassed) {
    struct Case {
        double before;
        double after;
        u32 ms;
        bool closing;
    };
    const Case cases[] = {
        {3, 2, 17, true}, {3, 3, 17, false}, {3, 4, 17, false}, {3, 3, 0, true}, {3, 4, 0, true},
    };
    for (const Case& c : cases) {
        Timer clock;
        runFor(clock, c.ms);
        EXPECT_EQ(Slide::isClosing(c.before, c.after, clock), c.closing)
            << c.before << " to " << c.after << " in " << c.ms << " ms";
    }
}
