// The tile rules on grids in memory: joining, block clearing and figures.

#include "src/TileRules.h"

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "src/MorphTile.h"
#include "tests/src/TileShapes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

using namespace tile_test;

namespace {

// The shipped shot shape, closed on all sides.
const unsigned SHOT = LONE - 1;

// A grid in memory, held as the level's layer holds its cells: outside it they read 0 and ignore writes.
struct Cells {
    explicit Cells(const Grid& rows) : rows(rows) {}

    u32 getWidth() const { return rows.empty() ? 0 : rows[0].size(); }
    u32 getHeight() const { return rows.size(); }
    u32 getTile(unsigned x, unsigned y) const { return x < getWidth() && y < getHeight() ? rows[y][x] : 0; }
    void setTile(unsigned x, unsigned y, unsigned value) {
        if (x < getWidth() && y < getHeight())
            rows[y][x] = value;
    }

    Grid rows;
};

} // namespace

TEST(TileRulesTest, OnlyACellInsideTheGridThatHoldsATileIsATile) {
    Cells cells({{0, 0, 0}, {0, 0, LONE}});
    struct Case {
        int x;
        int y;
        bool tile;
    };
    const Case cases[] = {{2, 1, true},   {0, 0, false}, {-1, 1, false},
                          {2, -1, false}, {3, 1, false}, {2, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TileRules<const Cells>(cells).isTile(c.x, c.y), c.tile) << c.x << "," << c.y;
}

// ---------------------------------------------------------------- joining

TEST(TileRulesTest, AppendTileJoinsTheNewTileUpAndSidewaysOnlyIntoClosedSquares) {
    struct Case {
        const char* name;
        Grid before;
        unsigned x, y;
        Grid after;
    };
    const Case cases[] = {
        {"under a lone tile", {{0, LONE, 0}, {0, 0, 0}}, 1, 1, {{0, PAIR_TOP, 0}, {0, PAIR_FOOT, 0}}},
        {"under the left of a pair, nothing to its right",
         {{0, PAIR_LEFT, PAIR_RIGHT, 0}, {0, 0, 0, 0}},
         1,
         1,
         {{0, gid(3), PAIR_RIGHT, 0}, {0, PAIR_FOOT, 0, 0}}},
        {"then under the right, closing the square to its left",
         {{0, gid(3), PAIR_RIGHT, 0}, {0, PAIR_FOOT, 0, 0}},
         2,
         1,
         {{0, gid(0), gid(2), 0}, {0, gid(28), gid(30), 0}}},
        {"under the right of a pair first",
         {{0, PAIR_LEFT, PAIR_RIGHT, 0}, {0, 0, 0, 0}},
         2,
         1,
         {{0, PAIR_LEFT, gid(4), 0}, {0, 0, PAIR_FOOT, 0}}},
        {"then under the left, closing the square to its right",
         {{0, PAIR_LEFT, gid(4), 0}, {0, 0, PAIR_FOOT, 0}},
         1,
         1,
         {{0, gid(0), gid(2), 0}, {0, gid(28), gid(30), 0}}},
        {"beside a tile whose top is closed",
         {{PAIR_LEFT, PAIR_RIGHT}, {LONE, 0}},
         1,
         1,
         {{PAIR_LEFT, gid(4)}, {LONE, PAIR_FOOT}}},
        {"beside a tile whose upper neighbour is closed toward the hit column",
         {{PAIR_TOP, LONE}, {PAIR_FOOT, 0}},
         1,
         1,
         {{PAIR_TOP, PAIR_TOP}, {PAIR_FOOT, PAIR_FOOT}}},
        {"below the last row, where no tile can join", {{LONE, LONE}}, 0, 1, {{LONE, LONE}}},
    };
    for (const Case& c : cases) {
        Cells cells(c.before);
        TileRules<Cells>(cells).appendTile(c.x, c.y, SHOT);
        EXPECT_EQ(cells.rows, c.after) << c.name;
    }
}

TEST(TileRulesTest, AppendTileGivesTheNewTileTheShotShape) {
    Cells cells({{LONE}, {0}});
    TileRules<Cells>(cells).appendTile(0, 1, 12);
    // The new tile keeps the shot shape's nodes but for its top, which mirrors the hit tile's bottom.
    EXPECT_EQ(cells.rows, (Grid{{PAIR_TOP}, {gid(31)}}));
}

// ---------------------------------------------------------------- block clearing

TEST(TileRulesTest, RemoveTileBlockClearsTheWidestThenLeftmostThenTallestClosedRectangle) {
    const geo::Rect<int, int> none(0, 0, 0, 0);
    struct Case {
        const char* name;
        Grid before;
        unsigned x, y;
        geo::Rect<int, int> block;
        Grid after;
    };
    const Case cases[] = {
        {"a pair", {{PAIR_TOP}, {PAIR_FOOT}}, 0, 1, {0, 0, 1, 2}, {{0}, {0}}},
        {"three pairs that are not joined to one another",
         {{PAIR_TOP, PAIR_TOP, PAIR_TOP}, {PAIR_FOOT, PAIR_FOOT, PAIR_FOOT}},
         1,
         1,
         {0, 0, 3, 2},
         empty(3, 2)},
        {"two pairs of one width: the leftmost, not the one of the new tile",
         {{0, 0, 0, 0}, {PAIR_TOP, 0, 0, PAIR_TOP}, {PAIR_FOOT, LONE, LONE, PAIR_FOOT}},
         3,
         2,
         {0, 1, 1, 2},
         {{0, 0, 0, 0}, {0, 0, 0, PAIR_TOP}, {0, LONE, LONE, PAIR_FOOT}}},
        {"an empty cell inside a closed outline",
         {{LONE, LONE, LONE}, {LONE, 0, LONE}, {LONE, LONE, LONE}},
         1,
         2,
         {0, 0, 3, 3},
         empty(3, 3)},
        {"the tallest of a column", {{LONE}, {LONE}, {LONE}}, 0, 2, {0, 0, 1, 3}, empty(1, 3)},
        {"below a top row that is open upward",
         {{0}, {PAIR_FOOT}, {LONE}, {LONE}},
         0,
         3,
         {0, 2, 1, 2},
         {{0}, {PAIR_FOOT}, {0}, {0}}},
        {"a neighbour open downward is not in the run",
         {{LONE, LONE}, {PAIR_TOP, LONE}, {PAIR_FOOT, 0}},
         1,
         1,
         {1, 0, 1, 2},
         {{LONE, 0}, {PAIR_TOP, 0}, {PAIR_FOOT, 0}}},
        {"a window with an open edge is skipped",
         {{LONE, LONE}, {LONE, PAIR_LEFT}},
         0,
         1,
         {0, 0, 1, 2},
         {{0, LONE}, {0, PAIR_LEFT}}},
        {"a bottom row of joined tiles",
         {{LONE, LONE}, {PAIR_LEFT, PAIR_RIGHT}},
         1,
         1,
         {0, 0, 2, 2},
         empty(2, 2)},
        {"the top row alone", {{LONE, LONE}}, 0, 0, none, {{LONE, LONE}}},
        {"no top row with closed tops",
         {{PAIR_FOOT, PAIR_FOOT}, {LONE, LONE}},
         0,
         1,
         none,
         {{PAIR_FOOT, PAIR_FOOT}, {LONE, LONE}}},
        {"an empty start cell beside a closed pair",
         {{PAIR_TOP, LONE}, {PAIR_FOOT, 0}},
         1,
         1,
         none,
         {{PAIR_TOP, LONE}, {PAIR_FOOT, 0}}},
        {"a start cell below the map", {{LONE}}, 0, 1, none, {{LONE}}},
    };
    for (const Case& c : cases) {
        Cells cells(c.before);
        const geo::Rect<int, int> block = TileRules<Cells>(cells).removeTileBlock(c.x, c.y);
        EXPECT_EQ(block.x, c.block.x) << c.name;
        EXPECT_EQ(block.y, c.block.y) << c.name;
        EXPECT_EQ(block.width, c.block.width) << c.name;
        EXPECT_EQ(block.height, c.block.height) << c.name;
        EXPECT_EQ(cells.rows, c.after) << c.name;
    }
}

namespace {

// The search as the rules state it, window by window: widest first, then leftmost, then the first top row
// from where the window's edges stop climbing. It is quadratic in the run's width, so the rules have their
// own; this one only says what that one must find.
geo::Rect<int, int> plainBlockSearch(Grid& grid, int stx, int sty) {
    const int width = grid[0].size();
    const int height = grid.size();
    const auto tile = [&](int c, int r) { return c >= 0 && r >= 0 && c < width && r < height && grid[r][c]; };
    const auto shape = [&](int c, int r) { return MorphTile(grid[r][c] - 1); };
    const auto L = [&](int c, int r) { return shape(c, r).isLeftOpen(); };
    const auto R = [&](int c, int r) { return shape(c, r).isRightOpen(); };
    const auto T = [&](int c, int r) { return shape(c, r).isTopOpen(); };
    const auto B = [&](int c, int r) { return shape(c, r).isBottomOpen(); };
    if (!tile(stx, sty))
        return geo::Rect<int, int>(0, 0, 0, 0);
    int xmin = stx;
    while (tile(xmin - 1, sty) && !B(xmin - 1, sty))
        --xmin;
    int xmax = stx;
    while (tile(xmax + 1, sty) && !B(xmax + 1, sty))
        ++xmax;
    const int wtot = xmax - xmin + 1;
    for (int w = wtot; w >= 1; --w)
        for (int bx = xmin; bx <= xmin + wtot - w; ++bx) {
            const int right = bx + w - 1;
            if (L(bx, sty) || R(right, sty))
                continue;
            int top = sty;
            while (tile(bx, top - 1) && tile(right, top - 1) && !L(bx, top - 1) && !R(right, top - 1))
                --top;
            for (int r = top; r < sty; ++r) {
                bool closed = true;
                for (int c = bx; c <= right; ++c)
                    closed = closed && tile(c, r) && !T(c, r);
                if (!closed)
                    continue;
                for (int c = bx; c <= right; ++c)
                    for (int cr = r; cr <= sty; ++cr)
                        grid[cr][c] = 0;
                return geo::Rect<int, int>(bx, r, w, sty - r + 1);
            }
        }
    return geo::Rect<int, int>(0, 0, 0, 0);
}

} // namespace

// Random grids of mostly closed tiles, so that blocks close often, among tiles open at the top, at the bottom
// (which ends a run) and at either side (which skips a window inside a run), and any other shape, value 42
// included.
TEST(TileRulesTest, RemoveTileBlockFindsWhatThePlainSearchFinds) {
    const u32 width = 11;
    const u32 height = 7;
    Cells cells(empty(width, height));
    TileRules<Cells> rules(cells);
    const u32 kinds[] = {0, 0, LONE, LONE, LONE, LONE, LONE, PAIR_FOOT, PAIR_TOP, PAIR_LEFT, PAIR_RIGHT};
    std::mt19937 random(14);
    std::uniform_int_distribution<int> kind(0, std::size(kinds));
    std::uniform_int_distribution<int> any(1, MorphTile::SHAPE_COUNT);
    u32 found = 0;
    u32 wide = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        Grid grid = empty(width, height);
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x) {
                const std::size_t k = kind(random);
                grid[y][x] = k < std::size(kinds) ? kinds[k] : any(random);
                cells.setTile(x, y, grid[y][x]);
            }
        const int stx = std::uniform_int_distribution<int>(0, width - 1)(random);
        // The row below the map too, where a quad under the last row puts its tile.
        const int sty = std::uniform_int_distribution<int>(0, height)(random);
        const geo::Rect<int, int> expected = plainBlockSearch(grid, stx, sty);
        const geo::Rect<int, int> block = rules.removeTileBlock(stx, sty);
        ASSERT_EQ(std::vector<int>({block.x, block.y, block.width, block.height}),
                  std::vector<int>({expected.x, expected.y, expected.width, expected.height}))
            << "trial " << trial << " at " << stx << "," << sty;
        ASSERT_EQ(cells.rows, grid) << "trial " << trial;
        found += expected.width > 0;
        wide += expected.width > 2;
    }
    // The grids must have made the search work: many blocks, wide ones among them.
    EXPECT_GT(found, 5000u);
    EXPECT_GT(wide, 2000u);
}

