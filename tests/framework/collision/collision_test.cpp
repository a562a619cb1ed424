/*
 * Checks the collision tests of pixel, raster and rectangle maps against each other, placed by
 * corner or by centre and as a whole or by a part. Small builders make the maps. Each expected
 * answer is wrapped in a Call that runs the test from both maps, so expectAll checks that a
 * pairing answers the same both ways and throws nothing. A brute-force reference walks every pixel
 * of the first part and asks the other map directly, and compareWithReference feeds it seeded
 * random maps, turning corners into centres by the rule the pairings are expected to follow. The
 * named tests pin worked examples, the messages for parts outside their maps, early answers for
 * maps without area, and coordinates near the ends of int.
 */
#include "framework/collision/PixelMap.h"
#include "framework/collision/RasterMap.h"
#include "framework/collision/RectMap.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using collision::PixelMap;
using collision::RasterMap;
using collision::RectMap;

namespace {

typedef geo::Point<int> Point;
typedef geo::Rect<int, int> Rect;

// Builds a width x height pixel map and sets only the listed pixels, given in pixel coordinates
// from the map's top-left.
PixelMap pixels(u32 width, u32 height, const std::vector<Point>& solid) {
    PixelMap map(width, height);
    for (const Point& p : solid)
        map.setPixel(p, true);
    return map;
}

// Sets every pixel, so the map is solid over its whole extent (0, 0, width, height).
PixelMap solidPixels(u32 width, u32 height) {
    PixelMap map(width, height);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            map.setPixel(Point(x, y), true);
    return map;
}

// width and height count cells, cellwidth and cellheight are pixels per cell, and `solid` lists
// cell coordinates. So raster(2, 1, 4, 4, {{1, 0}}) is 8 x 4 pixels, with pixels 4 to 7 of each
// row solid.
RasterMap raster(u32 width, u32 height, u32 cellwidth, u32 cellheight, const std::vector<Point>& solid) {
    RasterMap map(width, height, cellwidth, cellheight);
    for (const Point& cell : solid)
        map.setCell(cell, true);
    return map;
}

// Adds the rectangles in list order; the bounds of the map come from RectMap itself.
RectMap rects(const std::vector<Rect>& list) {
    RectMap map;
    for (const Rect& rect : list)
        map.addRect(rect);
    return map;
}

// One test and the same test called on the other map, with the arguments exchanged.
struct Call {
    // forward runs the test on the first map. swapped runs it on the second, each map keeping its
    // own arguments, so a symmetric pairing gives both the same answer.
    std::function<bool()> forward;
    std::function<bool()> swapped;
};

// The lambdas hold both maps by reference, so the maps must outlive the Call; the tests build
// their Examples from local maps and run them at once.
template <typename A, typename B> Call byCorner(const A& a, Point p1, const B& b, Point p2) {
    return {[&a, p1, &b, p2] { return a.isCollisionByCorner(p1, b, p2); },
            [&a, p1, &b, p2] { return b.isCollisionByCorner(p2, a, p1); }};
}

template <typename A, typename B> Call byCenter(const A& a, Point p1, const B& b, Point p2) {
    return {[&a, p1, &b, p2] { return a.isCollisionByCenter(p1, b, p2); },
            [&a, p1, &b, p2] { return b.isCollisionByCenter(p2, a, p1); }};
}

// r1 is the part of `a` and r2 the part of `b`; the swapped call hands each part over together
// with its map.
template <typename A, typename B>
Call byCorner(const A& a, Point p1, Rect r1, const B& b, Point p2, Rect r2) {
    return {[&a, p1, r1, &b, p2, r2] { return a.isCollisionByCorner(p1, r1, b, p2, r2); },
            [&a, p1, r1, &b, p2, r2] { return b.isCollisionByCorner(p2, r2, a, p1, r1); }};
}

template <typename A, typename B>
Call byCenter(const A& a, Point p1, Rect r1, const B& b, Point p2, Rect r2) {
    return {[&a, p1, r1, &b, p2, r2] { return a.isCollisionByCenter(p1, r1, b, p2, r2); },
            [&a, p1, r1, &b, p2, r2] { return b.isCollisionByCenter(p2, r2, a, p1, r1); }};
}

struct Example {
    // Label printed with any failed expectation.
    const char* what;
    Call call;
    // The answer that both the forward and the swapped call must give.
    bool expected;
};

void expectAll(const std::vector<Example>& examples) {
    for (const Example& e : examples)
        for (const std::function<bool()>& run : {e.call.forward, e.call.swapped}) {
            // answer starts out wrong, so a call that throws before assigning it also fails the
            // second check instead of passing by default.
            bool answer = !e.expected;
            // The call must throw nothing: test::messageOf's result has to equal
            // test::NO_EXCEPTION.
            EXPECT_EQ(test::messageOf([&] { answer = run(); }), test::NO_EXCEPTION) << e.what;
            EXPECT_EQ(answer, e.expected) << e.what;
        }
}

// The part test of `a` against `b`, by corner or by centre, with frames far apart.
template <typename A, typename B>
std::function<bool(const Rect&, const Rect&, bool)> parts(const A& a, const B& b) {
    // The second map sits 50 pixels to the right, which keeps the 4-pixel maps used here apart;
    // callers look only at what is thrown, not at the answer.
    return [&a, &b](const Rect& r1, const Rect& r2, bool bycenter) {
        return bycenter ? a.isCollisionByCenter({0, 0}, r1, b, {50, 0}, r2)
                        : a.isCollisionByCorner({0, 0}, r1, b, {50, 0}, r2);
    };
}

// ---- the brute-force reference: every pixel of the first part, from the definitions alone

bool solidAt(const PixelMap& map, int x, int y) {
    // The reference only asks about pixels inside a part, and every part it gets lies within the
    // map's extent.
    return map.isPixel(Point(x, y));
}

// Maps a pixel to its cell by integer division. The extent check runs first: with a cell width or
// height of 0 the extent is 0 too, so x < width or y < height fails and the division by 0 is never
// reached.
bool solidAt(const RasterMap& map, int x, int y) {
    const int width = static_cast<int>(map.getWidth() * map.getCellWidth());
    const int height = static_cast<int>(map.getHeight() * map.getCellHeight());
    return x >= 0 && y >= 0 && x < width && y < height &&
           map.isCell(
               Point(x / static_cast<int>(map.getCellWidth()), y / static_cast<int>(map.getCellHeight())));
}

// A point is solid if any rectangle holds it, with half-open edges: (0, 0, 4, 4) holds x 0 to 3. A
// rectangle with a width or height of 0 or less holds nothing, because x < r.x + r.width can't be
// true.
bool solidAt(const RectMap& map, int x, int y) {
    for (u32 i = 0; i < map.getRectCount(); ++i) {
        const Rect& r = map.getRect(i);
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return true;
    }
    return false;
}

// Pixel and raster maps start at (0, 0) and span their size in pixels. A rectangle map's extent is
// its bounds rectangle, which may start elsewhere, such as (-5, -5).
Rect extentOf(const PixelMap& map) {
    return Rect(0, 0, map.getWidth(), map.getHeight());
}

Rect extentOf(const RasterMap& map) {
    return Rect(0, 0, map.getWidth() * map.getCellWidth(), map.getHeight() * map.getCellHeight());
}

Rect extentOf(const RectMap& map) {
    return map.getBoundsrect();
}

// Gives true as soon as some pixel of part1 and the pixel lying over it within part2 are both
// solid. If no pixel qualifies, or a part has width or height 0 so that no loop runs, it gives
// false.
template <typename A, typename B>
bool reference(const A& a, const Point& corner1, const Rect& part1, const B& b, const Point& corner2,
               const Rect& part2) {
    for (int y = part1.y; y < part1.y + part1.height; ++y)
        for (int x = part1.x; x < part1.x + part1.width; ++x) {
            // Where this pixel lands in the plane, and which pixel of the other map lies there.
            const int px = x - part1.x + corner1.x;
            // Example: part1.x 2, corner1.x 10 and x 3 give px 11; with corner2.x 8 and part2.x 1
            // that gives ox 4. Pixels whose counterpart falls outside part2 are skipped, so the
            // rest of the other map never counts.
            const int py = y - part1.y + corner1.y;
            const int ox = px - corner2.x + part2.x;
            const int oy = py - corner2.y + part2.y;
            if (ox >= part2.x && ox < part2.x + part2.width && oy >= part2.y && oy < part2.y + part2.height &&
                solidAt(a, x, y) && solidAt(b, ox, oy))
                return true;
        }
    return false;
}

// Picks out RectMap at compile time: for a RectMap argument the non-template overload is an exact
// match and wins over the template.
bool isRects(const RectMap&) {
    return true;
}
template <typename M> bool isRects(const M&) {
    return false;
}

// Placed by centre against a map of the other kind, `self` lies at the centre plus this, `part` being
// the part placed or the extent.
template <typename Self, typename Other>
Point centreToCorner(const Self& self, const Other& other, const Rect& part) {
    // A rectangle map is offset by its bounds corner plus its part corner. offCentre's bounds (-5,
    // -5, 10, 10), placed whole at centre (20, 20), get offset (-10, -10) and start at (10, 10).
    if (isRects(self)) {
        const Rect bounds = extentOf(self);
        return Point(bounds.x + part.x, bounds.y + part.y);
    }
    // A pixel or raster map placed against a rectangle map is offset by half its whole extent,
    // whatever the part: 8 x 8 gives (-4, -4).
    if (isRects(other)) {
        const Rect whole = extentOf(self);
        return Point(-(whole.width >> 1), -(whole.height >> 1));
    }
    // Otherwise the offset is half the part, truncated toward zero: a 7 x 3 part gives (-3, -1).
    return Point(-part.width / 2, -part.height / 2);
}

// The centre that places `self` at `corner`.
template <typename Self, typename Other>
Point centreFor(const Self& self, const Other& other, const Point& corner, const Rect& part) {
    // Inverts the offset: corner (0, 0) with offset (-4, -4) needs centre (4, 4).
    const Point offset = centreToCorner(self, other, part);
    return Point(corner.x - offset.x, corner.y - offset.y);
}

// ---- random maps

class Random {
public:
    // A fixed seed makes every run draw the same maps, so the round named in a failure message
    // leads back to the same case.
    explicit Random(u32 seed) : engine(seed) {}
    int between(int low, int high) {
        // Gives a value from low to high with both ends included; high must not be below low.
        return low + static_cast<int>(engine() % static_cast<u32>(high - low + 1));
    }
    // chance(100) always holds and chance(0) never does, because between(1, 100) is at least 1.
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::mt19937 engine;
};

// A size of 0 now and then, else up to `most`.
u32 sizeUpTo(Random& random, int most) {
    // One time in ten the size is 0, so maps without area come up; otherwise it is 1 to `most`.
    return random.chance(10) ? 0 : random.between(1, most);
}

void randomize(Random& random, PixelMap& map) {
    // Up to 150 x 5 pixels. Each map draws its own density, so maps range from sparse to full.
    map.load(sizeUpTo(random, 150), sizeUpTo(random, 5));
    const int density = random.between(1, 100);
    for (u32 y = 0; y < map.getHeight(); ++y)
        for (u32 x = 0; x < map.getWidth(); ++x)
            map.setPixel(Point(x, y), random.chance(density));
}

void randomize(Random& random, RasterMap& map) {
    // Up to 7 x 4 cells of up to 5 x 3 pixels, and any of the four sizes may be 0.
    map.load(sizeUpTo(random, 7), sizeUpTo(random, 4), sizeUpTo(random, 5), sizeUpTo(random, 3));
    const int density = random.between(1, 100);
    for (u32 y = 0; y < map.getHeight(); ++y)
        for (u32 x = 0; x < map.getWidth(); ++x)
            map.setCell(Point(x, y), random.chance(density));
}

void randomize(Random& random, RectMap& map) {
    map.clear();
    // Zero to four rectangles. Widths down to -6 and heights down to -4 give rectangles that hold
    // no pixel, and positions on both sides of 0 mean the bounds need not start at the origin.
    for (int count = random.between(0, 4); count > 0; --count)
        map.addRect(Rect(random.between(-12, 12), random.between(-4, 4), random.between(-6, 14),
                         random.between(-4, 5)));
}

// The whole extent now and then, else a part of it, rarely one without area.
Rect partOf(Random& random, const Rect& extent) {
    // Returning an extent without area here also keeps the between calls below off an empty range.
    if (random.chance(25) || extent.width == 0 || extent.height == 0)
        return extent;
    // The start lies inside the extent, and the sizes below reach at most to its far edge, so the
    // part stays covered. In extent (0, 0, 10, 3), a start at x 7 allows widths 1 to 3.
    const int x = random.between(extent.x, extent.x + extent.width - 1);
    const int y = random.between(extent.y, extent.y + extent.height - 1);
    // One part in twenty may get a width or height of 0.
    const int least = random.chance(5) ? 0 : 1;
    return Rect(x, y, random.between(least, extent.x + extent.width - x),
                random.between(least, extent.y + extent.height - y));
}

// A point for the second map at which its part overlaps, or nearly, the first map's part at `first`.
Point pointNear(Random& random, const Point& first, const Rect& part1, const Rect& part2) {
    // Offsets from -(part2.width + 1) to part1.width + 1 run from a gap of one pixel on one side
    // to a gap of one pixel on the other, so rounds give both hits and misses.
    return Point(first.x + random.between(-part2.width - 1, part1.width + 1),
                 first.y + random.between(-part2.height - 1, part1.height + 1));
}

std::string text(const Point& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string text(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return out.str();
}

// Every form of the pairing, called from either side, against the reference on random maps. The centre
// forms are given the centres that place the maps at the corners the corner forms get, so all four meet
// the same reference answers. Each form must answer both ways often, or the maps tested too little.
template <typename A, typename B> void compareWithReference(u32 seed) {
    const int ROUNDS = 1000;
    // expected is the reference's answer; called and swapped are the test's answers from the first
    // and the second map.
    struct Form {
        const char* what;
        bool expected;
        bool called;
        bool swapped;
    };
    Random random(seed);
    A a;
    B b;
    // Per form, in the order of `forms` below, how often the reference said collision and how
    // often not.
    int hits[4] = {0, 0, 0, 0};
    int misses[4] = {0, 0, 0, 0};
    for (int round = 0; round < ROUNDS; ++round) {
        // Both maps are refilled every round; the RectMap is cleared first, so rectangles don't
        // pile up.
        randomize(random, a);
        randomize(random, b);
        const Rect whole1 = extentOf(a);
        const Rect whole2 = extentOf(b);
        const Rect part1 = partOf(random, whole1);
        const Rect part2 = partOf(random, whole2);
        // The whole forms and the part forms get their own corners, p1 and q1, drawn
        // independently.
        const Point p1(random.between(-20, 20), random.between(-5, 5));
        const Point q1(random.between(-20, 20), random.between(-5, 5));
        const Point p2 = pointNear(random, p1, whole1, whole2);
        const Point q2 = pointNear(random, q1, part1, part2);
        const bool whole = reference(a, p1, whole1, b, p2, whole2);
        const bool part = reference(a, q1, part1, b, q2, part2);
        // The centres come from the corners by centreToCorner's rule, so the centre forms must
        // meet the same reference answers as the corner forms.
        const Point wholeCentre1 = centreFor(a, b, p1, whole1);
        const Point wholeCentre2 = centreFor(b, a, p2, whole2);
        const Point partCentre1 = centreFor(a, b, q1, part1);
        const Point partCentre2 = centreFor(b, a, q2, part2);
        // All eight calls run here, before any answer is checked.
        const Form forms[] = {
            {"whole by corner", whole, a.isCollisionByCorner(p1, b, p2), b.isCollisionByCorner(p2, a, p1)},
            {"whole by centre", whole, a.isCollisionByCenter(wholeCentre1, b, wholeCentre2),
             b.isCollisionByCenter(wholeCentre2, a, wholeCentre1)},
            {"part by corner", part, a.isCollisionByCorner(q1, part1, b, q2, part2),
             b.isCollisionByCorner(q2, part2, a, q1, part1)},
            {"part by centre", part, a.isCollisionByCenter(partCentre1, part1, b, partCentre2, part2),
             b.isCollisionByCenter(partCentre2, part2, a, partCentre1, part1)},
        };
        for (int i = 0; i < 4; ++i) {
            const Form& form = forms[i];
            // Stops at the first disagreement and prints the round, corners, parts and extents
            // needed to replay it, instead of repeating the failure for up to a thousand rounds.
            if (form.called != form.expected || form.swapped != form.expected) {
                ADD_FAILURE() << form.what << ", round " << round << ": corners " << text(p1) << " "
                              << text(p2) << " or " << text(q1) << " " << text(q2) << ", parts "
                              << text(part1) << " " << text(part2) << " of " << text(whole1) << " "
                              << text(whole2) << ": the reference says " << form.expected << ", the test "
                              << form.called << ", the swapped test " << form.swapped;
                return;
            }
            // Increments hits[i] or misses[i], whichever matches the reference answer.
            ++(form.expected ? hits[i] : misses[i]);
        }
    }
    // Each form must have seen more than ROUNDS / 20, that is 50, hits and more than 50 misses.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(hits[i], ROUNDS / 20) << i;
        EXPECT_GT(misses[i], ROUNDS / 20) << i;
    }
}

} // namespace

