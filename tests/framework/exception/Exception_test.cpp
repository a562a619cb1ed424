/*
 * Checks exception::Exception, which builds its description from pieces streamed onto it with <<
 * and keeps that text through copying, assignment and throwing.
 */
#include "framework/exception/Exception.h"

#include <gtest/gtest.h>

#include <string>

TEST(Exception, DefaultHasEmptyDescription) {
    EXPECT_EQ(exception::Exception().getDescription(), "");
}

TEST(Exception, StreamedPiecesJoinWithNothingBetween) {
    const std::string key = "abc";
    exception::Exception e;
    e << "No such entry '" << key << "'"
      << " " << 12 << " " << 7u;
    EXPECT_EQ(e.getDescription(), "No such entry 'abc' 12 7");
}

TEST(Exception, DoublesUseTheStreamDefaultForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles print with six significant digits in the stream's default form, so 1234567 and
    // 0.00001 switch to exponent notation.
    const Case cases[] = {
        {0.5, "0.5"}, {2.0, "2"}, {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}};
    for (const Case& c : cases) {
        exception::Exception e;
        e << c.value;
        EXPECT_EQ(e.getDescription(), c.text) << c.value;
    }
}

// SDL's error texts come as plain char*, so both pointer kinds are checked.
TEST(Exception, NullTextLeavesTheStreamWorking) {
    const char* missing = nullptr;
    char* sdlText = nullptr;
    exception::Exception e;
    // Both null pointers add nothing, and the pieces after them still arrive, as the trailing 3
    // shows.
    e << "SDL said '" << missing << "' and '" << sdlText << "' and then " << 3;
    EXPECT_EQ(e.getDescription(), "SDL said '' and '' and then 3");

    char text[] = "out of memory";
    char* plain = text;
    EXPECT_EQ((exception::Exception() << plain << "!").getDescription(), "out of memory!");
}

TEST(Exception, CopiesCarryTheTextAndKeepAppending) {
    exception::Exception original;
    original << "first";
    // The copy appends to its own text, leaving the original untouched; assignment replaces the
    // old text rather than adding to it.
    exception::Exception copy(original);
    copy << " second";
    EXPECT_EQ(copy.getDescription(), "first second");
    EXPECT_EQ(original.getDescription(), "first");

    exception::Exception assigned;
    assigned << "old text";
    assigned = original;
    assigned << "!";
    EXPECT_EQ(assigned.getDescription(), "first!");

    exception::Exception& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.getDescription(), "first!");
}

TEST(Exception, ThrownByValueCaughtByReference) {
    try {
        throw exception::Exception() << "Error whilst "
                                     << "loading";
    } catch (const exception::Exception& e) {
        // The text streamed onto the temporary before the throw is still there in the caught
        // object.
        EXPECT_EQ(e.getDescription(), "Error whilst loading");
    }
}
