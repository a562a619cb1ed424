/*
 * Tests the random value types IntRandom and FloatRandom. Each holds a stored value, read by
 * conversion, that changes only when genNewValue draws and stores a new one. getNewValue returns a
 * fresh draw without storing it. Draws fall from min up to but not including max, except that
 * equal bounds give min. Bounds out of order throw, both in the constructor and in load, and a
 * refused load keeps the old bounds and value.
 */
#include "framework/util/Random.h"

#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

const int DRAWS = 500;

// Collects the distinct values among 500 draws. The small ranges below are expected to hit every
// value in that many draws.
template <typename T> std::set<T> drawsOf(const util::Random<T>& random) {
    std::set<T> values;
    for (int i = 0; i < DRAWS; ++i)
        values.insert(random.getNewValue());
    return values;
}

} // namespace

// Half-open: 0..3 never gives 3. The only exception is 3..3, which gives 3.
TEST(Random, IntDrawsStopBeforeMax) {
    struct Case {
        int min;
        int max;
        std::set<int> values;
    };
    const Case cases[] = {
        {3, 3, {3}},
        {0, 3, {0, 1, 2}},
        {-5, -2, {-5, -4, -3}},
        {-1, 1, {-1, 0}},
    };
    for (const Case& c : cases) {
        const util::IntRandom random(c.min, c.max);
        EXPECT_EQ(drawsOf(random), c.values) << c.min << ".." << c.max;
        // The stored value, read by converting the object to int, must be one of the drawable
        // values.
        EXPECT_EQ(c.values.count(random), 1u) << c.min << ".." << c.max;
    }
}

// The span of such bounds does not fit an int.
TEST(Random, IntDrawsSpreadOverAnyBounds) {
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    struct Case {
        int min;
        int max;
    };
    // These spans exceed INT_MAX. More than 250 distinct values in 500 draws shows the draws
    // spread instead of collapsing.
    const Case cases[] = {{lowest, highest}, {lowest + 1, highest}, {-2, highest}, {lowest, 1}};
    for (const Case& c : cases) {
        const std::set<int> values = drawsOf(util::IntRandom(c.min, c.max));
        EXPECT_GT(values.size(), static_cast<size_t>(DRAWS / 2)) << c.min << ".." << c.max;
        EXPECT_GE(*values.begin(), c.min) << c.min << ".." << c.max;
        EXPECT_LT(*values.rbegin(), c.max) << c.min << ".." << c.max;
    }
    // A span of one gives only the lower bound.
    EXPECT_EQ(drawsOf(util::IntRandom(lowest, lowest + 1)), std::set<int>({lowest}));
}

TEST(Random, DoubleDrawsAreWholeRemainders) {
    struct Case {
        util::FloatRandom random;
        std::set<double> values;
    };
    const Case cases[] = {
        {util::FloatRandom(0, 2.5), {0, 0.5, 1, 1.5, 2}},
        {util::FloatRandom(1, 1.5), {1}},
        {util::FloatRandom(-1, 1), {-1, 0}},
        {util::FloatRandom(2, 2), {2}},
        {util::FloatRandom(-5), {0, 1, 2, 3, 4}},
        {util::FloatRandom(3), {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawsOf(c.random), c.values);
}

// After a refused load, the stored value and the bounds 10..20 still hold.
TEST(Random, BoundsOutOfOrderAreRefused) {
    EXPECT_EQ(test::messageOf([] { util::IntRandom(5, 3); }),
              "min(' 5 ') is forced to be <= than max(' 3 ')");
    EXPECT_EQ(test::messageOf([] { util::FloatRandom(2.5, 0.5); }),
              "min(' 2.5 ') is forced to be <= than max(' 0.5 ')");

    util::IntRandom random(10, 20);
    const int drawn = random;
    EXPECT_EQ(test::messageOf([&] { random.load(5, 3); }), "min(' 5 ') is forced to be <= than max(' 3 ')");
    EXPECT_EQ(static_cast<int>(random), drawn);
    for (int value : drawsOf(random)) {
        EXPECT_GE(value, 10);
        EXPECT_LT(value, 20);
    }
}

TEST(Random, TheStoredValueChangesOnlyWhenGenerated) {
    util::IntRandom random(0, 1000000);
    const int first = random;
    EXPECT_EQ(static_cast<int>(random), first);

    std::set<int> fresh;
    for (int i = 0; i < 10; ++i)
        fresh.insert(random.getNewValue());
    EXPECT_GT(fresh.size(), 1u);
    EXPECT_EQ(static_cast<int>(random), first);

    // genNewValue returns the value it stores.
    const int generated = random.genNewValue();
    EXPECT_EQ(static_cast<int>(random), generated);

    random.load(7, 7);
    EXPECT_EQ(static_cast<int>(random), 7);
}
