/*
 * Tests conversions between geo::IntPoint and geo::FloatPoint, equality and printing. Conversion
 * from double truncates toward zero.
 */
#include "framework/geo/Point.h"

#include <gtest/gtest.h>

namespace {
// Taking an IntPoint by reference makes the caller's FloatPoint convert implicitly.
geo::IntPoint passed(const geo::IntPoint& point) {
    return point;
}
} // namespace

TEST(Point, DoubleToIntTruncatesTowardZero) {
    struct Case {
        double x, y;
        int ex, ey;
    };
    // The cases cover each sign and fractions below one: -1.7 gives -1 rather than -2, and -0.99
    // gives 0.
    const Case cases[] = {{-1.7, 2.9, -1, 2}, {1.7, -2.9, 1, -2}, {0.99, -0.99, 0, 0}, {3.0, -4.0, 3, -4}};
    for (const Case& c : cases) {
        const geo::IntPoint point = geo::FloatPoint(c.x, c.y);
        EXPECT_EQ(point, geo::IntPoint(c.ex, c.ey)) << c.x << ", " << c.y;
    }
}

TEST(Point, ConvertsImplicitlyWhereTheOtherTypeIsExpected) {
    const geo::IntPoint fromfloat = passed(geo::FloatPoint(-12.5, 7.75));
    EXPECT_EQ(fromfloat, geo::IntPoint(-12, 7));

    // 2147483647, the largest int, is exact in a double, so the conversion loses nothing.
    const geo::FloatPoint fromint = geo::IntPoint(-3, 2147483647);
    EXPECT_EQ(fromint, geo::FloatPoint(-3.0, 2147483647.0));
}

TEST(Point, EqualsOnEveryFieldAndPrintsThemAll) {
    const geo::IntPoint point(1, -2);
    EXPECT_EQ(testing::PrintToString(point), "(1, -2)");
    EXPECT_EQ(testing::PrintToString(geo::FloatPoint(0.25, 1e-7)), "(0.25, 1e-07)");
    EXPECT_TRUE(point == geo::IntPoint(1, -2));
    EXPECT_FALSE(point != geo::IntPoint(1, -2));
    for (const geo::IntPoint& other : {geo::IntPoint(0, -2), geo::IntPoint(1, 2)}) {
        EXPECT_FALSE(point == other) << other;
        EXPECT_TRUE(point != other) << other;
    }
}
