#include "framework/tmx/render/Map.h"

#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/Tmx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace test::tmx;

namespace {

constexpr Rgb BACKDROP = {0, 0, 0};

// What a target should show: the backdrop with tiles painted over it in drawing order, clipped to the bitmap.
struct Picture {
    int width;
    int height;
    std::vector<Rgb> pixels;

    Picture(int width, int height) : width(width), height(height), pixels(width * height, BACKDROP) {}

    void paint(int x, int y, int w, int h, Rgb colour) {
        for (int py = std::max(y, 0); py < std::min(y + h, height); ++py)
            for (int px = std::max(x, 0); px < std::min(x + w, width); ++px)
                pixels[py * width + px] = colour;
    }
};

// Compares every pixel and names the first one that differs.
testing::AssertionResult shows(const gfx::Bmp& target, const Picture& picture) {
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (target.getPixel(x, y) != shown(picture.pixels[y * picture.width + x]) && wrong++ == 0)
                first << "first at (" << x << ", " << y << "): drawn " << std::hex << target.getPixel(x, y)
                      << ", expected " << shown(picture.pixels[y * picture.width + x]);
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ, " << first.str();
}

gfx::Bmp blankTarget(int width, int height) {
    gfx::Bmp target(width, height);
    fill(target, 0, 0, width, height, BACKDROP);
    return target;
}

std::string tileset(u32 firstgid, const std::string& image, u32 tilewidth, u32 tileheight, u32 margin = 0,
                    u32 spacing = 0) {
    return "<tileset firstgid=\"" + std::to_string(firstgid) + "\" name=\"" + image + "\" tilewidth=\"" +
           std::to_string(tilewidth) + "\" tileheight=\"" + std::to_string(tileheight) + "\" margin=\"" +
           std::to_string(margin) + "\" spacing=\"" + std::to_string(spacing) + "\"><image source=\"" +
           image + "\"/></tileset>";
}

std::string csvLayer(u32 width, u32 height, const std::vector<u32>& cells) {
    std::string text;
    for (u32 cell : cells)
        text += (text.empty() ? "" : ",") + std::to_string(cell);
    return "<layer name=\"tiles\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><data encoding=\"csv\">" + text + "</data></layer>";
}

std::string mapAttributes(const char* orientation, u32 width, u32 height, u32 tilewidth, u32 tileheight) {
    return std::string("version=\"1.0\" orientation=\"") + orientation + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tilewidth) + "\" tileheight=\"" + std::to_string(tileheight) + "\"";
}

// Swaps the standard error stream for a string while it lives.
class CapturedErrors {
public:
    CapturedErrors() : saved(std::cerr.rdbuf(text.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(saved); }
    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* saved;
};

} // namespace

class RenderMapTest : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    tmx::render::Map load(const std::string& attributes, const std::string& children) {
        return tmx::render::Map(Path(dir.write("map.tmx", tmxDocument(attributes, children))));
    }

    test::TempDir dir;
};

