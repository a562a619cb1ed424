/*
 * Tests geo::IntVector and geo::FloatVector: integer division toward zero, mixed arithmetic in
 * double, conversion both ways, loading, equality and printing. It also tests direction as an
 * angle, with y pointing down the screen.
 */
#include "framework/geo/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector, IntDivisionTruncatesTowardZero) {
    struct Case {
        int x, y, divider;
        int ex, ey;
    };
    // Each quotient rounds toward zero: 7 / 2 gives 3, -7 / 2 gives -3, -1 / 2 gives 0 and 9 / -4
    // gives -2.
    const Case cases[] = {{7, -7, 2, 3, -3}, {-1, 1, 2, 0, 0}, {9, -9, -4, -2, 2}, {0, 5, 5, 0, 1}};
    for (const Case& c : cases) {
        const geo::IntVector quotient = geo::IntVector(c.x, c.y) / c.divider;
        EXPECT_EQ(quotient, geo::IntVector(c.ex, c.ey)) << c.x << ", " << c.y << " / " << c.divider;
    }
}

TEST(Vector, DoubleArithmetic) {
    const geo::FloatVector velocity(100.0, -50.0);
    // Multiplied by 16, then divided by 1000: 100 * 16 / 1000 = 1.6 and -50 * 16 / 1000 = -0.8.
    const geo::FloatVector scaled = velocity * 16u / 1000;
    EXPECT_DOUBLE_EQ(scaled.x, 1.6);
    EXPECT_DOUBLE_EQ(scaled.y, -0.8);

    // += returns the vector, so the second += adds an IntVector's (1, 1) to the first sum, going
    // from (1.5, -1.5) to (2.5, -0.5).
    geo::FloatVector sum(0.5, 0.5);
    (sum += geo::FloatVector(1.0, -2.0)) += geo::IntVector(1, 1);
    EXPECT_EQ(sum, geo::FloatVector(2.5, -0.5));
}

TEST(Vector, IntDifference) {
    const geo::IntVector difference = geo::IntVector(3, -4) - geo::IntVector(5, -10);
    EXPECT_EQ(difference, geo::IntVector(-2, 6));
}

TEST(Vector, LoadCopiesAcrossTypesAndIgnoresItself) {
    geo::FloatVector vector(1.5, 2.5);
    vector.load(geo::IntVector(-4, 9));
    EXPECT_EQ(vector, geo::FloatVector(-4.0, 9.0));

    const geo::FloatVector& self = vector;
    vector.load(self);
    EXPECT_EQ(vector, geo::FloatVector(-4.0, 9.0));
}

TEST(Vector, Conversions) {
    const geo::FloatVector exact = geo::IntVector(7, -7);
    EXPECT_EQ(exact, geo::FloatVector(7.0, -7.0));

    const geo::IntVector truncated = geo::FloatVector(-1.7, 1.7);
    EXPECT_EQ(truncated, geo::IntVector(-1, 1));
}

// Screen y grows downward, so up, (0, -1), is pi / 2 and down is -pi / 2. (-3, 3), down and to the
// left, is -3 pi / 4.
TEST(Vector, DirectionIsCounterClockwiseOnScreen) {
    const double pi = std::acos(-1.0);
    struct Case {
        int x, y;
        double expected;
    };
    const Case cases[] = {{1, 0, 0.0},     {0, -1, pi / 2},      {-1, 0, pi},         {0, 1, -pi / 2},
                          {1, -1, pi / 4}, {-3, 3, -3 * pi / 4}, {-5, -5, 3 * pi / 4}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(geo::IntVector(c.x, c.y).getDirection(), c.expected) << c.x << ", " << c.y;
}

// A vector pointing left gives pi, not -pi, whichever sign its zero has.
TEST(Vector, NegativeXAxisIsPiWhateverTheSignOfZero) {
    const double pi = std::acos(-1.0);
    EXPECT_DOUBLE_EQ(geo::FloatVector(-2.0, 0.0).getDirection(), pi);
    EXPECT_DOUBLE_EQ(geo::FloatVector(-2.0, -0.0).getDirection(), pi);
}

TEST(Vector, EqualsOnEveryFieldAndPrintsThemAll) {
    const geo::IntVector vector(1, -2);
    EXPECT_EQ(testing::PrintToString(vector), "(1, -2)");
    EXPECT_TRUE(vector == geo::IntVector(1, -2));
    EXPECT_FALSE(vector != geo::IntVector(1, -2));
    for (const geo::IntVector& other : {geo::IntVector(0, -2), geo::IntVector(1, 2)}) {
        EXPECT_FALSE(vector == other) << other;
        EXPECT_TRUE(vector != other) << other;
    }
}
