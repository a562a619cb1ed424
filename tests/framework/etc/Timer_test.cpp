#include "framework/etc/Timer.h"
#include "framework/geo/Vector.h"

#include "harness/Clock.h"

#include <gtest/gtest.h>

TEST(Timer, StartsAtTheCurrentTickWithNothingMeasured) {
    test::Clock::set(1234);
    Timer timer;
    EXPECT_EQ(timer.getStart(), 1234u);
    EXPECT_EQ(timer.getTicks(), 1234u);
    EXPECT_EQ(timer.getPeriod(), 0u);
    EXPECT_EQ(timer.getElapsed(), 0u);
    EXPECT_FALSE(timer.isPaused());

    test::Clock::advance(40);
    timer.update();
    timer.pause();
    test::Clock::advance(60);
    timer.reset();
    EXPECT_EQ(timer.getStart(), 1334u);
    EXPECT_EQ(timer.getTicks(), 1334u);
    EXPECT_EQ(timer.getPeriod(), 0u);
    EXPECT_EQ(timer.getElapsed(), 0u);
    EXPECT_FALSE(timer.isPaused());
}

TEST(Timer, PeriodIsTheTimeBetweenTheLastTwoUpdates) {
    test::Clock::set(500);
    Timer timer;
    test::Clock::advance(10);
    timer.update();
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getTicks(), 526u);
    EXPECT_EQ(timer.getElapsed(), 26u);

    EXPECT_DOUBLE_EQ(timer.getPerSecond(120.0), 1.92);
    const geo::FloatVector scaled = timer.getPerSecond(geo::FloatVector(100.0, -50.0));
    EXPECT_DOUBLE_EQ(scaled.x, 1.6);
    EXPECT_DOUBLE_EQ(scaled.y, -0.8);

    timer.update();
    EXPECT_EQ(timer.getPeriod(), 0u);
}

TEST(Timer, WholeNumbersScaleInDoublePrecision) {
    test::Clock::set(0);
    Timer timer;
    test::Clock::advance(16);
    timer.update();
    EXPECT_DOUBLE_EQ(timer.getPerSecond(u32(600)), 9.6);
    EXPECT_DOUBLE_EQ(timer.getPerSecond(-100), -1.6);
    const geo::FloatVector scaled = timer.getPerSecond(geo::IntVector(600, -100));
    EXPECT_DOUBLE_EQ(scaled.x, 9.6);
    EXPECT_DOUBLE_EQ(scaled.y, -1.6);
}

TEST(Timer, PausedUpdatesMeasureNothing) {
    test::Clock::set(0);
    Timer timer;
    test::Clock::advance(100);
    timer.update();
    test::Clock::advance(20);
    timer.pause();
    for (int frame = 0; frame < 5; ++frame) {
        test::Clock::advance(100);
        timer.update();
        EXPECT_EQ(timer.getPeriod(), 0u);
        EXPECT_EQ(timer.getPerSecond(250.0), 0.0);
        EXPECT_EQ(timer.getTicks(), 100u);
        EXPECT_EQ(timer.getElapsed(), 100u);
        EXPECT_TRUE(timer.isPaused());
    }
}

TEST(Timer, RunResumesFromTheFrozenClock) {
    test::Clock::set(1000);
    Timer timer;
    test::Clock::advance(50);
    timer.update();
    test::Clock::advance(30); // lost: it passed between the last update and pause()
    timer.pause();
    timer.pause(); // a second pause keeps the first frozen value
    for (int frame = 0; frame < 5; ++frame) {
        test::Clock::advance(100);
        timer.update();
    }
    timer.run();
    EXPECT_FALSE(timer.isPaused());
    EXPECT_EQ(timer.getPeriod(), 0u);
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 66u);
    EXPECT_EQ(timer.getTicks(), 1066u);
}

TEST(Timer, RunWhileRunningIsAnUpdate) {
    test::Clock::set(0);
    Timer timer;
    test::Clock::advance(25);
    timer.run();
    EXPECT_EQ(timer.getPeriod(), 25u);

    // pause() and run() at once lose only the time since the last update.
    test::Clock::advance(10);
    timer.pause();
    timer.run();
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 41u);
}

TEST(Timer, CopiesCarryEveryClockField) {
    test::Clock::set(100);
    Timer source;
    test::Clock::advance(40);
    source.update();
    test::Clock::advance(10);
    source.pause();
    test::Clock::advance(200);
    source.update();

    Timer copy(source);
    Timer assigned;
    assigned = source;
    Timer& self = assigned;
    assigned = self;
    for (Timer* timer : {&source, &copy, &assigned}) {
        EXPECT_TRUE(timer->isPaused());
        EXPECT_EQ(timer->getStart(), 100u);
        EXPECT_EQ(timer->getTicks(), 140u);
        timer->run();
    }
    test::Clock::advance(16);
    for (Timer* timer : {&source, &copy, &assigned}) {
        timer->update();
        EXPECT_EQ(timer->getPeriod(), 16u);
        EXPECT_EQ(timer->getElapsed(), 56u);
    }
}