TEST_F(RenderMapTest, OrthogonalScanCoversTheRectangleAndItsInclusiveEdges) {
    // A full 10 x 10 layer whose cell (x, y) holds gid 1 + 10y + x, each gid in a colour of its own.
    writeTileImage(dir, "tiles.bmp", 80, 80, 8, 8);
    std::vector<u32> cells;
    for (u32 gid = 1; gid <= 100; ++gid)
        cells.push_back(gid);
    const tmx::render::Map map = load(mapAttributes("orthogonal", 10, 10, 8, 8),
                                      tileset(1, "tiles.bmp", 8, 8) + csvLayer(10, 10, cells));
    struct Case {
        int rx, ry, px, py;
        int firstcolumn, lastcolumn, firstrow, lastrow;
    };
    const Case cases[] = {
        {8, 8, 0, 0, 0, 2, 0, 2},       // column and row 2 start on the rectangle's far edges and are drawn
        {8, 8, 4, 4, 0, 2, 0, 2},       // tiles at -4, 4 and 12 from the rectangle's corner
        {0, 0, 4, 4, 0, 2, 0, 2},       // the same, partly left of and above the bitmap
        {8, 8, 0, -10, 0, 2, 0, 0},     // rows start at 0, drawn 10 pixels down
        {8, 8, -4, 0, 0, 1, 0, 2},      //
        {8, 8, -16, 0, 0, 0, 0, 2},     // P.x + width is 0: column 0 lands on the far edge
        {8, 8, -17, 0, 0, -1, 0, -1},   // P.x + width is below 0: nothing
        {8, 8, 64, 64, 8, 9, 8, 9},     // the last column and row are the layer's
        {8, 8, 200, 200, 25, 9, 25, 9}, // beyond the layer
    };
    for (const Case& c : cases) {
        const geo::Rect<int, int> rect(c.rx, c.ry, 16, 16);
        gfx::Bmp target = blankTarget(48, 48);
        map.drawByCorner(rect, geo::Point<int>(c.px, c.py), &target);
        Picture expected(48, 48);
        for (int ty = c.firstrow; ty <= c.lastrow; ++ty)
            for (int tx = c.firstcolumn; tx <= c.lastcolumn; ++tx)
                expected.paint(rect.x + tx * 8 - c.px, rect.y + ty * 8 - c.py, 8, 8,
                               tileColour(ty * 10 + tx));
        EXPECT_TRUE(shows(target, expected))
            << "R at (" << c.rx << ", " << c.ry << "), P = (" << c.px << ", " << c.py << ")";
    }

    // The centred twin draws nothing at all.
    gfx::Bmp target = blankTarget(48, 48);
    map.drawByCenter(geo::Rect<int, int>(8, 8, 16, 16), geo::Point<int>(0, 0), &target);
    EXPECT_TRUE(shows(target, Picture(48, 48)));
}

TEST_F(RenderMapTest, TilesLargerThanTheGridStandOnTheirCellsBottomLeft) {
    writeTileImage(dir, "small.bmp", 16, 8, 8, 8, 0, 0, 0);
    writeTileImage(dir, "tall.bmp", 16, 16, 8, 16, 0, 0, 200);
    writeTileImage(dir, "wide.bmp", 32, 8, 16, 8, 0, 0, 300);
    // gids: 1-2 small, 3-4 tall (8 x 16), 5-6 wide (16 x 8), on a grid of 8 x 8.
    const std::vector<u32> cells = {
        0, 0, 0, 0, 0, 0, //
        1, 2, 0, 0, 0, 0, // (0, 1) lies left of the rectangle; (1, 1) reaches into it
        5, 0, 0, 0, 0, 0, // a wide tile from a column left of the scan a normal tile would start at
        0, 0, 0, 0, 0, 0, //
        0, 0, 3, 0, 0, 0, // a tall tile from the row below the rectangle reaches up into it
        0, 0, 0, 4, 0, 0, // too far down to reach it
    };
    const tmx::render::Map map = load(mapAttributes("orthogonal", 6, 6, 8, 8),
                                      tileset(1, "small.bmp", 8, 8) + tileset(3, "tall.bmp", 8, 16) +
                                          tileset(5, "wide.bmp", 16, 8) + csvLayer(6, 6, cells));
    gfx::Bmp target = blankTarget(64, 64);
    map.drawByCorner(geo::Rect<int, int>(16, 16, 16, 16), geo::Point<int>(10, 10), &target);

    Picture expected(64, 64);
    expected.paint(14, 14, 8, 8, tileColour(1));
    expected.paint(6, 22, 16, 8, tileColour(300));
    expected.paint(22, 30, 8, 16, tileColour(200));
    EXPECT_TRUE(shows(target, expected));
}