// Corner placement is half-open: an 8-wide block at 0 covers x 0 to 7, so a block at 8 only
// touches it and one at 7 shares column 7. By centre each block is offset by half its size, 4, so
// centres 4 and 12 give corners 0 and 8.
TEST(Collision, WorkedExamples) {
    const PixelMap block = solidPixels(8, 8);
    const PixelMap cornerPixel = pixels(16, 16, {{15, 15}});
    const PixelMap dot = solidPixels(1, 1);
    // Cells are 4 x 4 pixels: leftCell's solid cell is pixels 0 to 3 and rightCell's is pixels 4
    // to 7. rightCell at -1 covers 3 to 6 and meets pixel 3. Pixel 4 divides into cell 1 and pixel
    // 3 into cell 0.
    const RasterMap leftCell = raster(2, 1, 4, 4, {{0, 0}});
    const RasterMap rightCell = raster(2, 1, 4, 4, {{1, 0}});
    const PixelMap middlePixels = pixels(8, 1, {{3, 0}, {4, 0}});
    const PixelMap thirdPixel = pixels(8, 1, {{3, 0}});
    // Against a rectangle map the block is offset by half its size, so centre (5, 5) places it
    // from (1, 1) to (8, 8), over the square at 0 to 3, while centre (8, 8) starts it at (4, 4),
    // clear of it.
    const RectMap square = rects({{0, 0, 4, 4}});
    const PixelMap smallBlock = solidPixels(4, 4);
    // twoSquares has bounds (0, 0, 12, 12) but solid pixels only at 0 to 1 and 10 to 11. A 4 x 4
    // block at (5, 5) covers 5 to 8, inside the bounds alone, while at (9, 9) it reaches 10 and
    // 11.
    const RectMap twoSquares = rects({{0, 0, 2, 2}, {10, 10, 2, 2}});
    const RectMap wall = rects({{0, 0, 10, 10}});
    // A rectangle map placed by corner puts its bounds' top-left at the corner. So nextWall at x
    // 10 covers 10 to 14 and only touches wall's 0 to 9, while at 9 both hold column 9.
    const RectMap nextWall = rects({{10, 0, 5, 10}});
    expectAll({
        {"blocks side by side only touch", byCorner(block, {0, 0}, block, {8, 0}), false},
        {"blocks share a column", byCorner(block, {0, 0}, block, {7, 0}), true},
        {"blocks by centre share a column", byCenter(block, {4, 4}, block, {11, 4}), true},
        {"blocks by centre side by side", byCenter(block, {4, 4}, block, {12, 4}), false},
        {"a dot on the last pixel", byCorner(cornerPixel, {0, 0}, dot, {15, 15}), true},
        {"a dot past the last pixel", byCorner(cornerPixel, {0, 0}, dot, {16, 16}), false},
        {"cells that only touch", byCorner(leftCell, {0, 0}, rightCell, {0, 0}), false},
        {"cells sharing a column", byCorner(leftCell, {0, 0}, rightCell, {-1, 0}), true},
        {"pixel 4 in cell 1", byCorner(middlePixels, {0, 0}, rightCell, {0, 0}), true},
        {"pixel 3 in cell 0", byCorner(thirdPixel, {0, 0}, rightCell, {0, 0}), false},
        {"block by centre over a square", byCenter(block, {5, 5}, square, {0, 0}), true},
        {"block by centre past a square", byCenter(block, {8, 8}, square, {0, 0}), false},
        {"only the bounds reach the block", byCorner(twoSquares, {0, 0}, smallBlock, {5, 5}), false},
        {"a square reaches the block", byCorner(twoSquares, {0, 0}, smallBlock, {9, 9}), true},
        {"rectangles sharing an edge", byCorner(wall, {0, 0}, nextWall, {10, 0}), false},
        {"rectangles sharing a column", byCorner(wall, {0, 0}, nextWall, {9, 0}), true},
    });
}

