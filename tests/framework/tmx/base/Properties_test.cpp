/*
 * Checks tmx::base::Properties, a store of name-to-value pairs read from a "properties" XML
 * element. Loading keeps only "property" children, and a later entry with the same name replaces
 * an earlier one. A malformed entry throws but keeps the entries read before it, and the Xml
 * cursor is left on the element that was handed in. Other cases cover exact-case lookup and the
 * missing-name error, editing, copying and self-assignment. They also cover loadFromSubBlock,
 * which reads only the owner's first "properties" child and puts the caller's prefix before any
 * error.
 */
#include "framework/tmx/base/Properties.h"

#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

using tmx::base::Properties;

// The "note" element has name and value attributes but is never read. "speed" appears twice, and
// the later value 3 is the one kept.
TEST(Properties, ReadsEveryPropertyAndTheLastOfEachNameWins) {
    xml::Xml xml(std::string("<properties>"
                             "<property name=\"speed\" value=\"2\"/>"
                             "<note name=\"skipped\" value=\"x\"/>"
                             "<property name=\"background\" value=\"bg.png\"/>"
                             "<property name=\"speed\" value=\"3\"/>"
                             "<property name=\"empty\" value=\"\"/>"
                             "</properties>"));
    const Properties properties(xml);
    EXPECT_EQ(properties.getValue("speed"), "3");
    EXPECT_EQ(properties.getValue("background"), "bg.png");
    // An empty value attribute still makes an entry, so hasValue is true and getValue returns the
    // empty string.
    EXPECT_TRUE(properties.hasValue("empty"));
    EXPECT_EQ(properties.getValue("empty"), "");
    EXPECT_FALSE(properties.hasValue("skipped"));
    EXPECT_EQ(xml.getBlockValue(), "properties");

    xml::Xml none(std::string("<properties/>"));
    // A self-closed element gives no entries and raises no error.
    EXPECT_FALSE(Properties(none).hasValue("speed"));
}

TEST(Properties, AnEntryWithoutNameOrValueFailsAndKeepsTheEarlierOnes) {
    const char* documents[] = {
        "<properties><property name=\"a\" value=\"1\"/><property name=\"b\"/></properties>",
        "<properties><property name=\"a\" value=\"1\"/><property value=\"2\"/></properties>",
    };
    for (const char* document : documents) {
        xml::Xml xml{std::string(document)};
        Properties properties;
        EXPECT_EQ(test::messageOf([&] { properties.load(xml); }), "Missing or wrong typed attribute")
            << document;
        // Entry "a" was added before the bad entry was reached, and the throw does not remove it.
        EXPECT_EQ(properties.getValue("a"), "1");
        // Whoever owns the properties carries on from the element it handed over.
        EXPECT_EQ(xml.getBlockValue(), "properties");
    }
}

TEST(Properties, NamesAreExactAndMissingOnesAreNamedInTheError) {
    Properties properties;
    properties.addProperty("Speed", "4");
    EXPECT_FALSE(properties.hasValue("speed"));
    // For an absent name, operator[] returns a null pointer, while getValue throws with the name
    // quoted.
    EXPECT_EQ(properties["speed"], nullptr);
    EXPECT_EQ(test::messageOf([&] { properties.getValue("speed"); }), "No such property 'speed'");
    ASSERT_NE(properties["Speed"], nullptr);
    EXPECT_EQ(*properties["Speed"], "4");
}

TEST(Properties, EditingAndCopying) {
    Properties properties;
    properties.addProperty("speed", "2");
    // Adding a name that already exists overwrites its value. Removing an unknown name changes
    // nothing and throws nothing.
    properties.addProperty("speed", "5");
    properties.removeProperty("unknown");
    EXPECT_EQ(properties.getValue("speed"), "5");

    Properties copy(properties);
    properties.removeProperty("speed");
    EXPECT_FALSE(properties.hasValue("speed"));
    // The copy holds its own entries, so removing from the original leaves the copy unchanged.
    EXPECT_EQ(copy.getValue("speed"), "5");

    Properties& self = copy;
    // Self-assignment through a reference must keep the entries.
    copy = self;
    EXPECT_EQ(copy.getValue("speed"), "5");
    copy = properties;
    EXPECT_FALSE(copy.hasValue("speed"));
}

TEST(Properties, LoadingFromTheOwnersSubBlockReturnsToTheOwner) {
    xml::Xml xml(std::string("<layer><data/><properties><property name=\"a\" value=\"1\"/></properties>"
                             "<properties><property name=\"b\" value=\"2\"/></properties></layer>"));
    Properties properties;
    // The first "properties" child is found past the "data" sibling. The second one is never read.
    properties.loadFromSubBlock(xml, "unused: ");
    EXPECT_EQ(properties.getValue("a"), "1");
    EXPECT_FALSE(properties.hasValue("b"));
    EXPECT_EQ(xml.getBlockValue(), "layer");

    // Without such a child nothing is read and nothing is replaced.
    xml::Xml without(std::string("<tile/>"));
    properties.loadFromSubBlock(without, "unused: ");
    EXPECT_EQ(properties.getValue("a"), "1");

    xml::Xml broken(std::string("<tile><properties><property name=\"a\"/></properties></tile>"));
    Properties failing;
    // The caller's prefix goes in front of the load error text.
    EXPECT_EQ(test::messageOf([&] { failing.loadFromSubBlock(broken, "Error whilst reading properties: "); }),
              "Error whilst reading properties: Missing or wrong typed attribute");
    EXPECT_EQ(broken.getBlockValue(), "tile");
}
