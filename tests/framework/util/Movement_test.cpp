/*
 * Tests a velocity that compares equal to a FloatVector and exposes x and y. Accelerations are
 * stored under any u32 index and added scaled by the time since the last update. That time is read
 * from the test clock by update() or passed to update(ms). Acceleration is per second: 100 over
 * 250 ms adds 25. The tests also cover replacing, clearing, copying and self-assignment, and they
 * check that references to stored accelerations stay live.
 */
#include "framework/util/Movement.h"

#include "harness/Clock.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <memory>

// With no accelerations set, no amount of elapsed time changes the velocity.
TEST(Movement, WithoutAccelerationsTheVelocityStays) {
    test::Clock::set(0);
    util::Movement still;
    test::Clock::advance(100000);
    still.update();
    EXPECT_EQ(still, geo::FloatVector(0.0, 0.0));

    util::Movement moving(geo::FloatVector(3.0, -4.0));
    test::Clock::advance(500);
    moving.update();
    EXPECT_EQ(moving, geo::FloatVector(3.0, -4.0));
}

// After 250 ms, y = 1 + 100 × 0.25 = 26.
TEST(Movement, AccelerationsAddScaledToTheElapsedTime) {
    test::Clock::set(0);
    util::Movement movement(geo::FloatVector(1.0, 1.0));
    movement.setAcceleration(3, geo::FloatVector(0.0, 100.0));
    test::Clock::advance(250);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.x, 1.0);
    EXPECT_DOUBLE_EQ(movement.y, 26.0);

    movement.update(); // no time passed
    EXPECT_DOUBLE_EQ(movement.y, 26.0);

    // After 500 more ms, x = 1 − 8 × 0.5 = −3 and y = 26 − 40 × 0.5 = 6.
    movement.setAcceleration(0, geo::FloatVector(-8.0, 0.0));
    movement.setAcceleration(3, geo::FloatVector(0.0, -40.0)); // replaces, does not add a third
    test::Clock::advance(500);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.x, -3.0);
    EXPECT_DOUBLE_EQ(movement.y, 6.0);
}

// Setting index 6 does not make 7 exist. Asking for 7 throws, and the velocity is untouched.
TEST(Movement, MissingAccelerationThrowsAndChangesNothing) {
    util::Movement movement(geo::FloatVector(2.0, 2.0));
    movement.setAcceleration(6, geo::FloatVector(1.0, 1.0));
    EXPECT_EQ(test::messageOf([&] { movement.getAcceleration(7); }), "No such acceleration with index '7'");
    EXPECT_FALSE(movement.isAccelerationSet(7));
    EXPECT_TRUE(movement.isAccelerationSet(6));
    EXPECT_EQ(movement.x, 2.0);
}

// Index 0 and the largest u32 behave like any other key: missing until set, then readable.
TEST(Movement, ExtremeNumbersAreOrdinary) {
    struct Case {
        u32 index;
        const char* missing;
    };
    const Case cases[] = {{0u, "No such acceleration with index '0'"},
                          {4294967295u, "No such acceleration with index '4294967295'"}};
    for (const Case& c : cases) {
        util::Movement movement;
        EXPECT_EQ(test::messageOf([&] { movement.getAcceleration(c.index); }), c.missing);
        movement.setAcceleration(c.index, geo::FloatVector(5.0, 6.0));
        EXPECT_TRUE(movement.isAccelerationSet(c.index)) << c.index;
        EXPECT_EQ(movement.getAcceleration(c.index).y, 6.0) << c.index;
    }
}

// getAcceleration returns a reference to the stored vector, so a later set shows through it.
// Setting an index from its own reference keeps the value.
TEST(Movement, AccelerationReferenceFollowsLaterValues) {
    util::Movement movement;
    movement.setAcceleration(1, geo::FloatVector(1.0, 2.0));
    const geo::FloatVector& acceleration = movement.getAcceleration(1);
    movement.setAcceleration(1, geo::FloatVector(-3.0, 4.0));
    EXPECT_EQ(acceleration, geo::FloatVector(-3.0, 4.0));

    movement.setAcceleration(1, acceleration); // from itself
    EXPECT_EQ(movement.getAcceleration(1).x, -3.0);
}

