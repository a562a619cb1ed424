/*
 * Tests reading a map object from an object element within an object group: its rectangle, name,
 * type and nested properties, and the errors that stop it. x and y must be present and whole
 * numbers, while width and height parse as real numbers and fall back to 0. Name and type fall
 * back to "Not set". Whether reading succeeds or fails, the xml cursor ends back on the object
 * element.
 */
#include "framework/tmx/base/Object.h"

#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/Objectgroup.h"
#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

using tmx::base::Object;

TEST(Object, ReadsItsRectangleNameTypeAndProperties) {
    const tmx::base::Map map;
    const tmx::base::Objectgroup group(map);
    struct Case {
        const char* document;
        double x, y, width, height;
        const char* name;
        const char* type;
    };
    // The second case accepts a negative value, a leading space and exponent notation; the third
    // reads an unparsable or empty size as 0 while an empty name stays empty.
    const Case cases[] = {
        {"<object x=\"12\" y=\"40\"/>", 12, 40, 0, 0, "Not set", "Not set"},
        {"<object name=\"door\" type=\"exit\" x=\"-3\" y=\" 4\" width=\"12.5\" height=\"2e1\"/>", -3, 4, 12.5,
         20, "door", "exit"},
        {"<object name=\"\" x=\"1\" y=\"2\" width=\"3px\" height=\"\"/>", 1, 2, 0, 0, "", "Not set"},
    };
    for (const Case& c : cases) {
        xml::Xml xml{std::string(c.document)};
        Object object(xml, group);
        EXPECT_DOUBLE_EQ(object.x, c.x) << c.document;
        EXPECT_DOUBLE_EQ(object.y, c.y) << c.document;
        EXPECT_DOUBLE_EQ(object.width, c.width) << c.document;
        EXPECT_DOUBLE_EQ(object.height, c.height) << c.document;
        EXPECT_EQ(object.getName(), c.name) << c.document;
        EXPECT_EQ(object.getType(), c.type) << c.document;
        EXPECT_EQ(&object.getObjectgroup(), &group);
    }

    xml::Xml xml(std::string("<object x=\"0\" y=\"0\"><properties><property name=\"hp\" value=\"3\"/>"
                             "</properties></object>"));
    Object object(xml, group);
    EXPECT_EQ(object.getProperties().getValue("hp"), "3");
    EXPECT_EQ(xml.getBlockValue(), "object");
    // The object's fallbacks stay on the cursor for whatever is read next.
    EXPECT_EQ(xml.getString("missing"), "Not set");
}

TEST(Object, ReaderErrors) {
    const tmx::base::Map map;
    const tmx::base::Objectgroup group(map);
    struct Case {
        const char* document;
        const char* message;
    };
    const Case cases[] = {
        {"<object x=\"12.5\" y=\"40\"/>", "Missing or wrong typed attribute"},
        {"<object x=\"12\"/>", "Missing or wrong typed attribute"},
        {"<object x=\"1\" y=\"1\"><properties><property name=\"a\"/></properties></object>",
         "Error whilst loading properties: Missing or wrong typed attribute"},
    };
    for (const Case& c : cases) {
        xml::Xml xml{std::string(c.document)};
        EXPECT_EQ(test::messageOf([&] { Object{xml, group}; }), c.message) << c.document;
        EXPECT_EQ(xml.getBlockValue(), "object") << c.document;
    }
}