TEST_F(RenderMapTest, GidsAreLookedUpAcrossTilesetsAndCutWithMarginAndSpacing) {
    // 3 x 3 tiles for gids 1-9; 3 x 2 tiles for gids 10-15 with margin 1 and spacing 2, in an image with
    // four spare rows below its tiles.
    writeTileImage(dir, "first.bmp", 24, 24, 8, 8, 0, 0, 0);
    writeTileImage(dir, "second.bmp", 31, 25, 8, 8, 1, 2, 50);
    const tmx::render::Map map = load(mapAttributes("orthogonal", 6, 1, 8, 8),
                                      tileset(1, "first.bmp", 8, 8) + tileset(10, "second.bmp", 8, 8, 1, 2) +
                                          csvLayer(6, 1, {9, 10, 15, 16, 5000, 1}));
    gfx::Bmp target = blankTarget(48, 8);
    map.drawByCorner(geo::Rect<int, int>(0, 0, 48, 8), geo::Point<int>(0, 0), &target);

    Picture expected(48, 8);
    expected.paint(0, 0, 8, 8, tileColour(8));
    expected.paint(8, 0, 8, 8, tileColour(50));
    expected.paint(16, 0, 8, 8, tileColour(55));
    // Beyond every range the last tileset draws what its image holds below its tiles, or nothing.
    expected.paint(24, 0, 8, 4, GAP);
    expected.paint(40, 0, 8, 8, tileColour(0));
    EXPECT_TRUE(shows(target, expected));
}

TEST_F(RenderMapTest, IsometricCellsLandOnTheirDiamondsAndAreCulledStrictly) {
    writeTileImage(dir, "iso.bmp", 64, 32, 64, 32, 0, 0, 0);
    writeTileImage(dir, "isowide.bmp", 96, 32, 96, 32, 0, 0, 1);
    const std::string attributes = mapAttributes("isometric", 8, 8, 64, 32);
    const std::string tilesets[] = {tileset(1, "iso.bmp", 64, 32),
                                    tileset(1, "iso.bmp", 64, 32) + tileset(2, "isowide.bmp", 96, 32)};
    const geo::Rect<int, int> rect(100, 60, 192, 160);

    struct Case {
        int px, py;
        int tx, ty;
        bool wide; // with a second tileset of tiles 96 wide
        u32 gid;
        bool drawn;
        int x, y; // from the rectangle's corner
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, 1, true, -32, 0},
        {0, 0, 1, 0, false, 1, true, 0, 16},
        {0, 0, 0, 1, false, 1, true, -64, 16}, // its right edge touches the rectangle
        {0, 0, 0, 2, false, 1, false, 0, 0},   // wholly left of it
        {35, 0, 1, 0, false, 1, true, -32, 0}, // one tile edge along the column axis
        {10, 0, 0, 0, false, 1, true, -40, -4},
        {0, 0, 6, 0, false, 1, true, 160, 96},
        {0, 0, 7, 0, false, 1, false, 0, 0}, // would start on the right edge
        {0, 0, 5, 4, false, 1, true, 0, 144},
        {0, 0, 5, 5, false, 1, false, 0, 0}, // would start on the bottom edge
        {0, 0, 0, 0, true, 2, true, -33, 0},
        {0, 0, 0, 0, true, 1, true, -33, 0},
    };
    for (const Case& c : cases) {
        std::vector<u32> cells(64, 0);
        cells[c.ty * 8 + c.tx] = c.gid;
        const tmx::render::Map map = load(attributes, tilesets[c.wide] + csvLayer(8, 8, cells));
        gfx::Bmp target = blankTarget(400, 300);
        map.drawByCorner(rect, geo::Point<int>(c.px, c.py), &target);
        Picture expected(400, 300);
        if (c.drawn)
            expected.paint(rect.x + c.x, rect.y + c.y, c.gid == 2 ? 96 : 64, 32, tileColour(c.gid - 1));
        EXPECT_TRUE(shows(target, expected))
            << "P = (" << c.px << ", " << c.py << "), cell (" << c.tx << ", " << c.ty << ")";
    }
}

TEST_F(RenderMapTest, IsometricScreenRowsAreDrawnBackToFront) {
    writeTileImage(dir, "iso.bmp", 128, 32, 64, 32, 0, 0, 0);
    // Cell (1, 0) lies one screen row below cell (0, 0) and overlaps it: it must be drawn later.
    const tmx::render::Map map = load(mapAttributes("isometric", 2, 2, 64, 32),
                                      tileset(1, "iso.bmp", 64, 32) + csvLayer(2, 2, {1, 2, 0, 0}));
    gfx::Bmp target = blankTarget(200, 100);
    map.drawByCorner(geo::Rect<int, int>(50, 0, 100, 100), geo::Point<int>(0, 0), &target);
    Picture expected(200, 100);
    expected.paint(18, 0, 64, 32, tileColour(0));
    expected.paint(50, 16, 64, 32, tileColour(1));
    EXPECT_TRUE(shows(target, expected));
}

