/*
 * Checks how MovingPoint steps its position toward a stored target, using per-second speeds scaled
 * by the milliseconds since the last move, read from a test clock. move's argument picks the axes:
 * 0 moves x, 1 moves y, 2 both, any other value neither. A step that would pass the target stops
 * on it, and a zero speed jumps straight there once time has passed. Copies keep the time of the
 * last move.
 */
#include "framework/etc/MovingPoint.h"

#include "harness/Clock.h"

#include <gtest/gtest.h>

TEST(MovingPoint, StepsTowardTheTargetOnTheChosenAxes) {
    struct Case {
        geo::FloatPoint position, target;
        double sx, sy;
        u8 axis;
        u32 ms;
        double ex, ey;
    };
    // 20 per second over 250 ms is a step of 5; over 1000 ms it would be 20, past the target at
    // 10, so the point stops at 10.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 20, 0, 0, 250, 5, 0},
        {{0, 0}, {10, -10}, 20, 20, 2, 250, 5, -5},
        {{0, 0}, {10, -10}, 20, 20, 1, 250, 0, -5}, // x left alone
        {{0, 0}, {10, -10}, 20, 20, 3, 250, 0, 0},  // no such axis
        {{0, 0}, {10, 0}, 20, 0, 0, 1000, 10, 0},   // clamped from below
        {{10, 3}, {0, -3}, 20, 40, 2, 1000, 0, -3}, // clamped from above
        {{3, 5}, {3, 9}, 50, 0, 2, 1, 3, 9},        // on the target's x; speed 0 jumps
        {{0, 0}, {10, 0}, -20, 0, 0, 250, -5, 0},   // a negative speed moves away
        {{-1.5, 0}, {-1.5, 10}, 100, 10, 2, 250, -1.5, 2.5},
    };
    for (const Case& c : cases) {
        test::Clock::set(1000);
        MovingPoint point(c.position, c.target, c.sx, c.sy);
        test::Clock::advance(c.ms);
        point.move(c.axis);
        EXPECT_DOUBLE_EQ(point.x, c.ex) << "case at " << c.position;
        EXPECT_DOUBLE_EQ(point.y, c.ey) << "case at " << c.position;
    }
}

TEST(MovingPoint, StepsScaleWithTheTimeSinceTheLastMoveAndNeverOvershoot) {
    test::Clock::set(0);
    MovingPoint point(geo::FloatPoint(0, 0), geo::FloatPoint(10, 0), 20, 0);
    test::Clock::advance(250);
    point.move(0);
    EXPECT_DOUBLE_EQ(point.x, 5.0);
    // A further 400 ms at 20 per second adds 8, 13 in all, which the target at 10 caps.
    test::Clock::advance(400);
    point.move(0);
    EXPECT_DOUBLE_EQ(point.x, 10.0);
}

TEST(MovingPoint, MoveInTheSameMillisecondDoesNothing) {
    test::Clock::set(0);
    MovingPoint point(geo::FloatPoint(2, 2), geo::FloatPoint(7, 7), 0, 0);
    // No time has passed, so even the zero speeds, which would jump, leave the point where it is.
    point.move(2);
    EXPECT_EQ(point, geo::FloatPoint(2.0, 2.0));
    test::Clock::advance(1);
    point.move(0);
    EXPECT_EQ(point, geo::FloatPoint(7.0, 2.0));
}

TEST(MovingPoint, ResetTimerMeasuresTheNextStepFromNow) {
    test::Clock::set(0);
    MovingPoint point(geo::FloatPoint(0, 0), geo::FloatPoint(0, 100), 0, 10);
    test::Clock::advance(5000);
    point.resetTimer();
    test::Clock::advance(500);
    // Only the 500 ms since resetTimer count: 10 per second gives 5, where the 5500 ms since
    // construction would have given 55.
    point.move(1);
    EXPECT_DOUBLE_EQ(point.y, 5.0);
}

