/*
 * Tests for collision::RasterMap, a grid of solid or empty cells, each cell with a width and
 * height in pixels, drawn as one character per cell by `picture`. Unlike PixelMap, reading or
 * writing a cell outside the grid throws a message naming the cell and the grid size, and leaves
 * the grid unchanged. The tests cover new and reloaded grids, single cell changes, resizing, how
 * cell sizes scale a collision test with a PixelMap, and copies.
 */
#include "framework/collision/RasterMap.h"

#include "framework/collision/PixelMap.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>

using collision::PixelMap;
using collision::RasterMap;

namespace {

typedef geo::Point<int> Point;

// Every cell row by row: '#' solid, '.' empty.
std::string picture(const RasterMap& map) {
    // Only cells inside the grid are drawn, because isCell throws outside it.
    std::ostringstream out;
    for (u32 y = 0; y < map.getHeight(); ++y) {
        for (u32 x = 0; x < map.getWidth(); ++x)
            out << (map.isCell(Point(x, y)) ? '#' : '.');
        out << '\n';
    }
    return out.str();
}

RasterMap solid(u32 width, u32 height, u32 cellwidth, u32 cellheight) {
    RasterMap map(width, height, cellwidth, cellheight);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            map.setCell(Point(x, y), true);
    return map;
}

} // namespace

TEST(RasterMap, NewGridsHaveTheirSizesAndNoSolidCell) {
    const RasterMap map(10, 4, 16, 12);
    EXPECT_EQ(map.getWidth(), 10u);
    EXPECT_EQ(map.getHeight(), 4u);
    EXPECT_EQ(map.getCellWidth(), 16u);
    EXPECT_EQ(map.getCellHeight(), 12u);
    EXPECT_EQ(picture(map), "..........\n..........\n..........\n..........\n");
    const RasterMap empty;
    // A default grid has all four sizes 0, so their sum is 0.
    EXPECT_EQ(empty.getWidth() + empty.getHeight() + empty.getCellWidth() + empty.getCellHeight(), 0u);

    RasterMap reused = solid(3, 3, 1, 1);
    // Loading resets the cells to empty and takes the new cell width and height as well.
    reused.load(2, 1, 7, 8);
    EXPECT_EQ(picture(reused), "..\n");
    EXPECT_EQ(reused.getCellWidth(), 7u);
    EXPECT_EQ(reused.getCellHeight(), 8u);
}

TEST(RasterMap, SetCellChangesExactlyThatCell) {
    RasterMap map(10, 4, 16, 16);
    map.setCell(Point(9, 3), true);
    map.setCell(Point(0, 1), true);
    EXPECT_EQ(picture(map), "..........\n#.........\n..........\n.........#\n");
    map.setCell(Point(9, 3), false);
    EXPECT_EQ(picture(map), "..........\n#.........\n..........\n..........\n");
}

TEST(RasterMap, CellsOutsideTheGridThrow) {
    struct Case {
        u32 width, height;
        Point cell;
        const char* message;
    };
    const Case cases[] = {
        {10, 4, {10, 0}, "Out of bounds! There is no cell at 10/0, mapsize is 10x4!"},
        {10, 4, {-1, 0}, "Out of bounds! There is no cell at -1/0, mapsize is 10x4!"},
        {10, 4, {0, 4}, "Out of bounds! There is no cell at 0/4, mapsize is 10x4!"},
        {10, 4, {3, -7}, "Out of bounds! There is no cell at 3/-7, mapsize is 10x4!"},
        {10,
         4,
         {INT_MIN, INT_MAX},
         "Out of bounds! There is no cell at -2147483648/2147483647, mapsize is 10x4!"},
        {0, 0, {0, 0}, "Out of bounds! There is no cell at 0/0, mapsize is 0x0!"},
        {0, 3, {0, 0}, "Out of bounds! There is no cell at 0/0, mapsize is 0x3!"},
    };
    for (const Case& c : cases) {
        // Each grid starts fully solid, so the picture taken before shows whether a failed setCell
        // changed anything.
        RasterMap map = solid(c.width, c.height, 2, 2);
        const std::string before = picture(map);
        EXPECT_EQ(test::messageOf([&] { map.isCell(c.cell); }), c.message);
        EXPECT_EQ(test::messageOf([&] { map.setCell(c.cell, true); }), c.message);
        EXPECT_EQ(test::messageOf([&] { map.setCell(c.cell, false); }), c.message);
        EXPECT_EQ(picture(map), before);
    }
}

