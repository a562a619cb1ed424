/*
 * Tests geo::coordinate_cast. Converting to int truncates toward zero, clamps to int's range with
 * infinities included, and turns NaN into 0. Conversions that fit are exact.
 */
#include "framework/geo/coordinate_cast.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CoordinateCast, DoublesTruncateTowardZeroWithinRange) {
    struct Case {
        double value;
        int expected;
    };
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // 2147483646.9 truncates to 2147483646 rather than rounding up to the largest int.
    const Case cases[] = {
        {-1.7, -1},
        {1.7, 1},
        {-0.5, 0},
        {2147483646.9, 2147483646},
        {1e12, most},
        {-1e12, least},
        {std::numeric_limits<double>::infinity(), most},
        {-std::numeric_limits<double>::infinity(), least},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geo::coordinate_cast<int>(c.value), c.expected) << c.value;
}

TEST(CoordinateCast, OtherConversionsAreExact) {
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int.
    EXPECT_EQ(geo::coordinate_cast<double>(-2147483647 - 1), -2147483648.0);
    EXPECT_EQ(geo::coordinate_cast<double>(0.25), 0.25);
    EXPECT_EQ(geo::coordinate_cast<int>(-7), -7);
}