// ---------------------------------------------------------------- figures

TEST(TileRulesTest, AFigureIsEveryTileReachedThroughOpenSidesAndIsDestroyedWhole) {
    struct Case {
        const char* name;
        Grid before;
        unsigned x, y;
        u32 count;
        Grid after;
    };
    const Case cases[] = {
        {"an empty cell", {{LONE, 0}}, 1, 0, 0, {{LONE, 0}}},
        {"a lone tile", {{LONE, LONE}}, 0, 0, 1, {{0, LONE}}},
        {"a closed square", {{gid(0), gid(2)}, {gid(28), gid(30)}}, 1, 1, 4, empty(2, 2)},
        {"a figure touching another across a closed side",
         {{PAIR_LEFT, PAIR_RIGHT, LONE}},
         1,
         0,
         2,
         {{0, 0, LONE}}},
        // Only the side of the tile being destroyed counts, not the neighbour's.
        {"a tile open toward a closed one", {{PAIR_LEFT, LONE, LONE}}, 0, 0, 2, {{0, 0, LONE}}},
        {"a column joined through pairs",
         {{PAIR_TOP, 0}, {gid(31), 0}, {PAIR_FOOT, LONE}},
         0,
         0,
         3,
         {{0, 0}, {0, 0}, {0, LONE}}},
        // No shape converts back to id 41, but a map may hold it: open on all sides like its twin 40.
        {"a cell of value 42", {{42, LONE}}, 0, 0, 2, {{0, 0}}},
    };
    for (const Case& c : cases) {
        Cells cells(c.before);
        TileRules<Cells> rules(cells);
        // The figure a player is shown is the one destroyed, and showing it changes nothing.
        Grid shown = c.before;
        const std::vector<geo::Point<int>> figure = TileRules<const Cells>(cells).getFigure(c.x, c.y);
        for (const geo::Point<int>& cell : figure)
            shown[cell.y][cell.x] = 0;
        EXPECT_EQ(shown, c.after) << c.name;
        EXPECT_EQ(figure.size(), c.count) << c.name;
        EXPECT_EQ(cells.rows, c.before) << c.name;
        std::vector<geo::Point<int>> left;
        EXPECT_EQ(rules.destroyFigure(c.x, c.y, [&](int x, int y) { left.push_back(geo::Point<int>(x, y)); }),
                  c.count)
            << c.name;
        EXPECT_EQ(cells.rows, c.after) << c.name;
        // Each destroyed tile is left once.
        for (const geo::Point<int>& cell : left)
            shown[cell.y][cell.x] = c.before[cell.y][cell.x];
        EXPECT_EQ(left.size(), c.count) << c.name;
        EXPECT_EQ(shown, c.before) << c.name;
    }
}