TEST(Collision, CentresBecomeCornersByThePairingsRule) {
    const PixelMap wide = solidPixels(7, 3);
    const RasterMap cell = raster(1, 1, 1, 1, {{0, 0}});
    const PixelMap dot = solidPixels(1, 1);
    // cells12 holds cells 1 and 2, pixels 2 to 5. Centre (0, 0) less half of 4 x 2 gives (-2, -1),
    // so solid pixels 4 and 5 land at x 0 and 1 in rows -1 and 0. The 1 x 1 cell meets them at (1,
    // 0) but not at (2, 0) or (1, 1).
    const RasterMap cells = raster(3, 1, 2, 2, {{2, 0}});
    const PixelMap lonePixel = pixels(8, 8, {{6, 6}});
    const RectMap unit = rects({{0, 0, 1, 1}});
    // Placed whole at centre (20, 20), the bounds themselves are the part, so the offset is -5 +
    // -5 on each axis, and the map covers 10 to 19.
    const RectMap offCentre = rects({{-5, -5, 10, 10}});
    const RectMap tile = rects({{0, 0, 10, 10}});
    // tile with part inner at centre (0, 0) is offset by 0 + 4 and covers 4 to 5. small placed
    // whole is offset by 2 + 2 and covers 4 to 6.
    const RectMap small = rects({{2, 2, 3, 3}});
    // middleCell is 9 x 2 pixels. Against rectangles it is offset by half of that, (-4, -1),
    // whatever its part, so at centre (4, 1) part cell1 starts at 0, and at centre (5, 1) it
    // starts at 1.
    const RasterMap middleCell = raster(3, 1, 3, 2, {{1, 0}});
    const RasterMap firstCell = raster(3, 1, 3, 2, {{0, 0}});
    const Rect one(0, 0, 1, 1);
    const Rect seven(0, 0, 7, 3);
    const Rect cells12(2, 0, 4, 2);
    const Rect lower(4, 4, 4, 4);
    const Rect bounds(-5, -5, 10, 10);
    const Rect inner(4, 4, 2, 2);
    const Rect cell1(3, 0, 3, 2);
    expectAll({
        // Pixel and raster maps with each other: the centre less half the part, truncated.
        {"a 7 x 3 part at (10, 10) starts at (7, 9)", byCenter(wide, {10, 10}, seven, cell, {7, 9}, one),
         true},
        {"... not at (6, 9)", byCenter(wide, {10, 10}, seven, cell, {6, 9}, one), false},
        {"... and ends at (13, 11)", byCenter(wide, {10, 10}, seven, cell, {13, 11}, one), true},
        {"... not at (14, 11)", byCenter(wide, {10, 10}, seven, cell, {14, 11}, one), false},
        {"a whole 7 x 3 map at (3, 1) ends at 6", byCenter(wide, {3, 1}, dot, {6, 0}), true},
        {"... not at 7", byCenter(wide, {3, 1}, dot, {7, 0}), false},
        {"cells 1 and 2 at (0, 0) start at (-2, -1)", byCenter(cells, {0, 0}, cells12, cell, {1, 0}, one),
         true},
        {"... cell 2 ends at 1", byCenter(cells, {0, 0}, cells12, cell, {2, 0}, one), false},
        {"... and at row 0", byCenter(cells, {0, 0}, cells12, cell, {1, 1}, one), false},
        // Against a rectangle map, a pixel map is centred on its whole size, not on its part.
        {"pixel (6, 6) of a part at (4, 4) lands at (2, 2)",
         byCenter(lonePixel, {4, 4}, lower, unit, {2, 2}, one), true},
        {"... not at (3, 3)", byCenter(lonePixel, {4, 4}, lower, unit, {3, 3}, one), false},
        // A rectangle map lies at its centre plus the corners of its bounds and of its part.
        {"bounds (-5, -5, 10, 10) at (20, 20) start at (10, 10)",
         byCenter(offCentre, {20, 20}, bounds, dot, {10, 10}, one), true},
        {"... not at (9, 9)", byCenter(offCentre, {20, 20}, bounds, dot, {9, 9}, one), false},
        {"... and end at (19, 19)", byCenter(offCentre, {20, 20}, dot, {19, 19}), true},
        {"... not at (20, 20)", byCenter(offCentre, {20, 20}, dot, {20, 20}), false},
        {"part (4, 4, 2, 2) at (0, 0) starts at (4, 4)", byCenter(tile, {0, 0}, inner, dot, {4, 4}, one),
         true},
        {"... not at (3, 3)", byCenter(tile, {0, 0}, inner, dot, {3, 3}, one), false},
        {"... and ends at (5, 5)", byCenter(tile, {0, 0}, inner, unit, {5, 5}, one), true},
        {"... not at (6, 6)", byCenter(tile, {0, 0}, inner, unit, {6, 6}, one), false},
        {"bounds (2, 2, 3, 3) at (0, 0) end at (6, 6)", byCenter(small, {0, 0}, unit, {6, 6}), true},
        {"... not at (7, 7)", byCenter(small, {0, 0}, unit, {7, 7}), false},
        // Against a rectangle map, a raster map is centred on its whole extent, not on its part.
        {"cell 1 of a 9 x 2 raster at (4, 1) lands at 0",
         byCenter(middleCell, {4, 1}, cell1, unit, {0, 0}, one), true},
        {"... at (5, 1) it lands at 1", byCenter(middleCell, {5, 1}, cell1, unit, {0, 0}, one), false},
        {"a whole raster at (4, 1) starts at 0", byCenter(firstCell, {4, 1}, unit, {0, 0}), true},
        {"... at (5, 1) at 1", byCenter(firstCell, {5, 1}, unit, {0, 0}), false},
    });
}

