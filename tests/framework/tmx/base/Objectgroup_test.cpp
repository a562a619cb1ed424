/*
 * Tests object groups as a kind of layer: reading name, width, height, properties and objects from
 * an objectgroup element, what a failed load keeps, and editing the object list by index or by
 * pointer. A group is built against a map, and each object it holds points back at the group.
 * After reading, even when an error is thrown, the xml cursor stands on the objectgroup element
 * again.
 */
#include "framework/tmx/base/Objectgroup.h"

#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/Object.h"
#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using tmx::base::Objectgroup;

TEST(Objectgroup, ReadsObjectsInOrderAndPropertiesWhereverTheyStand) {
    const tmx::base::Map map;
    // Properties stand before the objects, and the unknown note element between the objects is
    // skipped, leaving two objects in document order.
    xml::Xml xml(std::string("<objectgroup name=\"spawns\" width=\"20\" height=\"15\">"
                             "<properties><property name=\"kind\" value=\"enemy\"/></properties>"
                             "<object name=\"a\" x=\"1\" y=\"2\"/>"
                             "<note/>"
                             "<object name=\"b\" x=\"3\" y=\"4\"/>"
                             "</objectgroup>"));
    const Objectgroup group(xml, map);
    EXPECT_EQ(group.getType(), tmx::base::LAYER_OBJECTGROUP);
    EXPECT_EQ(group.getName(), "spawns");
    EXPECT_EQ(group.getWidth(), 20u);
    EXPECT_EQ(group.getHeight(), 15u);
    EXPECT_EQ(group.getProperties().getValue("kind"), "enemy");
    EXPECT_EQ(&group.getMap(), &map);
    ASSERT_EQ(group.getObjectCount(), 2u);
    EXPECT_EQ(group.getObject(0).getName(), "a");
    EXPECT_EQ(group.getObject(1).getName(), "b");
    EXPECT_EQ(&group.getObject(1).getObjectgroup(), &group);
    EXPECT_EQ(xml.getBlockValue(), "objectgroup");

    // A group with no children reads with no objects.
    xml::Xml empty(std::string("<objectgroup name=\"none\" width=\"0\" height=\"0\"/>"));
    EXPECT_EQ(Objectgroup(empty, map).getObjectCount(), 0u);
}

TEST(Objectgroup, ReaderErrorsKeepWhatWasReadBefore) {
    const tmx::base::Map map;
    struct Case {
        const char* document;
        const char* message;
        unsigned objects;
    };
    // A missing name or a non-numeric height fails before any object is read; in the last two
    // cases the first object is read before the error, so one object stays.
    const Case cases[] = {
        {"<objectgroup width=\"1\" height=\"1\"/>", "Missing or wrong type attribute", 0},
        {"<objectgroup name=\"g\" width=\"1\" height=\"x\"/>", "Missing or wrong type attribute", 0},
        {"<objectgroup name=\"g\" width=\"1\" height=\"1\"><object x=\"1\" y=\"1\"/><object x=\"2\"/>"
         "</objectgroup>",
         "Error whilst loading object 1: Missing or wrong typed attribute", 1},
        {"<objectgroup name=\"g\" width=\"1\" height=\"1\"><object x=\"1\" y=\"1\"/>"
         "<properties><property name=\"p\"/></properties></objectgroup>",
         "Error whilst loading properties: Missing or wrong typed attribute", 1},
    };
    for (const Case& c : cases) {
        xml::Xml xml{std::string(c.document)};
        // The group is built empty and then loaded, so the objects kept by a failed load can be
        // counted.
        Objectgroup group(map);
        EXPECT_EQ(test::messageOf([&] { group.load(xml); }), c.message) << c.document;
        EXPECT_EQ(group.getObjectCount(), c.objects) << c.document;
        EXPECT_EQ(xml.getBlockValue(), "objectgroup") << c.document;
    }
}

TEST(Objectgroup, AddingAndRemovingObjects) {
    const tmx::base::Map map;
    Objectgroup group(map);
    // Index 0 inserts at the front and an index past the end appends, so the order becomes before,
    // first, last; an added object's type is empty, not the reader's fallback.
    group.addObject(0)->setName("first");
    group.addObject(0)->setName("before");
    group.addObject(9)->setName("last");
    ASSERT_EQ(group.getObjectCount(), 3u);
    EXPECT_EQ(group.getObject(0).getName(), "before");
    EXPECT_EQ(group.getObject(2).getName(), "last");
    EXPECT_EQ(group.getObject(1).getType(), "");

    // Removing by pointer and then by index leaves only last.
    group.removeObject(&group.getObject(1));
    group.removeObject(0u);
    ASSERT_EQ(group.getObjectCount(), 1u);
    EXPECT_EQ(group.getObject(0).getName(), "last");

    // Each misuse throws its own message; a pointer the group does not hold is named by its
    // address, and the group that owns it keeps its object.
    EXPECT_EQ(test::messageOf([&] { group.getObject(1); }),
              "No such object with index '1', vectorsize is '1'");
    EXPECT_EQ(test::messageOf([&] { group.removeObject(2u); }), "No object '2' there. vector.size() = 1");
    Objectgroup other(map);
    const tmx::base::Object* foreign = other.addObject(0);
    std::ostringstream address;
    address << foreign;
    EXPECT_EQ(test::messageOf([&] { group.removeObject(foreign); }),
              "No such object '" + address.str() + "'");
    EXPECT_EQ(other.getObjectCount(), 1u);

    // Width set through the Layer base shows on the group.
    static_cast<tmx::base::Layer&>(group).setWidth(30);
    EXPECT_EQ(group.getWidth(), 30u);
}
