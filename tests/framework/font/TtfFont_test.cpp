#include "framework/font/TtfFont.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using font::TtfFont;

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();
const u32 WHITE = gfx::Color(gfx::WHITE).getRGBA();
const u32 RED = gfx::Color(gfx::RED).getRGBA();

struct Census {
    u32 matching = 0;                                           // pixels of the colour asked for
    u32 other = 0;                                              // pixels neither of it nor black
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // the box around the matching ones
};

Census census(const gfx::Bmp& bmp, u32 rgba) {
    Census c;
    for (u32 y = 0; y < bmp.getHeight(); ++y)
        for (u32 x = 0; x < bmp.getWidth(); ++x) {
            const u32 pixel = bmp.getPixel(x, y);
            if (pixel == rgba) {
                ++c.matching;
                c.left = std::min(c.left, static_cast<int>(x));
                c.top = std::min(c.top, static_cast<int>(y));
                c.right = std::max(c.right, static_cast<int>(x));
                c.bottom = std::max(c.bottom, static_cast<int>(y));
            } else if (pixel != BLACK) {
                ++c.other;
            }
        }
    return c;
}

class TtfFontTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        font.load(DEJAVU, 20);
        canvas.load(120, 60);
        canvas.fillEntirely(gfx::Color(gfx::BLACK));
    }

    TtfFont font;
    gfx::Bmp canvas;
};

} // namespace

TEST_F(TtfFontTest, MeasuresTextAtItsSize) {
    EXPECT_GT(font.getTextWidth("WW"), font.getTextWidth("ii"));
    EXPECT_GT(font.getTextWidth("ii"), 0u);
    EXPECT_EQ(font.getTextWidth(""), 0u);
    EXPECT_GT(font.getTextHeight("x"), 0u);

    const TtfFont larger(DEJAVU, 40);
    EXPECT_GT(larger.getTextWidth("WW"), font.getTextWidth("WW"));
    EXPECT_GT(larger.getTextHeight("WW"), font.getTextHeight("WW"));
}

TEST_F(TtfFontTest, SolidTextLiesInItsBoxAtTheCorner) {
    font.drawByCorner(geo::Point<int>(10, 5), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    const Census c = census(canvas, RED);
    EXPECT_GT(c.matching, 0u);
    EXPECT_EQ(c.other, 0u) << "solid text is not smoothed";
    EXPECT_GE(c.left, 10);
    EXPECT_GE(c.top, 5);
    EXPECT_LT(c.right, 10 + static_cast<int>(font.getTextWidth("Hi")));
    EXPECT_LT(c.bottom, 5 + static_cast<int>(font.getTextHeight("Hi")));
}

TEST_F(TtfFontTest, BlendedTextIsSmoothed) {
    font.drawByCorner(geo::Point<int>(4, 4), "O", gfx::Color(gfx::WHITE), font::TTF_BLENDED, &canvas);
    const Census c = census(canvas, WHITE);
    EXPECT_GT(c.matching, 0u);
    EXPECT_GT(c.other, 0u);
}

TEST_F(TtfFontTest, CenteredTextStartsHalfItsSizeBack) {
    const std::string text = "Wig";
    const int w = static_cast<int>(font.getTextWidth(text));
    const int h = static_cast<int>(font.getTextHeight(text));
    gfx::Bmp by_corner(canvas);
    font.drawByCorner(geo::Point<int>(60 - w / 2, 30 - h / 2), text, gfx::Color(gfx::RED), font::TTF_SOLID,
                      &by_corner);
    font.drawByCenter(geo::Point<int>(60, 30), text, gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    ASSERT_GT(census(canvas, RED).matching, 0u);
    for (u32 y = 0; y < canvas.getHeight(); ++y)
        for (u32 x = 0; x < canvas.getWidth(); ++x)
            ASSERT_EQ(canvas.getPixel(x, y), by_corner.getPixel(x, y)) << x << "/" << y;
}

TEST_F(TtfFontTest, EmptyTextIsSkippedByCornerButRefusedByCenter) {
    EXPECT_EQ(test::messageOf([&] {
                  font.drawByCorner(geo::Point<int>(0, 0), "", gfx::Color(gfx::RED), font::TTF_SOLID,
                                    &canvas);
              }),
              test::NO_EXCEPTION);
    EXPECT_EQ(census(canvas, RED).matching, 0u);

    const std::string message = test::messageOf([&] {
        font.drawByCenter(geo::Point<int>(0, 0), "", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    });
    EXPECT_EQ(message, std::string("Couldn't render text '': '") + SDL_GetError() + "'");
}

TEST_F(TtfFontTest, NullTargetIsTheScreen) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, 0);
    font.drawByCorner(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::WHITE), font::TTF_SOLID, nullptr);
    const Uint16 white = static_cast<Uint16>(SDL_MapRGB(screen->format, 255, 255, 255));
    u32 lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            lit += static_cast<const Uint16*>(screen->pixels)[y * screen->pitch / 2 + x] == white;
    EXPECT_GT(lit, 0u);
}

TEST_F(TtfFontTest, MissingFileKeepsPathAndSizeButDrawsNothing) {
    const std::string missing = "no/such/font.ttf";
    const std::string message = test::messageOf([&] { font.load(missing, 12); });
    EXPECT_EQ(message, "Couldn't load font [Path: '" + missing + "']: '" + SDL_GetError() + "'");
    EXPECT_EQ(font.getTextWidth("Hi"), 0u);
    EXPECT_EQ(font.getTextHeight("Hi"), 0u);
    font.drawByCorner(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    font.drawByCenter(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    EXPECT_EQ(census(canvas, RED).matching, 0u);

    // Copies open the same (missing) file again at the same size.
    const std::string copied = test::messageOf([&] { TtfFont copy(font); });
    EXPECT_EQ(copied, "Couldn't load font [Path: '" + missing + "']: '" + SDL_GetError() + "'");
}

TEST_F(TtfFontTest, CopiesAndSelfLoadsOpenTheSameFontAtTheSameSize) {
    const u32 width = font.getTextWidth("Wig");
    TtfFont copy(font);
    TtfFont assigned(DEJAVU, 40);
    assigned = font;
    font.load(font);
    TtfFont& self = font;
    font = self;
    for (const TtfFont* f : {&copy, &assigned, &font})
        EXPECT_EQ(f->getTextWidth("Wig"), width);
}

TEST(TtfFontDeathTest, NeedsSdlTtf) {
    const TtfFont font;
    gfx::Bmp* none = nullptr;
    const char* const expected =
        "framework/font/TtfFont.cpp' line '[0-9]+'\nFont call before subsystem 'font'";
    EXPECT_DEATH(TtfFont().load(DEJAVU, 10), expected);
    EXPECT_DEATH(font.getTextWidth("x"), expected);
    EXPECT_DEATH(font.getTextHeight("x"), expected);
    EXPECT_DEATH(font.drawByCorner(geo::Point<int>(0, 0), "x", gfx::Color(), font::TTF_SOLID, none),
                 expected);
    EXPECT_DEATH(font.drawByCenter(geo::Point<int>(0, 0), "x", gfx::Color(), font::TTF_SOLID, none),
                 expected);
}
