/*
 * Checks BmpFont, a gfx::Bmp whose image is a grid of 16 columns of character cells, where a
 * character's code picks its cell and drawing copies cells side by side onto a target. The fixture
 * opens the media layer and gives each test a 200 x 200 black canvas. painted() lists every pixel
 * drawing changed from black, so glyph colours must not be black.
 */
#include "framework/font/BmpFont.h"

#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using font::BmpFont;

namespace {

// getPixel returns packed RGBA, so black is compared in that form.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

// A glyph image of `rows` rows of 16 cells, each `cw` x `ch`, all transparent.
gfx::Bmp blankGrid(int cw, int ch, int rows) {
    gfx::Bmp grid(static_cast<u32>(16 * cw), static_cast<u32>(rows * ch));
    // Transparent cells draw nothing, so only painted cells reach the canvas.
    grid.fillEntirely(gfx::Color(grid.getTransparentColor()));
    return grid;
}

void paintCell(gfx::Bmp& grid, int column, int row, int cw, int ch, gfx::COLOR color) {
    grid.drawBox(geo::Rect<int, int>(column * cw, row * ch, cw, ch), gfx::Color(color));
}

class BmpFontTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        canvas.load(200, 200);
        canvas.fillEntirely(gfx::Color(gfx::BLACK));
    }

    // The pixels of `canvas` that are not black, as (x, y) pairs in reading order.
    std::vector<std::pair<u32, u32>> painted() const {
        std::vector<std::pair<u32, u32>> found;
        for (u32 y = 0; y < canvas.getHeight(); ++y)
            for (u32 x = 0; x < canvas.getWidth(); ++x)
                if (canvas.getPixel(x, y) != BLACK)
                    found.emplace_back(x, y);
        return found;
    }

    gfx::Bmp canvas;
};

} // namespace

TEST_F(BmpFontTest, CellSizeFollowsTheImage) {
    struct Case {
        u32 width, height, cw, ch;
    };
    // Cell width is the image width over 16, rounded down. The height was divided by 16 for 256 x
    // 256 and 40 x 41, but by 8 for 256 x 128 and 160 x 100, giving 12 from 100.
    const Case cases[] = {{256, 256, 16, 16}, {256, 128, 16, 16}, {160, 100, 10, 12}, {40, 41, 2, 2}};
    for (const Case& c : cases) {
        const BmpFont font(gfx::Bmp(c.width, c.height));
        EXPECT_EQ(font.getCharacterWidth(), c.cw) << c.width << "x" << c.height;
        EXPECT_EQ(font.getCharacterHeight(), c.ch) << c.width << "x" << c.height;
    }
    const BmpFont empty;
    EXPECT_EQ(empty.getCharacterWidth(), 0u);
    EXPECT_EQ(empty.getCharacterHeight(), 0u);
}

TEST_F(BmpFontTest, EachCharacterIsTheCellOfItsCodeOneCellFurtherOn) {
    // 16 rows of 16 cells of 2 x 3 make a 32 x 48 image; the cell at column c and row r holds code
    // 16 * r + c, so column 1 of row 4 is 65.
    gfx::Bmp grid = blankGrid(2, 3, 16);
    paintCell(grid, 1, 4, 2, 3, gfx::RED);    // 'A', code 65
    paintCell(grid, 10, 0, 2, 3, gfx::GREEN); // '\n', code 10
    paintCell(grid, 1, 12, 2, 3, gfx::BLUE);  // code 193
    const BmpFont font(grid);
    // The space's cell is transparent, so it draws nothing but still takes its place.
    font.drawByCorner(geo::Point<int>(5, 7), "A\n \xC1", &canvas);

    struct Case {
        u32 x;
        gfx::COLOR color;
    };
    // Each character advances one cell width, 2, from x = 5: 'A' at 5, the newline drawn as a
    // glyph at 7, the space at 9 and code 193 at 11, all on rows 7 to 9.
    const Case cases[] = {{5, gfx::RED}, {7, gfx::GREEN}, {11, gfx::BLUE}};
    for (const Case& c : cases)
        for (u32 y = 7; y < 10; ++y)
            for (u32 x = c.x; x < c.x + 2; ++x)
                EXPECT_EQ(canvas.getPixel(x, y), gfx::Color(c.color).getRGBA()) << x << "/" << y;
    EXPECT_EQ(painted().size(), 3u * 2 * 3);
}

