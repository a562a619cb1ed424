/*
 * Tests for collision::RectMap, a list of rectangles together with a bounding rectangle, both
 * printed by `text`. addRect turns negative sizes into positive ones by moving the corner, and
 * widens the bounds. removeRect recomputes the bounds from the rectangles left. An index past the
 * end throws a message and leaves the list as it was. The tests also check that copies are
 * independent of their source and that clear returns the map to an empty list with zero bounds.
 */
#include "framework/collision/RectMap.h"

#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

using collision::RectMap;

namespace {

typedef geo::Rect<int, int> Rect;

std::string text(const Rect& rect) {
    std::ostringstream out;
    out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
    return out.str();
}

// The list and then the bounds.
std::string text(const RectMap& map) {
    std::string out;
    for (u32 i = 0; i < map.getRectCount(); ++i)
        out += text(map.getRect(i)) + " ";
    // The list comes first and the bounds last, so one string comparison checks both.
    return out + "bounds " + text(map.getBoundsrect());
}

RectMap rects(const std::vector<Rect>& list) {
    RectMap map;
    for (const Rect& rect : list)
        map.addRect(rect);
    return map;
}

} // namespace

TEST(RectMap, AddRectNormalisesAndWidensTheBounds) {
    struct Case {
        std::vector<Rect> added;
        const char* map;
    };
    // For example, (10, 10, -4, -6) becomes (6, 4, 4, 6): x is 10 - 4 and y is 10 - 6. The
    // rectangles (10, 10, 5, 5) and (0, 20, 2, 2) span x 0 to 15 and y 10 to 22, which gives
    // bounds (0, 10, 15, 12). A rectangle of size 0 at 100/100 still stretches the bounds to 100.
    const Case cases[] = {
        {{}, "bounds (0, 0, 0, 0)"},
        {{{10, 10, 5, 5}}, "(10, 10, 5, 5) bounds (10, 10, 5, 5)"},
        {{{10, 10, 5, 5}, {0, 20, 2, 2}}, "(10, 10, 5, 5) (0, 20, 2, 2) bounds (0, 10, 15, 12)"},
        {{{10, 10, -4, -6}}, "(6, 4, 4, 6) bounds (6, 4, 4, 6)"},
        {{{0, 0, 10, 10}, {100, 100, 0, 0}}, "(0, 0, 10, 10) (100, 100, 0, 0) bounds (0, 0, 100, 100)"},
        {{{-3, -3, 1, 1}, {5, 5, 1, 1}, {0, 0, 1, 1}},
         "(-3, -3, 1, 1) (5, 5, 1, 1) (0, 0, 1, 1) bounds (-3, -3, 9, 9)"},
        // Sizes past the range of int give up the pixels furthest from the corner.
        {{{0, 0, INT_MIN, INT_MIN}},
         "(-2147483647, -2147483647, 2147483647, 2147483647) bounds "
         "(-2147483647, -2147483647, 2147483647, 2147483647)"},
        {{{-10, 5, INT_MIN, -1}}, "(-2147483648, 4, 2147483638, 1) bounds (-2147483648, 4, 2147483638, 1)"},
        {{{INT_MAX, INT_MIN, -1, -1}},
         "(2147483646, -2147483648, 1, 0) bounds (2147483646, -2147483648, 1, 0)"},
        // Bounds wider than int can hold read as INT_MAX wide.
        {{{INT_MIN, 0, 1, 1}, {INT_MAX - 1, 0, 1, 1}},
         "(-2147483648, 0, 1, 1) (2147483646, 0, 1, 1) bounds (-2147483648, 0, 2147483647, 1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(rects(c.added)), c.map);
}

TEST(RectMap, RemoveRectRecomputesTheBounds) {
    struct Case {
        std::vector<Rect> added;
        u32 removed;
        const char* map;
    };
    // Removing index 0 leaves (3, 1, 2, 2) and (0, 8, 1, 1), which span x 0 to 5 and y 1 to 9,
    // giving bounds (0, 1, 5, 8). Removing the only rectangle brings the bounds back to zeros.
    const Case cases[] = {
        {{{10, 10, 5, 5}}, 0, "bounds (0, 0, 0, 0)"},
        {{{-5, 0, 2, 2}, {3, 1, 2, 2}, {0, 8, 1, 1}}, 0, "(3, 1, 2, 2) (0, 8, 1, 1) bounds (0, 1, 5, 8)"},
        {{{-5, 0, 2, 2}, {3, 1, 2, 2}, {0, 8, 1, 1}}, 1, "(-5, 0, 2, 2) (0, 8, 1, 1) bounds (-5, 0, 6, 9)"},
        {{{-5, 0, 2, 2}, {3, 1, 2, 2}, {0, 8, 1, 1}}, 2, "(-5, 0, 2, 2) (3, 1, 2, 2) bounds (-5, 0, 10, 3)"},
    };
    for (const Case& c : cases) {
        RectMap map = rects(c.added);
        map.removeRect(c.removed);
        EXPECT_EQ(text(map), c.map);
        EXPECT_EQ(map.getRectCount(), c.added.size() - 1);
    }
}

TEST(RectMap, PositionsPastTheEndThrow) {
    RectMap map = rects({{0, 0, 1, 1}, {4, 4, 2, 2}});
    const std::string before = text(map);
    // The message quotes the index asked for and the list size. UINT_MAX is printed unsigned, and
    // the list must be unchanged after each failed call.
    EXPECT_EQ(test::messageOf([&] { map.getRect(2); }),
              "Out of bounds! There is no rect '2', listsize is 2!");
    EXPECT_EQ(test::messageOf([&] { map.removeRect(2); }),
              "Out of bounds! There is no rect '2', listsize is 2!");
    EXPECT_EQ(test::messageOf([&] { map.getRect(UINT_MAX); }),
              "Out of bounds! There is no rect '4294967295', listsize is 2!");
    EXPECT_EQ(text(map), before);
    RectMap empty;
    EXPECT_EQ(test::messageOf([&] { empty.getRect(0); }),
              "Out of bounds! There is no rect '0', listsize is 0!");
    EXPECT_EQ(test::messageOf([&] { empty.removeRect(0); }),
              "Out of bounds! There is no rect '0', listsize is 0!");
}

TEST(RectMap, CopiesHaveTheirOwnRectangles) {
    RectMap source = rects({{0, 0, 1, 1}, {-4, 4, 2, 2}});
    const std::string shown = text(source);

    RectMap constructed(source);
    RectMap assigned;
    assigned = source;
    RectMap loaded = rects({{9, 9, 9, 9}});
    loaded.load(source);
    // Each copy is changed by removing and adding a rectangle, so the source keeping its text
    // shows the list is not shared.
    for (RectMap* copy : {&constructed, &assigned, &loaded}) {
        EXPECT_EQ(text(*copy), shown);
        copy->removeRect(1);
        copy->addRect(Rect(50, 50, 1, 1));
    }
    EXPECT_EQ(text(source), shown);

    const RectMap& alias = source;
    // Assigning and loading from the map itself must keep its list and bounds.
    source = alias;
    source.load(alias);
    EXPECT_EQ(text(source), shown);

    // After clear, the bounds go back to zeros, the same as an empty map.
    source.clear();
    EXPECT_EQ(text(source), "bounds (0, 0, 0, 0)");
}
