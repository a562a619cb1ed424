/*
 * Checks that geo::IntCircle prints its three values in order, and that a change to any one of
 * them makes == false and != true.
 */
#include "framework/geo/Circle.h"

#include <gtest/gtest.h>

TEST(Circle, EqualsOnEveryFieldAndPrintsThemAll) {
    const geo::IntCircle circle(1, -2, 3);
    EXPECT_EQ(testing::PrintToString(circle), "(1, -2, 3)");
    EXPECT_TRUE(circle == geo::IntCircle(1, -2, 3));
    EXPECT_FALSE(circle != geo::IntCircle(1, -2, 3));
    for (const geo::IntCircle& other :
         {geo::IntCircle(0, -2, 3), geo::IntCircle(1, 2, 3), geo::IntCircle(1, -2, 4)}) {
        EXPECT_FALSE(circle == other) << other;
        EXPECT_TRUE(circle != other) << other;
    }
}