TEST(TileRulesTest, AFigureIsLeftDeepestFirstThroughLeftRightTopBottom) {
    // A cross around (1, 1): every arm is joined to the middle only.
    Cells cells({{0, PAIR_TOP, 0}, {PAIR_LEFT, OPEN, PAIR_RIGHT}, {0, PAIR_FOOT, 0}});
    std::vector<geo::Point<int>> left;
    ASSERT_EQ(TileRules<Cells>(cells).destroyFigure(1, 1, [&](int x, int y) { left.push_back({x, y}); }), 5u);
    EXPECT_EQ(left, (std::vector<geo::Point<int>>{{0, 1}, {2, 1}, {1, 0}, {1, 2}, {1, 1}}));
    // The figure a player is shown is in the order the walk reaches it.
    Cells shown({{0, PAIR_TOP, 0}, {PAIR_LEFT, OPEN, PAIR_RIGHT}, {0, PAIR_FOOT, 0}});
    EXPECT_EQ(TileRules<const Cells>(shown).getFigure(1, 1),
              (std::vector<geo::Point<int>>{{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}}));
}

// A walk that nests as deep as the figure is large would overflow the call stack here.
TEST(TileRulesTest, AFigureMayFillTheWholeGrid) {
    // A million tiles: a walk that recursed once a tile would need far more than a thread's 8 MB of stack.
    const u32 side = 1000;
    Cells cells(Grid(side, std::vector<u32>(side, OPEN)));
    EXPECT_EQ(TileRules<Cells>(cells).destroyFigure(side / 2, side / 2, [](int, int) {}), side * side);
    EXPECT_EQ(cells.rows, empty(side, side));
}