TEST(Collision, PartsOutsideTheirMapThrowThePairingsMessage) {
    const PixelMap pixelmap = solidPixels(4, 4);
    const RasterMap rastermap = raster(2, 2, 2, 2, {{0, 0}, {1, 1}});
    const RectMap rectmap = rects({{0, 0, 4, 4}});
    // Each pairing checks its parts in its own order; `own` is the part of the map the test is called on.
    struct Pairing {
        const char* what;
        std::function<bool(const Rect& own, const Rect& other, bool bycenter)> call;
        const char* ownMessage;
        const char* otherMessage;
        // When both parts are outside, a true ownFirst means the message names the map the test is
        // called on; otherwise it names the other map.
        bool ownFirst;
    };
    // The messages are compared as exact strings, so each pairing lists its own.
    const Pairing pairings[] = {
        {"pixel with pixel", parts(pixelmap, pixelmap), "pixelmap1 doesn't fully cover rect",
         "pixelmap2 doesn't fully cover rect", true},
        {"pixel with rectangles", parts(pixelmap, rectmap), "pixelmap1 doesn't fully cover rect",
         "rectmap doesn't fully cover rect", true},
        {"rectangles with pixel", parts(rectmap, pixelmap), "rectmap doesn't fully cover rect",
         "pixelmap1 doesn't fully cover rect", false},
        {"pixel with raster", parts(pixelmap, rastermap), "pixelmap doesn't fully cover rect",
         "rastermap doesn't fully cover rect", true},
        {"raster with pixel", parts(rastermap, pixelmap), "rastermap doesn't fully cover rect",
         "pixelmap doesn't fully cover rect", false},
        {"raster with raster", parts(rastermap, rastermap), "rastermap1 doesnt fully cover rect",
         "rastermap2 doesnt fully cover rect", true},
        {"rectangles with rectangles", parts(rectmap, rectmap), "rectmap1 doesn't fully cover rect",
         "rectmap2 doesn't fully cover rect", true},
        {"rectangles with raster", parts(rectmap, rastermap), "rectmap doesn't fully cover rect1",
         "rastermap doesnt fully cover rect2", true},
        {"raster with rectangles", parts(rastermap, rectmap), "rastermap doesnt fully cover rect2",
         "rectmap doesn't fully cover rect1", false},
    };
    // All three maps cover (0, 0, 4, 4) exactly.
    const Rect inside(0, 0, 4, 4);
    // Each of these parts sticks out of (0, 0, 4, 4) by one pixel: to the right, below, to the
    // left, above, or through a width of 5.
    const Rect outsides[] = {{1, 0, 4, 4}, {0, 1, 4, 4}, {-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 5, 1}};
    for (const Pairing& p : pairings)
        for (const bool bycenter : {false, true}) {
            const std::string what = std::string(p.what) + (bycenter ? " by centre" : " by corner");
            // Parts equal to the maps' extents must be accepted by every pairing, by corner and by
            // centre.
            EXPECT_EQ(test::messageOf([&] { p.call(inside, inside, bycenter); }), test::NO_EXCEPTION) << what;
            for (const Rect& outside : outsides) {
                EXPECT_EQ(test::messageOf([&] { p.call(outside, inside, bycenter); }), p.ownMessage) << what;
                EXPECT_EQ(test::messageOf([&] { p.call(inside, outside, bycenter); }), p.otherMessage)
                    << what;
                EXPECT_EQ(test::messageOf([&] { p.call(outside, outside, bycenter); }),
                          p.ownFirst ? p.ownMessage : p.otherMessage)
                    << what;
            }
        }
}

