/*
 * Checks integer_get_digitcount, which counts the decimal digits of an s32 and one more for a
 * minus sign.
 */
#include "framework/etc/int.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Int, DigitCountIncludesTheMinusSign) {
    struct Case {
        s32 integer;
        u32 digits;
    };
    const Case cases[] = {
        {0, 1},
        {9, 1},
        {10, 2},
        {99, 2},
        {100, 3},
        {-1, 2},
        {-5, 2},
        {-9, 2},
        {-10, 3},
        {999999999, 9},
        {1000000000, 10},
        {std::numeric_limits<s32>::max(), 10},
        {std::numeric_limits<s32>::min(), 11},
    };
    // The smallest s32 has ten digits and a sign, giving 11.
    for (const Case& c : cases)
        EXPECT_EQ(integer_get_digitcount(c.integer), c.digits) << c.integer;
}