TEST(Timer, ClockArithmeticWrapsModulo32Bits) {
    test::Clock::set(4294967000u);
    Timer timer;
    test::Clock::advance(200);
    timer.update();
    test::Clock::advance(50);
    timer.pause();
    test::Clock::advance(100); // paused across the counter's wrap
    timer.update();
    timer.run();
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(test::Clock::now(), 70u);
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 216u);
    EXPECT_EQ(timer.getTicks(), 4294967216u);
}

TEST(Timer, RunningUpdateAcrossTheCountersWrapReadsAsAFall) {
    // Below the last reading either way: the one update measures nothing, the next ones go on as before.
    test::Clock::set(4294967290u);
    Timer timer;
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 0u);
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 16u);
}

// SDL restarts its counter at 0 when it starts up; a timer made before then must not measure the fall.
TEST(Timer, ReadingBelowTheLastOneMeasuresNothing) {
    test::Clock::set(5000000);
    Timer timer;
    test::Clock::advance(40);
    timer.update();

    test::Clock::set(3);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 0u);
    EXPECT_EQ(timer.getTicks(), 5000040u);
    EXPECT_EQ(timer.getElapsed(), 40u);

    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 56u);
}

TEST(Timer, ReadingBelowTheLastOneCountsPausedTime) {
    test::Clock::set(1000);
    Timer timer;
    test::Clock::advance(1000);
    timer.update();
    timer.pause();
    test::Clock::advance(500);
    timer.update();
    timer.run();
    test::Clock::advance(500);
    timer.update(); // own clock 2500, counter 3000
    ASSERT_EQ(timer.getTicks(), 2500u);

    // Below the counter's last reading though above the own clock's: still a fall.
    test::Clock::set(2800);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 0u);
    EXPECT_EQ(timer.getTicks(), 2500u);
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getElapsed(), 1516u);
}

TEST(Timer, AfterAFallTheOwnClockKeepsWrappingNormally) {
    // A reading near the top of the range, then the restart: the own clock now runs ahead of the counter
    // and wraps before it does, which must not be taken for another fall.
    test::Clock::set(4294967200u);
    Timer timer;
    test::Clock::set(0);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 0u);
    for (u32 frame = 1; frame <= 10; ++frame) {
        test::Clock::advance(16);
        timer.update();
        EXPECT_EQ(timer.getPeriod(), 16u) << "frame " << frame;
        EXPECT_EQ(timer.getElapsed(), 16u * frame);
    }
}

TEST(Timer, FallWhilePausedIsAbsorbedByThePause) {
    test::Clock::set(9000);
    Timer timer;
    timer.pause();
    test::Clock::set(5);
    timer.update();
    timer.run();
    test::Clock::advance(16);
    timer.update();
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getTicks(), 9016u);
}

// A caller that updates many timers in a frame reads the clock once and hands the reading on; the timer
// must then go exactly as one that reads the clock itself, through pauses, falls and the counter's wrap.
TEST(Timer, UpdateWithAReadingGoesAsUpdate) {
    test::Clock::set(4000);
    Timer reading;
    Timer given;
    const auto update = [&](const char* when) {
        reading.update();
        given.update(test::Clock::now());
        EXPECT_EQ(given.getPeriod(), reading.getPeriod()) << when;
        EXPECT_EQ(given.getTicks(), reading.getTicks()) << when;
        EXPECT_EQ(given.getElapsed(), reading.getElapsed()) << when;
        EXPECT_EQ(given.isPaused(), reading.isPaused()) << when;
    };
    const auto pause = [&] {
        reading.pause();
        given.pause();
    };
    const auto run = [&] {
        reading.run();
        given.run();
    };

    test::Clock::advance(16);
    update("running");
    test::Clock::advance(5);
    pause();
    test::Clock::advance(300);
    update("paused");
    test::Clock::advance(40);
    update("still paused");
    run();
    test::Clock::advance(16);
    update("after run");
    test::Clock::set(3);
    update("fall");
    test::Clock::advance(16);
    update("after the fall");
    test::Clock::set(4294967290u);
    update("before the wrap");
    test::Clock::advance(12);
    update("across the wrap");
    pause();
    test::Clock::advance(100);
    update("paused after the wrap");
    run();
    test::Clock::advance(16);
    update("running after the wrap");
    EXPECT_EQ(given.getPeriod(), 16u);
}

TEST(Timer, UpdateTakesTheReadingItIsGiven) {
    test::Clock::set(1000);
    Timer timer;
    test::Clock::set(5000); // not read
    timer.update(1016);
    EXPECT_EQ(timer.getPeriod(), 16u);
    EXPECT_EQ(timer.getTicks(), 1016u);
    EXPECT_EQ(timer.getElapsed(), 16u);
}
