#include "framework/geo/Point.h"

#include <gtest/gtest.h>

namespace {
geo::IntPoint passed(const geo::IntPoint& point) {
    return point;
}
} // namespace

TEST(Point, DoubleToIntTruncatesTowardZero) {
    struct Case {
        double x, y;
        int ex, ey;
    };
    const Case cases[] = {{-1.7, 2.9, -1, 2}, {1.7, -2.9, 1, -2}, {0.99, -0.99, 0, 0}, {3.0, -4.0, 3, -4}};
    for (const Case& c : cases) {
        const geo::IntPoint point = geo::FloatPoint(c.x, c.y);
        EXPECT_EQ(point.x, c.ex) << c.x;
        EXPECT_EQ(point.y, c.ey) << c.y;
    }
}

TEST(Point, ConvertsImplicitlyWhereTheOtherTypeIsExpected) {
    const geo::IntPoint fromfloat = passed(geo::FloatPoint(-12.5, 7.75));
    EXPECT_EQ(fromfloat.x, -12);
    EXPECT_EQ(fromfloat.y, 7);

    const geo::FloatPoint fromint = geo::IntPoint(-3, 2147483647);
    EXPECT_EQ(fromint.x, -3.0);
    EXPECT_EQ(fromint.y, 2147483647.0);
}
