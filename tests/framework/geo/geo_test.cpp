/*
 * Tests the free functions in geo that join points and vectors: converting one to the other, and
 * adding or subtracting a vector while keeping the point's type. It also tests the difference of
 * two points as a vector, and clamping of sums far outside int.
 */
#include "framework/geo/geo.h"

#include <gtest/gtest.h>

TEST(Geo, PointsAndVectorsConvert) {
    const geo::IntVector vector = geo::point_to_vector(geo::IntPoint(3, -4));
    EXPECT_EQ(vector, geo::IntVector(3, -4));
    const geo::FloatVector floatvector = geo::point_to_vector(geo::FloatPoint(0.5, -1.5));
    EXPECT_EQ(floatvector, geo::FloatVector(0.5, -1.5));
    const geo::IntPoint point = geo::vector_to_point(geo::IntVector(-7, 8));
    EXPECT_EQ(point, geo::IntPoint(-7, 8));
}

TEST(Geo, PointPlusVectorKeepsThePointType) {
    // The sum is made in double and then truncated: 1 + 0.6 = 1.6 gives 1, and 1 - 0.6 = 0.4 gives
    // 0. Truncating the vector first would have left (1, 1).
    const geo::IntPoint mixed = geo::IntPoint(1, 1) + geo::FloatVector(0.6, -0.6);
    EXPECT_EQ(mixed, geo::IntPoint(1, 0));

    // -1.9 on each axis truncates toward zero to -1, not down to -2.
    const geo::IntPoint below = geo::IntPoint(-1, 0) + geo::FloatVector(-0.9, -1.9);
    EXPECT_EQ(below, geo::IntPoint(-1, -1));

    const geo::FloatPoint moved = geo::FloatPoint(0.25, 0.5) + geo::IntVector(2, -3);
    EXPECT_EQ(moved, geo::FloatPoint(2.25, -2.5));

    const geo::IntPoint whole = geo::IntPoint(4, 5) + geo::IntVector(-10, 10);
    EXPECT_EQ(whole, geo::IntPoint(-6, 15));
}

TEST(Geo, Differences) {
    const geo::FloatPoint back = geo::FloatPoint(1.0, 1.0) - geo::FloatVector(0.25, 2.0);
    EXPECT_EQ(back, geo::FloatPoint(0.75, -1.0));

    const geo::IntPoint intback = geo::IntPoint(5, 5) - geo::IntVector(7, -2);
    EXPECT_EQ(intback, geo::IntPoint(-2, 7));

    // (3 - 5, 10 - 4) = (-2, 6).
    const geo::IntVector between = geo::IntPoint(3, 10) - geo::IntPoint(5, 4);
    EXPECT_EQ(between, geo::IntVector(-2, 6));
}

TEST(Geo, PlusAssignMovesThePointAndReturnsIt) {
    geo::FloatPoint point(1.0, 2.0);
    (point += geo::FloatVector(0.5, -4.0)) += geo::FloatVector(1.0, 1.0);
    EXPECT_EQ(point, geo::FloatPoint(2.5, -1.0));
}

TEST(Geo, FarOffDoublesStayInTheIntegerRange) {
    // 1e300 and -1e300 clamp to the largest and smallest int instead of overflowing.
    const geo::IntPoint far = geo::IntPoint(0, 0) + geo::FloatVector(1e300, -1e300);
    EXPECT_EQ(far, geo::IntPoint(2147483647, -2147483647 - 1));
    const geo::IntPoint converted = geo::FloatPoint(-1e20, 1e20);
    EXPECT_EQ(converted, geo::IntPoint(-2147483647 - 1, 2147483647));
}