// clear() zeroes the velocity, drops every acceleration and restarts the timer. The last update
// therefore adds 1000 × 0.1 = 100 ms worth, not 800 ms worth.
TEST(Movement, ClearRemovesEverythingAndRestartsTheTimer) {
    test::Clock::set(0);
    util::Movement movement(geo::FloatVector(9.0, 9.0));
    movement.setAcceleration(2, geo::FloatVector(10.0, 10.0));
    movement.setAcceleration(5, geo::FloatVector(10.0, 10.0));
    test::Clock::advance(700);
    movement.clear();
    EXPECT_EQ(movement, geo::FloatVector(0.0, 0.0));
    EXPECT_FALSE(movement.isAccelerationSet(2));
    EXPECT_FALSE(movement.isAccelerationSet(5));

    movement.setAcceleration(2, geo::FloatVector(1000.0, 0.0));
    test::Clock::advance(100);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.x, 100.0); // 100 ms since clear(), not 800 since construction
}

// At 100 ms the source's y is −1 + 1000 × 0.1 = 99. Each copy takes that velocity and the last
// timer reading, but gets its own accelerations. load replaces the copy's index 9 instead of
// merging with it.
TEST(Movement, CopiesAreDeepAndShareTheTimerReadings) {
    test::Clock::set(0);
    std::unique_ptr<util::Movement> source(new util::Movement(geo::FloatVector(1.0, -1.0)));
    source->setAcceleration(4, geo::FloatVector(0.0, 1000.0));
    test::Clock::advance(100);
    source->update();

    util::Movement constructed(*source);
    util::Movement loaded;
    loaded.setAcceleration(9, geo::FloatVector(1.0, 1.0));
    loaded.load(*source);
    util::Movement assigned;
    assigned = *source;

    for (util::Movement* copy : {&constructed, &loaded, &assigned}) {
        EXPECT_FALSE(copy->isAccelerationSet(9));
        EXPECT_NE(&copy->getAcceleration(4), &source->getAcceleration(4));
        copy->setAcceleration(4, geo::FloatVector(0.0, 2000.0));
    }
    EXPECT_EQ(source->getAcceleration(4).y, 1000.0);

    test::Clock::advance(50);
    source->update();
    // At 150 ms: 99 + 1000 × 0.05 = 149.
    EXPECT_DOUBLE_EQ(source->y, 149.0);
    // The source is destroyed before the copies update, so the copies must not depend on it.
    source.reset();
    for (util::Movement* copy : {&constructed, &loaded, &assigned}) {
        copy->update(); // 50 ms since the copied timer's last update
        EXPECT_DOUBLE_EQ(copy->x, 1.0);
        // Each copy's acceleration is 2000, so after 50 ms y = 99 + 2000 × 0.05 = 199.
        EXPECT_DOUBLE_EQ(copy->y, 199.0);
    }
}

// Self-assignment and self-load keep the acceleration and the timer: after 500 ms y = 3 + 100 ×
// 0.5 = 53.
TEST(Movement, SelfAssignmentChangesNothing) {
    test::Clock::set(0);
    util::Movement movement(geo::FloatVector(2.0, 3.0));
    movement.setAcceleration(1, geo::FloatVector(0.0, 100.0));
    util::Movement& self = movement;
    movement = self;
    movement.load(self);
    test::Clock::advance(500);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.x, 2.0);
    EXPECT_DOUBLE_EQ(movement.y, 53.0);
}

// Assigning a vector replaces only the velocity. The acceleration and the timer started at 0
// remain, so x = −5 + 100 × 0.2 = 15.
TEST(Movement, AssigningAVectorSetsOnlyTheVelocity) {
    test::Clock::set(0);
    util::Movement movement;
    movement.setAcceleration(1, geo::FloatVector(100.0, 0.0));
    test::Clock::advance(200);
    movement = geo::FloatVector(-5.0, 5.0);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.x, 15.0);
    EXPECT_DOUBLE_EQ(movement.y, 5.0);
}

// update(250) ignores the clock's 9000 and adds 100 × 0.25 = 25. Later, the clock at 750 adds 100
// × 0.5, giving 75, and update(1000) adds 100 × 0.25 more, giving 100.
TEST(Movement, UpdateWithAReadingScalesToThatReading) {
    test::Clock::set(0);
    util::Movement movement;
    movement.setAcceleration(3, geo::FloatVector(0.0, 100.0));
    test::Clock::set(9000); // not read
    movement.update(250);
    EXPECT_DOUBLE_EQ(movement.y, 25.0);
    movement.update(250); // no time passed
    EXPECT_DOUBLE_EQ(movement.y, 25.0);

    // The same timer as update() advances: it measures from the reading it was last given.
    test::Clock::set(750);
    movement.update();
    EXPECT_DOUBLE_EQ(movement.y, 75.0);
    movement.update(1000);
    EXPECT_DOUBLE_EQ(movement.y, 100.0);
}