TEST(Collision, SomeMapsAnswerBeforeAnyCheck) {
    const PixelMap none(0, 4);
    const PixelMap pixelmap = solidPixels(4, 4);
    const RasterMap rastermap = raster(2, 2, 2, 2, {{0, 0}});
    const RectMap rectmap = rects({{0, 0, 4, 4}});
    const RasterMap noColumns = raster(0, 2, 2, 2, {});
    const RasterMap noRows = raster(2, 0, 2, 2, {});
    const RasterMap narrowCells = raster(2, 2, 0, 2, {{0, 0}});
    const RasterMap flatCells = raster(2, 2, 2, 0, {{0, 0}});
    // `beyond` lies outside every map here, so a false answer with no exception shows that the
    // pairing returned before checking parts. Raster maps with 0 columns, 0 rows, a cell width of
    // 0 or a cell height of 0 count as maps without area.
    const Rect beyond(-3, -3, 9, 9);
    expectAll({
        {"a pixel map without pixels with a raster map",
         byCorner(none, {0, 0}, beyond, rastermap, {0, 0}, beyond), false},
        {"... by centre", byCenter(none, {0, 0}, beyond, rastermap, {0, 0}, beyond), false},
        {"... with a rectangle map", byCorner(none, {0, 0}, beyond, rectmap, {0, 0}, beyond), false},
        {"... by centre", byCenter(none, {0, 0}, beyond, rectmap, {0, 0}, beyond), false},
        {"raster maps without columns", byCorner(noColumns, {0, 0}, beyond, rastermap, {0, 0}, beyond),
         false},
        {"... without rows", byCenter(rastermap, {0, 0}, beyond, noRows, {0, 0}, beyond), false},
        {"... with cells of width 0", byCorner(rastermap, {0, 0}, beyond, narrowCells, {0, 0}, beyond),
         false},
        {"... with cells of height 0", byCenter(flatCells, {0, 0}, beyond, rastermap, {0, 0}, beyond), false},
    });
    // Between two pixel maps only the one the test is called on answers early; the other is checked.
    const Rect all(0, 0, 4, 4);
    // Called on the pixel map without pixels, the test answers false for both parts.
    EXPECT_FALSE(none.isCollisionByCorner({0, 0}, beyond, pixelmap, {0, 0}, beyond));
    EXPECT_FALSE(none.isCollisionByCenter({0, 0}, beyond, pixelmap, {0, 0}, beyond));
    // Called on the full map with the empty one as the other, the other's part `beyond` is still
    // checked and rejected.
    EXPECT_EQ(test::messageOf([&] {
                  pixelmap.isCollisionByCorner({0, 0}, all, none, {0, 0}, beyond);
              }),
              "pixelmap2 doesn't fully cover rect");
    // A part of width 0 lies within the 0 x 4 map, so nothing is thrown, and with no pixel to
    // share the answer is false.
    expectAll(
        {{"a part without area", byCorner(pixelmap, {0, 0}, all, none, {0, 0}, Rect(0, 0, 0, 4)), false}});
    // Rectangle maps have no early answer, not even without rectangles.
    const RectMap empty;
    EXPECT_EQ(test::messageOf([&] {
                  rectmap.isCollisionByCorner({0, 0}, all, empty, {0, 0}, Rect(0, 0, 1, 1));
              }),
              "rectmap2 doesn't fully cover rect");
}