TEST_F(RenderMapTest, SizesTheScanCannotWalkDrawNothing) {
    writeTileImage(dir, "tiles.bmp", 16, 16, 8, 8);
    struct Case {
        tmx::base::ORIENTATION orientation;
        u32 tilewidth, tileheight;
        u32 width, height;
    };
    const Case cases[] = {
        {tmx::base::ORTHOGONAL, 0, 8, 4, 4}, {tmx::base::ORTHOGONAL, 8, 0, 4, 4},
        {tmx::base::ORTHOGONAL, 8, 8, 0, 0}, {tmx::base::ISOMETRIC, 1, 8, 4, 4},
        {tmx::base::ISOMETRIC, 8, 1, 4, 4},  {tmx::base::ISOMETRIC, 0, 0, 4, 4},
        {tmx::base::ISOMETRIC, 8, 8, 0, 0},
    };
    for (const Case& c : cases) {
        tmx::render::Map map;
        map.setOrientation(c.orientation);
        map.setTileWidth(c.tilewidth);
        map.setTileHeight(c.tileheight);
        map.setWidth(c.width);
        map.setHeight(c.height);
        map.addTileset(Path(dir.file("tiles.bmp")), "tiles", 8, 8, 0, 0);
        auto& layer = dynamic_cast<tmx::base::TileLayer&>(map.addLayer(0, tmx::base::LAYER_TILELAYER));
        for (unsigned y = 0; y < c.height; ++y)
            for (unsigned x = 0; x < c.width; ++x)
                layer.setTile(x, y, 1);
        gfx::Bmp target = blankTarget(32, 32);
        map.drawByCorner(geo::Rect<int, int>(0, 0, 32, 32), geo::Point<int>(0, 0), &target);
        EXPECT_TRUE(shows(target, Picture(32, 32)))
            << c.orientation << " " << c.tilewidth << "x" << c.tileheight;
    }
}

// Layer sizes and source corners come from outside: the scan walks only cells that exist, so a layer of
// billions of rows without data, a corner billions of pixels away or a rectangle of billions of rows costs
// no more than the layer's cells.
TEST_F(RenderMapTest, OnlyCellsThatExistAreWalked) {
    writeTileImage(dir, "tiles.bmp", 8, 8, 8, 8);
    const std::string set = tileset(1, "tiles.bmp", 8, 8);
    const std::string huge = "<layer name=\"l\" width=\"-1\" height=\"-1\"/>";
    const std::string unwide = "<layer name=\"l\" width=\"0\" height=\"-1\"><data/></layer>";
    const std::string one = csvLayer(1, 1, {1});
    struct Case {
        const char* orientation;
        u32 grid;
        std::string layer;
        geo::Point<int> corner;
        geo::Rect<int, int> rect;
        bool drawn;
        int x, y;
    };
    const Case cases[] = {
        {"orthogonal", 1, unwide, {0, 0}, {0, 0, 16, INT_MAX}, false, 0, 0},
        {"orthogonal", 1, huge, {0, 0}, {0, 0, INT_MAX, INT_MAX}, false, 0, 0},
        {"orthogonal", 8, one, {0, 0}, {0, 0, INT_MAX, INT_MAX}, true, 0, 0},
        {"isometric", 8, huge, {0, 0}, {0, 0, INT_MAX, INT_MAX}, false, 0, 0},
        {"isometric", 8, one, {INT_MIN, INT_MIN}, {0, 0, INT_MAX, INT_MAX}, false, 0, 0},
        {"isometric", 8, one, {0, 0}, {0, 0, 16, INT_MAX}, true, -4, 0},
        {"isometric", 8, one, {0, 0}, {0, 0, INT_MAX, 16}, true, -4, 0},
    };
    for (const Case& c : cases) {
        const tmx::render::Map map = load(mapAttributes(c.orientation, 1, 1, c.grid, c.grid), set + c.layer);
        gfx::Bmp target = blankTarget(16, 16);
        map.drawByCorner(c.rect, c.corner, &target);
        Picture expected(16, 16);
        if (c.drawn)
            expected.paint(c.x, c.y, 8, 8, tileColour(0));
        EXPECT_TRUE(shows(target, expected)) << c.orientation << " " << c.layer;
    }
}

