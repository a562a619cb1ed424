/*
 * Checks the read-only cursor that an xml::Xml hands out through getVisitor. A default-constructed
 * visitor refuses every read with "Not connected with xml". A visitor taken from a document starts
 * on the document's current block and takes its path and fallbacks. It then moves apart from its
 * source and from its own copies, while all of them read the one tree the Xml holds. Neither
 * destroying nor clearing a visitor frees or alters that tree.
 */
#include "framework/xml/XmlVisitor.h"

#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

TEST(XmlVisitor, UnconnectedVisitorRefusesEveryRead) {
    xml::XmlVisitor visitor;
    // Wrapping each call in a lambda lets messageOf capture the thrown text, so one loop covers
    // navigation, counting, typed reads and serialization.
    const std::function<void()> reads[] = {
        [&] { visitor.toRootBlock(); },
        [&] { visitor.toSubBlock("a"); },
        [&] { visitor.toNextBlock(); },
        [&] { visitor.toBaseBlock(); },
        [&] { visitor.getSubBlockCount(); },
        [&] { visitor.getInteger("a"); },
        [&] { visitor.getBlockType(); },
        [&] { visitor.getVersion(); },
        [&] { visitor.convertDocumentToString(); },
    };
    for (const std::function<void()>& read : reads)
        EXPECT_EQ(test::messageOf(read), "Not connected with xml");

    // Path and fallbacks need no document.
    visitor.setDefaultInteger(3);
    EXPECT_TRUE(visitor.getPath().isEmpty());
}

TEST(XmlVisitor, StartsWhereItsSourceStandsAndMovesAlone) {
    test::TempDir dir;
    const std::string file = dir.write("list.xml", "<list><a n=\"1\"/><b n=\"2\"/></list>");
    xml::Xml doc{Path(file)};
    ASSERT_TRUE(doc.toSubBlock("a"));
    doc.setDefaultString("fallback");

    xml::XmlVisitor visitor = doc.getVisitor();
    EXPECT_EQ(std::string(visitor.getPath()), file);
    EXPECT_EQ(visitor.getString("missing"), "fallback");
    EXPECT_EQ(visitor.getInteger("n"), 1);
    ASSERT_TRUE(visitor.toNextBlock());
    EXPECT_EQ(visitor.getBlockValue(), "b");
    // Moving the visitor to b left doc's own cursor on a.
    EXPECT_EQ(doc.getBlockValue(), "a");

    // Its fallbacks are its own from then on.
    visitor.setDefaultString("other");
    EXPECT_EQ(doc.getString("missing"), "fallback");
    // convertDocumentToString prints the whole shared document, not just the visitor's block, so
    // it equals doc.toString().
    EXPECT_EQ(visitor.convertDocumentToString(), doc.toString());
}

TEST(XmlVisitor, CopiesShareTheDocumentWithoutOwningIt) {
    xml::Xml doc(std::string("<r><a/><b/></r>"));
    {
        auto visitor = std::make_unique<xml::XmlVisitor>(doc.getVisitor());
        ASSERT_TRUE(visitor->toSubBlock());
        xml::XmlVisitor copy(*visitor);
        xml::XmlVisitor assigned;
        assigned = copy;
        // Both copies keep working after the original visitor is destroyed.
        visitor.reset();
        EXPECT_EQ(copy.getBlockValue(), "a");
        ASSERT_TRUE(assigned.toNextBlock());
        EXPECT_EQ(assigned.getBlockValue(), "b");
        EXPECT_EQ(copy.getBlockValue(), "a");

        // An edit made through the source shows through every visitor.
        ASSERT_TRUE(doc.toSubBlock("b"));
        doc.setAttribute("seen", 1);
        EXPECT_EQ(assigned.getInteger("seen"), 1);

        // Self-assignment must keep the cursor on b.
        xml::XmlVisitor& self = assigned;
        assigned = self;
        EXPECT_EQ(assigned.getBlockValue(), "b");
    }
    // No visitor freed it: the document is whole.
    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getSubBlockCount(), 2u);
    EXPECT_EQ(doc.toString(), "<r>\n    <a />\n    <b seen=\"1\" />\n</r>\n");
}

TEST(XmlVisitor, ClearDisconnectsOnlyTheVisitor) {
    xml::Xml doc(std::string("<r/>"));
    doc.setDefaultInteger(4);
    xml::XmlVisitor visitor = doc.getVisitor();
    // After clear the visitor needs a fresh getVisitor, which again picks up doc's fallback
    // integer 4.
    visitor.clear();
    EXPECT_EQ(test::messageOf([&] { visitor.toRootBlock(); }), "Not connected with xml");
    EXPECT_EQ(doc.getBlockValue(), "r");

    visitor = doc.getVisitor();
    EXPECT_EQ(visitor.getInteger("missing"), 4);
    EXPECT_TRUE(visitor.toBaseBlock());
    EXPECT_EQ(visitor.getBlockType(), xml::XML_BLOCK_DOCUMENT);
}