TEST_F(BmpFontTest, CenteredTextStartsHalfItsSizeBack) {
    gfx::Bmp grid(128, 96); // 16 x 8 cells of 8 x 12
    grid.fillEntirely(gfx::Color(gfx::WHITE));
    const BmpFont font(grid);
    font.drawByCenter(geo::Point<int>(100, 100), "ABCDE", &canvas);
    const auto pixels = painted();
    ASSERT_EQ(pixels.size(), 40u * 12);
    // Five 8-wide cells make 40 x 12, so centring at (100, 100) starts at (80, 94) and ends at
    // (119, 105).
    EXPECT_EQ(pixels.front(), std::make_pair(80u, 94u));
    EXPECT_EQ(pixels.back(), std::make_pair(119u, 105u));
}

TEST_F(BmpFontTest, EmptyTextDrawsNothing) {
    gfx::Bmp grid(128, 96);
    grid.fillEntirely(gfx::Color(gfx::WHITE));
    const BmpFont font(grid);
    font.drawByCorner(geo::Point<int>(0, 0), "", &canvas);
    font.drawByCenter(geo::Point<int>(100, 100), "", &canvas);
    EXPECT_TRUE(painted().empty());
}

TEST_F(BmpFontTest, LoadsFromAFileAndFromItself) {
    test::TempDir dir;
    gfx::Bmp grid = blankGrid(2, 3, 16);
    paintCell(grid, 1, 4, 2, 3, gfx::RED);
    const std::string file = test::writeBmp(dir, "font.bmp", grid);

    BmpFont font{Path(file)};
    // Both reloads take their source from the font itself, and the path and cell size come through
    // them.
    font.load(font.getPath());
    font.load(static_cast<const gfx::Bmp&>(font));
    BmpFont& self = font;
    font = self;
    EXPECT_EQ(std::string(font.getPath()), file);
    EXPECT_EQ(font.getCharacterWidth(), 2u);
    EXPECT_EQ(font.getCharacterHeight(), 3u);
    font.drawByCorner(geo::Point<int>(0, 0), "A", &canvas);
    EXPECT_EQ(painted().size(), 2u * 3);

    // A failed load throws and leaves the font empty, with zero-sized cells and image.
    EXPECT_NE(test::messageOf([&] { font.load(Path(dir.file("missing.bmp"))); }), test::NO_EXCEPTION);
    EXPECT_EQ(font.getCharacterWidth(), 0u);
    EXPECT_EQ(font.getCharacterHeight(), 0u);
    EXPECT_EQ(font.getWidth(), 0u);
}

TEST_F(BmpFontTest, CopiesTakeTheImageAndItsCells) {
    gfx::Bmp grid = blankGrid(2, 3, 16);
    paintCell(grid, 1, 4, 2, 3, gfx::RED);
    const BmpFont original(grid);
    BmpFont copy(original);
    BmpFont assigned;
    assigned = original;
    for (const BmpFont* font : {&copy, &assigned}) {
        EXPECT_EQ(font->getCharacterWidth(), 2u);
        EXPECT_EQ(font->getCharacterHeight(), 3u);
        // The canvas is cleared for each font, so each count covers only that font's drawing.
        canvas.fillEntirely(gfx::Color(gfx::BLACK));
        font->drawByCorner(geo::Point<int>(0, 0), "A", &canvas);
        EXPECT_EQ(painted().size(), 2u * 3);
    }
}
