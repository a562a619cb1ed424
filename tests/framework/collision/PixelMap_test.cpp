/*
 * Tests for collision::PixelMap, a grid of solid or empty pixels, checked by drawing each map as
 * text with `picture` and comparing it with what `solidBlock` or `expected` draws for the pixels
 * that should be solid. `picture` also reads a two-pixel border outside the map, so every
 * comparison checks that reads outside the map come back empty. The tests cover new maps, single
 * pixel changes, points outside the map, resizing, loading by size, copies, masks built from a
 * gfx::Bmp or an image file, and failed loads. The bitmap tests run in a fixture that calls
 * `test::openMedia` before each test.
 */
#include "framework/collision/PixelMap.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using collision::PixelMap;

namespace {

typedef geo::Point<int> Point;

// Every pixel of the map and a border of two around it, row by row: '#' solid, '.' empty.
std::string picture(const PixelMap& map) {
    std::ostringstream out;
    // The bounds are cast to int because comparing the int y = -2 with a u32 would turn -2 into a
    // huge unsigned value, and the loop would never run.
    for (int y = -2; y < static_cast<int>(map.getHeight()) + 2; ++y) {
        for (int x = -2; x < static_cast<int>(map.getWidth()) + 2; ++x)
            out << (map.isPixel(Point(x, y)) ? '#' : '.');
        out << '\n';
    }
    return out.str();
}

// What `picture` shows for a map of that size whose solid pixels are those with x < columns and y < rows.
std::string solidBlock(u32 width, u32 height, u32 columns, u32 rows) {
    // Clamping to the map's size keeps the border columns and rows empty even when a case's
    // columns or rows are larger than the map.
    const int right = static_cast<int>(std::min(width, columns));
    const int bottom = static_cast<int>(std::min(height, rows));
    std::ostringstream out;
    for (int y = -2; y < static_cast<int>(height) + 2; ++y) {
        for (int x = -2; x < static_cast<int>(width) + 2; ++x)
            out << (x >= 0 && y >= 0 && x < right && y < bottom ? '#' : '.');
        out << '\n';
    }
    return out.str();
}

// Every pixel is set one by one, so after resizing, any kept, dropped or revived bit shows up
// against a fully solid start.
PixelMap solid(u32 width, u32 height) {
    PixelMap map(width, height);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            map.setPixel(Point(x, y), true);
    return map;
}

} // namespace

TEST(PixelMap, NewMapsHaveTheirSizeAndNoSolidPixel) {
    struct Case {
        u32 width, height;
    };
    // Each zero size gets its own case, alone and together; 130 columns spans more than two of the
    // 64-pixel words named in the resize cases.
    const Case cases[] = {{20, 10}, {0, 10}, {10, 0}, {0, 0}, {130, 2}};
    for (const Case& c : cases) {
        const PixelMap map(c.width, c.height);
        EXPECT_EQ(map.getWidth(), c.width);
        EXPECT_EQ(map.getHeight(), c.height);
        EXPECT_EQ(picture(map), solidBlock(c.width, c.height, 0, 0)) << c.width << "x" << c.height;
    }
    const PixelMap empty;
    EXPECT_EQ(empty.getWidth(), 0u);
    EXPECT_EQ(empty.getHeight(), 0u);
}

TEST(PixelMap, SetPixelChangesExactlyThatPixel) {
    PixelMap map(130, 3);
    // Points on both sides of the 63/64 word edge, the last column 129, and column 0 of the last
    // row.
    const Point pixels[] = {{3, 0}, {63, 1}, {64, 1}, {129, 2}, {0, 2}};
    for (const Point& p : pixels) {
        map.setPixel(p, true);
        EXPECT_TRUE(map.isPixel(p)) << p.x << "/" << p.y;
    }
    // Every pixel is counted, so a write that also set a neighbouring bit would push the count
    // above the five points set.
    int solidcount = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 130; ++x)
            solidcount += map.isPixel(Point(x, y));
    EXPECT_EQ(solidcount, 5);

    // Clearing 64 must leave its neighbour 63 set, and clearing it a second time must change
    // nothing.
    map.setPixel(Point(64, 1), false);
    EXPECT_FALSE(map.isPixel(Point(64, 1)));
    EXPECT_TRUE(map.isPixel(Point(63, 1)));
    map.setPixel(Point(64, 1), false);
    EXPECT_FALSE(map.isPixel(Point(64, 1)));
}