// Each line of a full layer (a row, or a diagonal of an isometric map) in a colour of its own, drawn at
// corners all over a span onto a target that holds every tile drawn whole: no drawing shows more lines than
// the renderer says it walks, and an orthogonal one, whose every walked row is drawn, reaches that many.
TEST_F(RenderMapTest, NoDrawingShowsMoreLinesThanTheMostItWalks) {
    struct Case {
        const char* orientation;
        u32 tw, th; // the grid's
        u32 sw, sh; // the tiles'
        u64 most;   // the renderer's answer for a rectangle 40 high
        bool reached;
    };
    const Case cases[] = {
        {"orthogonal", 8, 8, 8, 8, 6, true},     {"orthogonal", 8, 8, 8, 16, 7, true},
        {"orthogonal", 8, 6, 8, 6, 8, true},     {"isometric", 16, 8, 16, 8, 18, false},
        {"isometric", 16, 8, 16, 16, 20, false}, {"isometric", 8, 8, 8, 8, 18, false},
    };
    const u32 size = 16;
    const geo::Rect<int, int> rect(60, 60, 48, 40);
    for (const Case& c : cases) {
        const bool isometric = std::string(c.orientation) == "isometric";
        writeTileImage(dir, "lines.bmp", c.sw * 2 * size, c.sh, c.sw, c.sh);
        std::vector<u32> cells;
        for (u32 y = 0; y < size; ++y)
            for (u32 x = 0; x < size; ++x)
                cells.push_back(1 + (isometric ? x + y : y));
        const tmx::render::Map map = load(mapAttributes(c.orientation, size, size, c.tw, c.th),
                                          tileset(1, "lines.bmp", c.sw, c.sh) + csvLayer(size, size, cells));
        EXPECT_EQ(map.getWalkedLinesMax(rect.height), c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        u64 shown_most = 0;
        // A line shows at least 4 pixels of each tile, so every other pixel tells them all.
        for (int px = isometric ? 16 : -5; px <= (isometric ? 40 : 5); px += isometric ? 6 : 10)
            for (int py = isometric ? 16 : -12; py <= (isometric ? 40 : 12); py += isometric ? 2 : 1) {
                gfx::Bmp target = blankTarget(180, 180);
                map.drawByCorner(rect, geo::Point<int>(px, py), &target);
                std::set<u32> colours;
                for (int y = 0; y < 180; y += 2)
                    for (int x = 0; x < 180; x += 2)
                        colours.insert(target.getPixel(x, y));
                colours.erase(shown(BACKDROP));
                shown_most = std::max<u64>(shown_most, colours.size());
            }
        EXPECT_LE(shown_most, c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        if (c.reached) {
            EXPECT_EQ(shown_most, c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        }
    }

    // Nothing is walked where nothing is drawn.
    for (const char* orientation : {"hexagonal", "staggered", ""}) {
        const tmx::render::Map map =
            load(mapAttributes(orientation, 2, 2, 8, 8), csvLayer(2, 2, {0, 0, 0, 0}));
        EXPECT_EQ(map.getWalkedLinesMax(480), 0u) << orientation;
    }
    tmx::render::Map flat;
    flat.setOrientation(tmx::base::ISOMETRIC);
    flat.setTileWidth(1);
    flat.setTileHeight(8);
    EXPECT_EQ(flat.getWalkedLinesMax(480), 0u);
    flat.setOrientation(tmx::base::ORTHOGONAL);
    flat.setTileWidth(0);
    EXPECT_EQ(flat.getWalkedLinesMax(480), 0u);
}

// Each cell of a 6 x 6 layer drawn alone, the pixels it covers counted: no pixel lies under more tiles than
// the renderer says, and an orthogonal grid reaches that many.
TEST_F(RenderMapTest, NoPixelLiesUnderMoreTilesThanTheDeepestCover) {
    struct Case {
        tmx::base::ORIENTATION orientation;
        u32 tw, th; // the grid's
        u32 sw, sh; // the tiles'
        u64 most;
        bool reached;
    };
    const Case cases[] = {
        {tmx::base::ORTHOGONAL, 8, 8, 8, 8, 1, true},     {tmx::base::ORTHOGONAL, 8, 8, 4, 4, 1, true},
        {tmx::base::ORTHOGONAL, 8, 8, 20, 12, 6, true},   {tmx::base::ISOMETRIC, 16, 8, 16, 8, 4, false},
        {tmx::base::ISOMETRIC, 16, 8, 32, 24, 24, false},
    };
    const u32 size = 6;
    for (const Case& c : cases) {
        writeTileImage(dir, "tile.bmp", c.sw, c.sh, c.sw, c.sh);
        tmx::render::Map map;
        map.setOrientation(c.orientation);
        map.setTileWidth(c.tw);
        map.setTileHeight(c.th);
        map.setWidth(size);
        map.setHeight(size);
        map.addTileset(Path(dir.file("tile.bmp")), "tile", c.sw, c.sh, 0, 0);
        auto& layer = dynamic_cast<tmx::base::TileLayer&>(map.addLayer(0, tmx::base::LAYER_TILELAYER));
        EXPECT_EQ(map.getCoverDepthMax(), c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        std::vector<u32> under(200 * 200, 0);
        for (u32 cell = 0; cell < size * size; ++cell) {
            layer.setTile(cell % size, cell / size, 1);
            gfx::Bmp target = blankTarget(200, 200);
            map.drawByCorner(geo::Rect<int, int>(60, 60, 80, 80), geo::Point<int>(0, 0), &target);
            for (int p = 0; p < 200 * 200; ++p)
                under[p] += target.getPixel(p % 200, p / 200) != shown(BACKDROP);
            layer.setTile(cell % size, cell / size, 0);
        }
        const u64 deepest = *std::max_element(under.begin(), under.end());
        EXPECT_LE(deepest, c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        if (c.reached) {
            EXPECT_EQ(deepest, c.most) << c.orientation << " " << c.sw << "x" << c.sh;
        }
    }
    tmx::render::Map unknown;
    unknown.setTileWidth(8);
    unknown.setTileHeight(8);
    EXPECT_EQ(unknown.getCoverDepthMax(), 0u);
}

TEST_F(RenderMapTest, UnknownOrientationsAndMissingTilesets) {
    writeTileImage(dir, "tiles.bmp", 16, 16, 8, 8);
    const std::string layers = csvLayer(2, 2, {1, 1, 1, 1}) +
                               "<objectgroup name=\"g\" width=\"2\" height=\"2\"/>" +
                               csvLayer(2, 2, {1, 1, 1, 1});
    const tmx::render::Map unknown =
        load(mapAttributes("hexagonal", 2, 2, 8, 8), tileset(1, "tiles.bmp", 8, 8) + layers);
    gfx::Bmp target = blankTarget(16, 16);
    {
        CapturedErrors errors;
        unknown.drawByCorner(geo::Rect<int, int>(0, 0, 16, 16), geo::Point<int>(0, 0), &target);
        EXPECT_EQ(errors.str(), "Not known\nNot known\n");
    }
    EXPECT_TRUE(shows(target, Picture(16, 16)));

    const tmx::render::Map bare = load(mapAttributes("orthogonal", 2, 2, 8, 8), csvLayer(2, 2, {0, 0, 0, 5}));
    EXPECT_EQ(test::messageOf([&] {
                  bare.drawByCorner(geo::Rect<int, int>(0, 0, 16, 16), geo::Point<int>(0, 0), &target);
              }),
              "No tileset found for gid 5");
    // With nothing to look up, nothing fails.
    bare.drawByCorner(geo::Rect<int, int>(0, 0, 16, 16), geo::Point<int>(-17, 0), &target);
}

TEST_F(RenderMapTest, ALevelShapedMapLoadsAndDraws) {
    // One tileset of 42 tiles (7 x 6), one CSV layer whose cells name shapes 1 to 42 or are empty.
    writeTileImage(dir, "level/tiles.png.bmp", 56, 48, 8, 8);
    std::vector<u32> cells;
    for (u32 i = 0; i < 7 * 9; ++i)
        cells.push_back(i % 9 == 4 ? 0 : i % 43);
    const std::string rows = [&] {
        std::string text;
        for (u32 y = 0; y < 9; ++y) {
            for (u32 x = 0; x < 7; ++x)
                text += std::to_string(cells[y * 7 + x]) + ",";
            text += "\n";
        }
        return text.substr(0, text.size() - 2);
    }();
    const std::string file =
        dir.write("level/easy_1.tmx",
                  tmxDocument(mapAttributes("orthogonal", 7, 9, 8, 8),
                              "<properties><property name=\"speed\" value=\"0.25\"/>"
                              "<property name=\"background\" value=\"bg.png\"/></properties>"
                              "<tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"8\" tileheight=\"8\">"
                              "<image source=\"tiles.png.bmp\" trans=\"ff00ff\"/></tileset>"
                              "<layer name=\"level\" width=\"7\" height=\"9\"><data encoding=\"csv\">\n" +
                                  rows + "\n</data></layer>"));
    tmx::render::Map map;
    map.load(Path(file));
    EXPECT_EQ(map.getProperties().getValue("speed"), "0.25");
    EXPECT_EQ(map.getProperties().getValue("background"), "bg.png");
    ASSERT_EQ(map.getTilesetCount(), 1u);
    EXPECT_EQ(map.getTileset(0).getTileCount(), 42u);
    ASSERT_EQ(map.getLayerCount(), 1u);
    ASSERT_EQ(map.getLayer(0).getType(), tmx::base::LAYER_TILELAYER);
    const auto& layer = dynamic_cast<const tmx::base::TileLayer&>(map.getLayer(0));
    for (u32 y = 0; y < 9; ++y)
        for (u32 x = 0; x < 7; ++x)
            ASSERT_EQ(layer.getTile(x, y), cells[y * 7 + x]) << x << ", " << y;

    // A copy draws on its own once the loaded map is gone.
    auto source = std::make_unique<tmx::render::Map>(Path(file));
    const tmx::render::Map copy(*source);
    source.reset();
    for (const tmx::render::Map* drawn : {static_cast<const tmx::render::Map*>(&map), &copy}) {
        gfx::Bmp target = blankTarget(56, 72);
        drawn->drawByCorner(geo::Rect<int, int>(0, 0, 56, 72), geo::Point<int>(0, 0), &target);
        Picture expected(56, 72);
        for (u32 y = 0; y < 9; ++y)
            for (u32 x = 0; x < 7; ++x)
                if (cells[y * 7 + x] != 0)
                    expected.paint(x * 8, y * 8, 8, 8, tileColour(cells[y * 7 + x] - 1));
        EXPECT_TRUE(shows(target, expected));
    }
}

TEST_F(RenderMapTest, LoadingReplacesTheMapAndCopiesFromTheBase) {
    writeTileImage(dir, "tiles.bmp", 16, 16, 8, 8);
    const tmx::base::Map base(
        Path(dir.write("base.tmx", tmxDocument(mapAttributes("orthogonal", 2, 1, 8, 8),
                                               tileset(1, "tiles.bmp", 8, 8) + csvLayer(2, 1, {4, 2})))));
    tmx::render::Map map(base);
    map.load(map);
    ASSERT_EQ(map.getLayerCount(), 1u);
    EXPECT_EQ(&dynamic_cast<const tmx::base::TileLayer&>(map.getLayer(0)).getMap(), &map);
    gfx::Bmp target = blankTarget(16, 8);
    map.drawByCorner(geo::Rect<int, int>(0, 0, 16, 8), geo::Point<int>(0, 0), &target);
    Picture expected(16, 8);
    expected.paint(0, 0, 8, 8, tileColour(3));
    expected.paint(8, 0, 8, 8, tileColour(1));
    EXPECT_TRUE(shows(target, expected));

    map.load(Path(dir.write("other.tmx", tmxDocument(mapAttributes("isometric", 1, 1, 8, 8), ""))));
    EXPECT_EQ(map.getLayerCount(), 0u);
    EXPECT_EQ(map.getTilesetCount(), 0u);
    EXPECT_EQ(map.getOrientation(), tmx::base::ISOMETRIC);
}
