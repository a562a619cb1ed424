/*
 * Exercises xml::for_each_sub_block and xml::for_first_sub_block. Both walk the children of the
 * cursor's block, optionally filtered by name, and call a callback with the cursor on each visited
 * child. They return the cursor to the parent afterwards, even when the callback throws. for_each
 * passes a zero-based index of the visited children, and for_first reports whether a matching
 * child existed.
 */
#include "framework/xml/sub_blocks.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A parent among siblings, so that a cursor left one level too high or too low shows.
const char* const DOCUMENT =
    "<root><before/><p><x i=\"a\"/><!-- c -->text<y/><x i=\"b\"/><x i=\"c\"/></p></root>";

// The cursor is left on p, whose children mix matching and other elements, a comment and a text.
xml::Xml onParent() {
    xml::Xml doc{std::string(DOCUMENT)};
    doc.toSubBlock("p");
    return doc;
}

} // namespace

TEST(SubBlocks, EachVisitsTheNamedChildrenInOrderAndReturnsToTheParent) {
    xml::Xml doc = onParent();
    std::string seen;
    // The index counts only the named children visited, so the three x elements get 0, 1 and 2
    // although other blocks sit between them.
    xml::for_each_sub_block(doc, "x", [&](unsigned n) { seen += std::to_string(n) + doc.getString("i"); });
    EXPECT_EQ(seen, "0a1b2c");
    EXPECT_EQ(doc.getBlockValue(), "p");

    // Unnamed, every block counts, texts too, and comments do not.
    seen.clear();
    xml::for_each_sub_block(doc, [&](unsigned n) { seen += std::to_string(n) + doc.getBlockValue() + " "; });
    EXPECT_EQ(seen, "0x 1text 2y 3x 4x ");
    EXPECT_EQ(doc.getBlockValue(), "p");

    xml::for_each_sub_block(doc, "missing", [&](unsigned) { ADD_FAILURE(); });
    EXPECT_EQ(doc.getBlockValue(), "p");
}

TEST(SubBlocks, FirstVisitsOnlyTheFirstNamedChild) {
    xml::Xml doc = onParent();
    std::string seen;
    EXPECT_TRUE(xml::for_first_sub_block(doc, "x", [&] { seen += doc.getString("i"); }));
    EXPECT_EQ(seen, "a");
    EXPECT_EQ(doc.getBlockValue(), "p");
    EXPECT_FALSE(xml::for_first_sub_block(doc, "missing", [&] { ADD_FAILURE(); }));
    EXPECT_EQ(doc.getBlockValue(), "p");
}

TEST(SubBlocks, AFailingVisitStopsTheWalkWithTheCursorOnTheParent) {
    xml::Xml doc = onParent();
    std::string seen;
    const std::string message = test::messageOf([&] {
        xml::for_each_sub_block(doc, "x", [&](unsigned n) {
            seen += doc.getString("i");
            // Throwing at the second child ends the walk before the third, so only a and b are
            // read.
            if (n == 1)
                throw exception::Exception() << "refused " << n;
        });
    });
    EXPECT_EQ(message, "refused 1");
    EXPECT_EQ(seen, "ab");
    EXPECT_EQ(doc.getBlockValue(), "p");

    EXPECT_EQ(test::messageOf([&] {
                  xml::for_first_sub_block(doc, "y", [] { throw exception::Exception() << "refused"; });
              }),
              "refused");
    EXPECT_EQ(doc.getBlockValue(), "p");
}