TEST(PixelMap, PointsOutsideTheMapAreEmptyAndIgnored) {
    PixelMap map = solid(16, 4);
    const std::string before = picture(map);
    // The points include the extremes of int. Each read must be empty and each write must neither
    // throw nor change the picture.
    const Point outside[] = {{-1, 0}, {16, 0}, {0, 4}, {0, -1}, {INT_MIN, 0}, {INT_MAX, INT_MAX}, {-1, -1}};
    for (const Point& p : outside) {
        EXPECT_FALSE(map.isPixel(p)) << p.x << "/" << p.y;
        EXPECT_EQ(test::messageOf([&] { map.setPixel(p, true); }), test::NO_EXCEPTION);
        EXPECT_EQ(test::messageOf([&] { map.setPixel(p, false); }), test::NO_EXCEPTION);
    }
    EXPECT_EQ(picture(map), before);
    // A default map is 0x0, so setting (0, 0) is outside it and must be ignored.
    PixelMap empty;
    empty.setPixel(Point(0, 0), true);
    EXPECT_FALSE(empty.isPixel(Point(0, 0)));
}

TEST(PixelMap, ResizingKeepsThePixelsInsideBothSizes) {
    // Each map starts fully solid; afterwards the pixels with x < columns and y < rows are solid. Narrowing
    // keeps whole bytes of a row, so a later widening shows again what shared the last kept byte.
    struct Case {
        const char* what;
        u32 width, height;
        std::function<void(PixelMap&)> resize;
        u32 columns, rows;
    };
    const Case cases[] = {
        {"wider", 20, 4, [](PixelMap& m) { m.setWidth(40); }, 20, 4},
        {"wider across words", 70, 3, [](PixelMap& m) { m.setWidth(200); }, 70, 3},
        {"higher", 20, 4, [](PixelMap& m) { m.setHeight(9); }, 20, 4},
        {"same size", 100, 3,
         [](PixelMap& m) {
             m.setWidth(100);
             m.setHeight(3);
         },
         100, 3},
        {"lower and back", 20, 4,
         [](PixelMap& m) {
             // Lowering drops rows 2 and 3, and raising again brings them back empty, so only rows
             // < 2 stay solid.
             m.setHeight(2);
             m.setHeight(4);
         },
         20, 2},
        {"height 0 and back", 16, 5,
         [](PixelMap& m) {
             m.setHeight(0);
             m.setHeight(5);
         },
         0, 0},
        {"width 0, higher, back", 20, 3,
         [](PixelMap& m) {
             // A width of 0 leaves no bits, so the new rows and the widened columns all come back
             // empty.
             m.setWidth(0);
             m.setHeight(6);
             m.setWidth(20);
         },
         0, 0},
        {"height 0, wider, back", 20, 3,
         [](PixelMap& m) {
             m.setHeight(0);
             m.setWidth(30);
             m.setHeight(3);
         },
         0, 0},
        {"narrower within a byte and back", 20, 2,
         [](PixelMap& m) {
             // Narrowing to 12 keeps two whole bytes, 16 pixels, so widening to 20 shows columns
             // 12 to 15 solid again.
             m.setWidth(12);
             m.setWidth(20);
         },
         16, 2},
        {"narrower by a byte and back", 20, 2,
         [](PixelMap& m) {
             // 8 is exactly one byte, so no hidden bits survive and only 8 columns are solid.
             m.setWidth(8);
             m.setWidth(20);
         },
         8, 2},
        {"narrower within a word and back", 130, 2,
         [](PixelMap& m) {
             // 70 rounds up to 9 whole bytes, 72 pixels, which is why 72 columns come back.
             m.setWidth(70);
             m.setWidth(130);
         },
         72, 2},
        {"narrower to a word and back", 130, 2,
         [](PixelMap& m) {
             m.setWidth(64);
             m.setWidth(130);
         },
         64, 2},
        {"narrower, lower, back", 130, 4,
         [](PixelMap& m) {
             // 9 keeps two bytes, 16 pixels; lowering to 2 then drops rows 2 and 3 before the
             // widening.
             m.setWidth(9);
             m.setHeight(2);
             m.setWidth(130);
         },
         16, 2},
    };
    // The expected block uses the map's size after resizing, and only the solid corner differs
    // between cases.
    for (const Case& c : cases) {
        PixelMap map = solid(c.width, c.height);
        c.resize(map);
        EXPECT_EQ(picture(map), solidBlock(map.getWidth(), map.getHeight(), c.columns, c.rows)) << c.what;
    }
}

TEST(PixelMap, LoadBySizeStartsEmpty) {
    PixelMap map = solid(9, 9);
    // Loading by size clears every solid pixel of the earlier 9x9 map, not just resizes it.
    map.load(20, 10);
    EXPECT_EQ(picture(map), solidBlock(20, 10, 0, 0));
    // A width of 0 keeps the height of 10, and widening afterwards to 3 shows no pixel left solid.
    map.load(0, 10);
    EXPECT_EQ(map.getWidth(), 0u);
    EXPECT_EQ(map.getHeight(), 10u);
    map.setWidth(3);
    EXPECT_EQ(picture(map), solidBlock(3, 10, 0, 0));
}

