/*
 * Checks that score_text::zeros gives the leading zeros that pad a score's digits to a width.
 */
#include "src/score_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScoreTextTest, ZerosPadTheDigitsToTheWidth) {
    struct Case {
        const char* digits;
        u32 width;
        const char* zeros;
    };
    // Zeros are the width minus the digit count, e.g. "123" in 8 gives 5 and ten digits in 32 give
    // 22; as many or more digits than the width give none.
    const Case cases[] = {{"123", 8, "00000"},
                          {"0", 8, "0000000"},
                          {"12345678", 8, ""},
                          {"123456789", 8, ""},
                          {"4294967295", 32, "0000000000000000000000"},
                          {"7", 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(score_text::zeros(c.digits, c.width), c.zeros) << c.digits << " in " << c.width;
}
