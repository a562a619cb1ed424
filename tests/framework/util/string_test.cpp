/*
 * Tests the string helpers: strict whole-string parsing of integers and floats, printing numbers,
 * appending an integer to a string, and splitting at a separator. Each table case pairs a text
 * with its expected result, and a text that is not a number is checked by the exact message its
 * converter throws.
 */
#include "framework/util/string.h"

#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

TEST(String, IntegersAreReadWhole) {
    struct Case {
        std::string text;
        bool number;
        s32 value;
    };
    // Leading white space and a sign are accepted, trailing white space is not, and an empty text
    // counts as 0; values beyond the s32 range saturate, so "2147483648" gives 2147483647.
    const Case cases[] = {
        {" 42", true, 42},
        {"\t\n-13", true, -13},
        {"+7", true, 7},
        {"", true, 0},
        {"007", true, 7},
        {"42 ", false, 0},
        {"4x", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {std::string("1\0", 2), false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", true, -2147483647 - 1},
        {"99999999999999999999999", true, 2147483647},
        {"-99999999999999999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::string_is_integer(c.text), c.number) << "'" << c.text << "'";
        if (c.number)
            EXPECT_EQ(util::string_to_integer(c.text), c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(test::messageOf([&] { util::string_to_integer(c.text); }),
                      "Couldn't convert '" + c.text + "' to integer");
    }
}

TEST(String, FloatsAreReadWhole) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // A number may start with '.', but "1e" with no exponent digits and a lone "." are refused,
    // and again an empty text counts as 0.
    const Case cases[] = {
        {"1.5e3", true, 1500.0}, {" -0.25", true, -0.25}, {"3", true, 3.0},   {"", true, 0.0},
        {".5", true, 0.5},       {"abc", false, 0},       {"1.5 ", false, 0}, {"1e", false, 0},
        {".", false, 0},         {" ", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::string_is_float(c.text), c.number) << "'" << c.text << "'";
        if (c.number)
            EXPECT_DOUBLE_EQ(util::string_to_float(c.text), c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(test::messageOf([&] { util::string_to_float(c.text); }),
                      std::string("Couldn't convert '") + c.text + "' to float");
    }
}

TEST(String, NumbersPrintInTheStreamForm) {
    EXPECT_EQ(util::integer_to_string(0), "0");
    EXPECT_EQ(util::integer_to_string(-5), "-5");
    EXPECT_EQ(util::integer_to_string(-2147483647 - 1), "-2147483648");

    struct Case {
        double value;
        const char* text;
    };
    // Doubles use the stream's default six significant digits, so -1234567.0 prints as
    // "-1.23457e+06" and 2.0 prints as "2".
    const Case cases[] = {{0.5, "0.5"}, {2.0, "2"}, {-1234567.0, "-1.23457e+06"}, {0.00001, "1e-05"}};
    for (const Case& c : cases)
        EXPECT_EQ(util::float_to_string(c.value), c.text) << c.value;
}

TEST(String, AppendingAnInteger) {
    using util::operator+;
    using util::operator+=;
    const std::string level = "Level ";
    // operator+ returns a new string and leaves the left operand unchanged.
    EXPECT_EQ(level + 12, "Level 12");
    EXPECT_EQ(level, "Level ");

    std::string name = "dat/level/easy_";
    // operator+= appends in place and returns the same string, so appends can be chained.
    EXPECT_EQ(&(name += -3), &name);
    EXPECT_EQ(name, "dat/level/easy_-3");
}

TEST(String, SplitAtAWholeSeparator) {
    struct Case {
        const char* text;
        const char* seperator;
        std::vector<std::string> pieces;
    };
    // A trailing separator adds no empty piece ("a=" gives {"a"}), while a leading one does ("=b"
    // gives {"", "b"}); an empty text gives no pieces, and an empty separator returns the whole
    // text.
    const Case cases[] = {
        {"a=b", "=", {"a", "b"}},
        {"a=", "=", {"a"}},
        {"=b", "=", {"", "b"}},
        {"a==b", "=", {"a", "", "b"}},
        {"=", "=", {""}},
        {"", "=", {}},
        {"a\n\nb", "\n", {"a", "", "b"}},
        {"a\n", "\n", {"a"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::string_split_to_vector(c.text, c.seperator), c.pieces)
            << "'" << c.text << "' at '" << c.seperator << "'";
        // The list form must give the same pieces in the same order as the vector form.
        const std::list<std::string> expected(c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(util::string_split_to_list(c.text, c.seperator), expected)
            << "'" << c.text << "' at '" << c.seperator << "'";
    }
}