TEST(RasterMap, ResizingKeepsTheCellsInsideBothSizes) {
    struct Case {
        const char* what;
        std::function<void(RasterMap&)> resize;
        const char* cells;
    };
    // Each grid starts as 10 x 4 solid cells.
    const Case cases[] = {
        {"wider", [](RasterMap& m) { m.setWidth(12); },
         "##########..\n##########..\n##########..\n##########..\n"},
        {"lower and back",
         [](RasterMap& m) {
             m.setHeight(2);
             m.setHeight(4);
         },
         "##########\n##########\n..........\n..........\n"},
        {"width 0 and back",
         [](RasterMap& m) {
             // A width of 0 drops every cell, so the 3x2 grid after widening is empty.
             m.setWidth(0);
             m.setHeight(2);
             m.setWidth(3);
         },
         "...\n...\n"},
        {"narrower within a byte and back",
         [](RasterMap& m) {
             // Narrowing to 9 does not clear column 9, which shares a byte with the kept cells.
             // Widening back to 12 shows columns 0 to 9 solid, and columns 10 and 11 empty, since
             // they were never set.
             m.setWidth(9);
             m.setHeight(1);
             m.setWidth(12);
         },
         "##########..\n"},
    };
    for (const Case& c : cases) {
        RasterMap map = solid(10, 4, 4, 4);
        c.resize(map);
        EXPECT_EQ(picture(map), c.cells) << c.what;
    }
}

TEST(RasterMap, CellSizesScaleTheGridOnly) {
    // With 4-pixel cells, cell 1 covers x 4 to 7, so a dot at x 5 hits it and a dot at x 3 lands
    // in the empty cell 0.
    RasterMap map(2, 1, 4, 4);
    map.setCell(Point(1, 0), true);
    PixelMap solidDot(1, 1);
    solidDot.setPixel(Point(0, 0), true);
    EXPECT_TRUE(map.isCollisionByCorner(Point(0, 0), solidDot, Point(5, 0)));
    EXPECT_FALSE(map.isCollisionByCorner(Point(0, 0), solidDot, Point(3, 0)));
    // With 2-pixel cells, cell 1 covers x 2 to 3, so x 3 now hits while x 5 lies past the
    // 4-pixel-wide grid. At a cell height of 1, y 1 is below the single row.
    map.setCellWidth(2);
    map.setCellHeight(1);
    EXPECT_EQ(picture(map), ".#\n");
    EXPECT_FALSE(map.isCollisionByCorner(Point(0, 0), solidDot, Point(5, 0)));
    EXPECT_TRUE(map.isCollisionByCorner(Point(0, 0), solidDot, Point(3, 0)));
    EXPECT_FALSE(map.isCollisionByCorner(Point(0, 0), solidDot, Point(3, 1)));
}

TEST(RasterMap, CopiesHaveTheirOwnCells) {
    // Widening to 4 adds an empty fourth column, so the copies must also carry cells that are not
    // solid.
    RasterMap source = solid(3, 2, 5, 6);
    source.setWidth(4);
    const std::string shown = picture(source);

    RasterMap constructed(source);
    RasterMap assigned;
    assigned = source;
    RasterMap loaded(1, 1, 1, 1);
    loaded.load(source);
    for (RasterMap* copy : {&constructed, &assigned, &loaded}) {
        EXPECT_EQ(picture(*copy), shown);
        EXPECT_EQ(copy->getCellWidth(), 5u);
        EXPECT_EQ(copy->getCellHeight(), 6u);
        // Cell (3, 1) is empty in the source, so setting it in a copy would show in the source if
        // they shared cells.
        copy->setCell(Point(3, 1), true);
        copy->setCellWidth(1);
    }
    EXPECT_EQ(picture(source), shown);
    EXPECT_EQ(source.getCellWidth(), 5u);

    // Assigning and loading from the grid itself must keep its cells and cell sizes.
    const RasterMap& alias = source;
    source = alias;
    source.load(alias);
    EXPECT_EQ(picture(source), shown);
    EXPECT_EQ(source.getCellHeight(), 6u);
}
