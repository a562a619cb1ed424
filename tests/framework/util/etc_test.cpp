/*
 * Tests two helpers. sgn gives −1, 0 or 1, with −0.0 giving 0 and NaN giving 1. abs_min returns a
 * reference to whichever argument is nearer zero: a tie picks the first, and a NaN on either side
 * picks the second.
 */
#include "framework/util/etc.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Etc, SgnOfDoubles) {
    struct Case {
        double value;
        int sign;
    };
    const Case cases[] = {
        {-3.0, -1},
        {-1e-300, -1},
        {0.0, 0},
        {-0.0, 0},
        {1e-300, 1},
        {2.5, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::sgn(c.value), c.sign) << c.value;
}

TEST(Etc, AbsMinNamesTheArgumentNearerToZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double t1;
        double t2;
        bool first;
    };
    const Case cases[] = {
        {2, -2, true}, {3, -1, false}, {-1, 3, true}, {0, -0.0, true}, {nan, 1, false}, {1, nan, false},
    };
    for (const Case& c : cases) {
        // The result is compared by address, so it must be a reference to an argument, not a copy.
        const double& nearer = util::abs_min(c.t1, c.t2);
        EXPECT_EQ(&nearer, c.first ? &c.t1 : &c.t2) << c.t1 << ", " << c.t2;
    }
}
