/*
 * Checks exception::with_prefix, which runs a callable; when that throws exception::Exception, the
 * failure comes out as the prefix, the original description and an optional suffix, as
 * test::messageOf reports it.
 */
#include "framework/exception/with_prefix.h"

#include "framework/exception/Exception.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(WithPrefix, AFailureComesOutBetweenPrefixAndSuffix) {
    const auto fail = [] { throw exception::Exception() << "inner"; };
    EXPECT_EQ(test::messageOf([&] { exception::with_prefix("outer: ", fail); }), "outer: inner");
    EXPECT_EQ(test::messageOf([&] { exception::with_prefix("outer: '", fail, "'"); }), "outer: 'inner'");
    // Layers nest, the outermost first.
    EXPECT_EQ(
        test::messageOf([&] { exception::with_prefix("a: ", [&] { exception::with_prefix("b: ", fail); }); }),
        "a: b: inner");
}

TEST(WithPrefix, SuccessPassesTheResultAndOtherErrorsPassUnchanged) {
    // A normal return passes the callable's value through, and an exception of another type passes
    // unchanged.
    EXPECT_EQ(exception::with_prefix("unused: ", [] { return 7; }), 7);
    EXPECT_THROW(exception::with_prefix("unused: ", [] { throw std::runtime_error("fault"); }),
                 std::runtime_error);
}