TEST(Collision, EmptyMapsNeverCollideWhole) {
    const RectMap empty;
    const PixelMap pixelmap = solidPixels(4, 4);
    const RasterMap rastermap = raster(2, 2, 2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    const RectMap rectmap = rects({{0, 0, 4, 4}});
    const PixelMap nopixels;
    const RasterMap nocells;
    // The whole forms use each map's own extent, so no part check can fail; default-constructed
    // pixel and raster maps are included.
    expectAll({
        {"no rectangles with a pixel map", byCorner(empty, {0, 0}, pixelmap, {0, 0}), false},
        {"... by centre", byCenter(empty, {0, 0}, pixelmap, {0, 0}), false},
        {"no rectangles with a raster map", byCorner(empty, {0, 0}, rastermap, {0, 0}), false},
        {"... by centre", byCenter(empty, {0, 0}, rastermap, {0, 0}), false},
        {"no rectangles with rectangles", byCorner(empty, {0, 0}, rectmap, {0, 0}), false},
        {"... by centre", byCenter(empty, {0, 0}, rectmap, {0, 0}), false},
        {"no pixels", byCenter(nopixels, {0, 0}, pixelmap, {0, 0}), false},
        {"no cells", byCorner(nocells, {0, 0}, rectmap, {0, 0}), false},
    });
}

TEST(Collision, CellsWithoutAreaNeverCollide) {
    // Cells of width or height 0 give an extent without area, and nothing is divided by a cell size of 0.
    const RasterMap narrow = raster(3, 2, 0, 4, {{0, 0}, {2, 1}});
    const RasterMap flat = raster(3, 2, 4, 0, {{0, 0}, {2, 1}});
    const PixelMap pixelmap = solidPixels(12, 8);
    const RectMap rectmap = rects({{-5, -5, 20, 20}});
    const Rect none(0, 0, 0, 0);
    const Rect pixels(0, 0, 12, 8);
    const Rect bounds(-5, -5, 20, 20);
    const Rect one(0, 0, 1, 1);
    // Each map runs through the same examples; the part `none` of an extent without area is
    // accepted.
    for (const RasterMap* r : {&narrow, &flat}) {
        expectAll({
            {"with a pixel map", byCorner(*r, {0, 0}, pixelmap, {0, 0}), false},
            {"... by centre", byCenter(*r, {0, 0}, pixelmap, {0, 0}), false},
            {"... a part", byCorner(*r, {0, 0}, none, pixelmap, {0, 0}, pixels), false},
            {"... by centre", byCenter(*r, {0, 0}, none, pixelmap, {0, 0}, pixels), false},
            {"with rectangles", byCorner(*r, {0, 0}, rectmap, {0, 0}), false},
            {"... by centre", byCenter(*r, {0, 0}, rectmap, {0, 0}), false},
            {"... a part", byCorner(*r, {0, 0}, none, rectmap, {0, 0}, bounds), false},
            {"... by centre", byCenter(*r, {0, 0}, none, rectmap, {0, 0}, bounds), false},
            {"with a raster map", byCorner(*r, {0, 0}, *r, {0, 0}), false},
            {"... a part by centre", byCenter(*r, {0, 0}, one, *r, {0, 0}, one), false},
        });
        // Any part with area lies outside r's extent, so a 1 x 1 part of r is refused with that
        // pairing's message.
        EXPECT_EQ(test::messageOf([&] {
                      pixelmap.isCollisionByCorner({0, 0}, pixels, *r, {0, 0}, one);
                  }),
                  "rastermap doesn't fully cover rect");
        EXPECT_EQ(test::messageOf([&] {
                      r->isCollisionByCenter({0, 0}, one, rectmap, {0, 0}, one);
                  }),
                  "rastermap doesnt fully cover rect2");
    }
}

TEST(Collision, LargeMapsDoNotWrap) {
    // 65537 cells of 65536 pixels: 2^32 + 2^16 pixels, which 32 bits would wrap to 65536. Placed at
    // INT_MIN, its solid cell (pixels 2^32 - 2^16 to 2^32 - 1) lands just below INT_MAX + 1.
    const RasterMap wideRaster = raster(65537, 1, 65536, 1, {{65535, 0}});
    // Solid cell 65535 spans pixels 2^32 - 2^16 to 2^32 - 1. At corner INT_MIN = -2^31 they land
    // at 2^31 - 2^16 to INT_MAX, so a dot at INT_MAX - 1 meets them, while a dot 65536 further
    // left falls on cell 65534, which isn't solid.
    const PixelMap dot = solidPixels(1, 1);
    const RectMap unit = rects({{0, 0, 1, 1}});
    // A rectangle reaching past INT_MAX, and bounds wider than int.
    const RectMap farEdge = rects({{INT_MAX - 1, 0, 10, 1}});
    // spread's bounds run from INT_MIN to INT_MAX, 2^32 - 1 wide; at corner INT_MIN its far
    // rectangle lands back at INT_MAX - 1.
    const RectMap spread = rects({{INT_MIN, 0, 1, 1}, {INT_MAX - 1, 0, 1, 1}});
    // Without rows a raster map can be as wide as its sizes allow.
    const RasterMap widest = raster(UINT_MAX, 0, UINT_MAX, 1, {});
    const Rect one(0, 0, 1, 1);
    // farPart begins where farEdge's rectangle does and stays inside it. Placed at corner 0 it
    // covers 0 to 4, so a dot at 3 hits.
    const Rect farPart(INT_MAX - 1, 0, 5, 1);
    // By centre, the raster is offset by half of 2^32 + 2^16, so centre 2^15 gives corner 2^15 -
    // 2^31 - 2^15 = INT_MIN, as in the corner cases. The part (INT_MAX - 9, 0, 10, 1) lies in cell
    // 32767, which isn't solid, so that example is false. The last example puts two maps at
    // opposite ends of int on both axes, and it must answer false without throwing.
    expectAll({
        {"the last cells of a wide raster", byCorner(wideRaster, {INT_MIN, 0}, dot, {INT_MAX - 1, 0}), true},
        {"... the cell before", byCorner(wideRaster, {INT_MIN, 0}, dot, {INT_MAX - 1 - 65536, 0}), false},
        {"... by centre", byCenter(wideRaster, {32768, 0}, dot, {INT_MAX - 1, 0}), true},
        {"... against rectangles", byCorner(wideRaster, {INT_MIN, 0}, unit, {INT_MAX - 1, 0}), true},
        {"a part far along a wide raster",
         byCorner(wideRaster, {0, 0}, {INT_MAX - 9, 0, 10, 1}, dot, {5, 0}, one), false},
        {"a part of a rectangle past INT_MAX", byCorner(farEdge, {0, 0}, farPart, dot, {3, 0}, one), true},
        {"... against rectangles", byCorner(farEdge, {0, 0}, farPart, unit, {3, 0}, one), true},
        {"the far rectangle of wide bounds", byCorner(spread, {INT_MIN, 0}, unit, {INT_MAX - 1, 0}), true},
        {"... against a pixel map", byCorner(spread, {INT_MIN, 0}, dot, {INT_MAX - 1, 0}), true},
        {"the widest raster covers a long part",
         byCorner(widest, {0, 0}, {0, 0, INT_MAX, 0}, dot, {0, 0}, one), false},
        {"... by centre", byCenter(widest, {0, 0}, {5, 0, INT_MAX - 5, 0}, unit, {0, 0}, one), false},
        {"... whole", byCenter(widest, {INT_MAX, INT_MAX}, dot, {INT_MIN, INT_MIN}), false},
        {"centres at the ends of int", byCenter(dot, {INT_MIN, INT_MAX}, unit, {INT_MAX, INT_MIN}), false},
    });
}

// Each unordered pairing of map kinds is compared once with its own fixed seed, and its swapped
// calls cover the other order.
TEST(Collision, PixelMapsMatchTheReference) {
    compareWithReference<PixelMap, PixelMap>(101);
    compareWithReference<PixelMap, RasterMap>(102);
    compareWithReference<PixelMap, RectMap>(103);
}

TEST(Collision, RasterMapsMatchTheReference) {
    compareWithReference<RasterMap, RasterMap>(201);
    compareWithReference<RasterMap, RectMap>(202);
}

TEST(Collision, RectangleMapsMatchTheReference) {
    compareWithReference<RectMap, RectMap>(301);
}