TEST(PixelMap, CopiesHaveTheirOwnPixels) {
    const PixelMap source = solid(70, 2);
    const std::string shown = picture(source);

    // Three ways of copying: the copy constructor, assignment, and load from another map.
    PixelMap constructed(source);
    PixelMap assigned;
    assigned = source;
    PixelMap loaded(3, 3);
    loaded.load(source);
    // Each copy is changed by clearing a pixel and narrowing it. The source's picture must stay
    // the same, so no copy shares pixels with it.
    for (PixelMap* copy : {&constructed, &assigned, &loaded}) {
        EXPECT_EQ(picture(*copy), shown);
        copy->setPixel(Point(0, 0), false);
        copy->setWidth(10);
    }
    EXPECT_EQ(picture(source), shown);

    // A copy of a 0-wide map still keeps its height of 10.
    const PixelMap sizeonly(0, 10);
    const PixelMap copy(sizeonly);
    EXPECT_EQ(copy.getWidth(), 0u);
    EXPECT_EQ(copy.getHeight(), 10u);

    // Assigning and loading a map from itself through an alias must keep all its pixels solid.
    PixelMap self = solid(5, 5);
    const PixelMap& alias = self;
    self = alias;
    self.load(alias);
    EXPECT_EQ(picture(self), solidBlock(5, 5, 5, 5));
}

class PixelMapFromBitmap : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    // A bitmap of the transparent colour with the given pixels in another.
    static gfx::Bmp bitmap(u32 width, u32 height, const std::vector<Point>& opaque) {
        gfx::Bmp bmp(width, height);
        bmp.fillEntirely(gfx::Color(255, 0, 128, 255));
        for (const Point& p : opaque)
            bmp.drawPixel(p, gfx::Color(gfx::GREEN));
        return bmp;
    }

    // The map is built through setPixel, so the bitmap path is compared against the plain setter
    // path.
    static std::string expected(u32 width, u32 height, const std::vector<Point>& solid) {
        PixelMap map(width, height);
        for (const Point& p : solid)
            map.setPixel(p, true);
        return picture(map);
    }
};

TEST_F(PixelMapFromBitmap, PixelsOtherThanTheTransparentColourAreSolid) {
    struct Case {
        u32 width, height;
        std::vector<Point> opaque;
    };
    // 8x1 fills one byte exactly, 3x3 has no opaque pixel, and 70x2 puts pixels at 63 and 64, on
    // both sides of a word edge.
    const Case cases[] = {
        {10, 2, {{0, 0}, {9, 0}, {8, 1}}},
        {8, 1, {{7, 0}}},
        {3, 3, {}},
        {70, 2, {{63, 0}, {64, 0}, {69, 1}}},
    };
    for (const Case& c : cases) {
        const PixelMap map(bitmap(c.width, c.height, c.opaque));
        EXPECT_EQ(picture(map), expected(c.width, c.height, c.opaque)) << c.width << "x" << c.height;
    }
    // A bitmap without the transparent colour comes out fully solid.
    gfx::Bmp opaque(6, 4);
    opaque.fillEntirely(gfx::Color(gfx::WHITE));
    EXPECT_EQ(picture(PixelMap(opaque)), solidBlock(6, 4, 6, 4));
}

TEST_F(PixelMapFromBitmap, LoadsAnImageFile) {
    test::TempDir dir;
    const u32 key = 0xFF0080FF;
    const u32 ink = 0x102030FF;
    std::vector<u32> pixels(5 * 2, key);
    pixels[1] = ink;
    pixels[5 + 4] = ink;
    // The pixels are stored row by row, 5 wide, so index 1 is (1, 0) and index 5 + 4 is (4, 1).
    const PixelMap map(Path(test::writePng(dir, "mask.png", 5, 2, pixels, false)));
    EXPECT_EQ(picture(map), expected(5, 2, {{1, 0}, {4, 1}}));
}

TEST_F(PixelMapFromBitmap, AFailedLoadKeepsTheMask) {
    PixelMap map = solid(4, 3);
    const std::string before = picture(map);
    test::TempDir dir;
    const Path missing(dir.file("missing.png"));
    // The expected cause is taken from a plain gfx::Bmp load, so the map's message must be the
    // bitmap's own message with the prefix added.
    const std::string cause = test::messageOf([&] { gfx::Bmp().load(missing); });
    ASSERT_NE(cause, test::NO_EXCEPTION);
    EXPECT_EQ(test::messageOf([&] { map.load(missing); }), "Error whilst loading bmp: " + cause);
    EXPECT_EQ(picture(map), before);

    // A bitmap whose pixels cannot be read fails part way through.
    gfx::Bmp unreadable = bitmap(5, 5, {{2, 2}});
    // With RLE acceleration on, reading a pixel throws, as the assertion below confirms. The map's
    // load must pass that same message through and leave the earlier mask as it was.
    unreadable.setRleAccelerationActive(true);
    const std::string readfailure = test::messageOf([&] { unreadable.getPixel(0, 0); });
    ASSERT_NE(readfailure, test::NO_EXCEPTION);
    EXPECT_EQ(test::messageOf([&] { map.load(unreadable); }), readfailure);
    EXPECT_EQ(picture(map), before);
}