TEST(MovingPoint, ReachedTargetIsStrictlyWithinTolerance) {
    struct Case {
        double dx, dy, tolerance;
        bool reached;
    };
    // Each axis is held to the tolerance on its own. An offset of 0.4 on both axes is within 0.5,
    // though the straight-line distance is about 0.57. An offset equal to the tolerance, or a
    // tolerance of zero, never counts.
    const Case cases[] = {{0.4, -0.4, 0.5, true}, {0.5, 0, 0.5, false}, {0, -0.5, 0.5, false},
                          {0, 0, 0, false},       {0, 0, 0.001, true},  {3, 0, 10, true}};
    for (const Case& c : cases) {
        MovingPoint point(geo::FloatPoint(1 + c.dx, 2 + c.dy), geo::FloatPoint(1, 2), 1, 1);
        EXPECT_EQ(point.reachedTarget(c.tolerance), c.reached)
            << c.dx << ", " << c.dy << " within " << c.tolerance;
    }
}

TEST(MovingPoint, LoadWithoutTargetHeadsForTheOrigin) {
    test::Clock::set(0);
    MovingPoint point(geo::FloatPoint(1, 1), geo::FloatPoint(50, 50), 5, 5);
    point.load(geo::FloatPoint(10, -10), 20, 20);
    EXPECT_EQ(point.getTarget(), geo::FloatPoint(0.0, 0.0));
    test::Clock::advance(250);
    point.move(2);
    EXPECT_DOUBLE_EQ(point.x, 5.0);
    EXPECT_DOUBLE_EQ(point.y, -5.0);
}

TEST(MovingPoint, LoadTakesItsOwnPositionOrTarget) {
    MovingPoint point(geo::FloatPoint(1, 2), geo::FloatPoint(3, 4), 5, 5);
    // Both values are read from the arguments before either is overwritten: passing the point
    // itself keeps its position, and the second load swaps position and target.
    point.load(point, geo::FloatPoint(8, 9), 1, 1);
    EXPECT_EQ(point, geo::FloatPoint(1.0, 2.0));
    point.load(point.getTarget(), point, 1, 1);
    EXPECT_EQ(point, geo::FloatPoint(8.0, 9.0));
    EXPECT_EQ(point.getTarget(), geo::FloatPoint(1.0, 2.0));
}

TEST(MovingPoint, CopiesCarryTimerPositionTargetAndSpeeds) {
    test::Clock::set(0);
    MovingPoint source(geo::FloatPoint(0, 0), geo::FloatPoint(100, 100), 40, 80);
    test::Clock::advance(100);
    source.move(2);

    MovingPoint copy(source);
    MovingPoint assigned;
    assigned = source;
    MovingPoint& self = assigned;
    assigned = self;
    test::Clock::advance(250);
    // The source moved 4 and 8 in its first 100 ms. Another 250 ms at 40 and 80 per second adds 10
    // and 20 in each object, so every copy kept that move's time.
    for (MovingPoint* point : {&source, &copy, &assigned}) {
        point->move(2);
        EXPECT_DOUBLE_EQ(point->x, 14.0);
        EXPECT_DOUBLE_EQ(point->y, 28.0);
        EXPECT_EQ(point->getTarget().x, 100.0);
    }
}

TEST(MovingPoint, AssigningAPointMovesThePositionOnly) {
    test::Clock::set(0);
    MovingPoint point(geo::FloatPoint(0, 0), geo::FloatPoint(10, 10), 4, 4);
    test::Clock::advance(500);
    point = geo::FloatPoint(-10, -10);
    EXPECT_EQ(point.x, -10.0);
    EXPECT_EQ(point.getTarget().x, 10.0);
    point.move(2); // the timer still measures from construction
    // 500 ms at 4 per second is a step of 2 from the assigned position toward the unchanged
    // target.
    EXPECT_DOUBLE_EQ(point.x, -8.0);
    EXPECT_DOUBLE_EQ(point.y, -8.0);
}
