/*
 * Tests a fading wrapper that draws a bitmap with the fading's alpha and then gives the bitmap its
 * own alpha back. Its draws must place the whole bitmap or a part by corner or centre, as a plain
 * bitmap draw does. Without a bitmap it must draw nothing. Copies must point at the same bitmap,
 * not a copy of it. The fixture opens media and sets the test clock to 1000 before each test, so a
 * fading started at tick 1000 is at its very start.
 */
#include "framework/gfx/BmpFading.h"

#include "framework/gfx/Bmp.h"
#include "harness/Clock.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Rows;

class BmpFadingTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        test::Clock::set(1000);
    }
};

} // namespace

TEST_F(BmpFadingTest, DrawsWithTheFadingsAlphaAndRestoreTheBitmaps) {
    // Each case gives the fading's type, its start tick, whether the const draw is used instead of
    // the plain one, and the one-row picture expected on a blank 2 x 1 target.
    struct Case {
        const char* name;
        gfx::FADE_TYPE type;
        u32 ticks;
        bool constdraw;
        const char* drawn;
    };
    const Case cases[] = {
        {"finished fade in", gfx::FADE_IN, 0, false, "WW"},
        {"finished fade out", gfx::FADE_OUT, 0, false, ".."},
        {"fade out not yet updated", gfx::FADE_OUT, 0, true, "WW"},
        {"fade in at its start", gfx::FADE_IN, 1000, true, ".."},
        {"no fading", gfx::FADE_NOT, 0, false, ".."},
    };
    gfx::Bmp bmp;
    test::paint(bmp, {"WW"});
    // The bitmap's own alpha of 200 is checked after every draw, so whatever alpha the fading
    // applied for the draw must not be left on the bitmap.
    bmp.setAlpha(200);
    for (const Case& c : cases) {
        gfx::BmpFading fading(&bmp, c.ticks, c.type);
        // Each fading has its alpha set to what it already reads, except FADE_NOT, which is set to
        // 255 and still draws nothing. For the fade out, the const draw shows the bitmap while the
        // plain draw leaves the target blank, so only the plain draw moves the fading to its end.
        fading.setAlpha(c.type == gfx::FADE_NOT ? 255 : fading.getAlpha());
        gfx::Bmp target;
        test::blank(target, 2, 1);
        if (c.constdraw)
            fading.drawByCornerConst(geo::Point<int>(0, 0), &target);
        else
            fading.drawByCorner(geo::Point<int>(0, 0), &target);
        EXPECT_EQ(test::picture(target), Rows({c.drawn})) << c.name;
        EXPECT_EQ(bmp.getAlpha(), 200) << c.name;
    }
}

TEST_F(BmpFadingTest, DrawsPlaceTheBitmapOrItsPart) {
    gfx::Bmp bmp(5, 3);
    test::fillPattern(bmp);
    gfx::BmpFading fading(&bmp, 0, gfx::FADE_IN);
    // The fade in started at tick 0 and the clock stands at 1000, so update brings it to full
    // alpha. Every draw below should then show the bitmap's own pixels, as a plain blit would.
    fading.update();
    const geo::Rect<int, int> whole(0, 0, 5, 3);
    const geo::Rect<int, int> part(1, 0, 3, 2);
    // Centring the 5 x 3 bitmap on (6, 6) in integer halves gives a corner of (6 - 2, 6 - 1) = (4,
    // 5). The 3 x 2 part centred there starts at (5, 5). The const draws must place things exactly
    // as the plain ones do.
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { fading.drawByCorner(geo::Point<int>(1, 2), t); }, whole, {1, 2}},
        {"centre", [&](gfx::Bmp* t) { fading.drawByCenter(geo::Point<int>(6, 6), t); }, whole, {4, 5}},
        {"part", [&](gfx::Bmp* t) { fading.drawByCorner(geo::Point<int>(1, 2), part, t); }, part, {1, 2}},
        {"part by centre",
         [&](gfx::Bmp* t) { fading.drawByCenter(geo::Point<int>(6, 6), part, t); },
         part,
         {5, 5}},
        {"const corner",
         [&](gfx::Bmp* t) { fading.drawByCornerConst(geo::Point<int>(1, 2), t); },
         whole,
         {1, 2}},
        {"const centre",
         [&](gfx::Bmp* t) { fading.drawByCenterConst(geo::Point<int>(6, 6), t); },
         whole,
         {4, 5}},
        {"const part",
         [&](gfx::Bmp* t) { fading.drawByCornerConst(geo::Point<int>(1, 2), part, t); },
         part,
         {1, 2}},
        {"const part by centre",
         [&](gfx::Bmp* t) { fading.drawByCenterConst(geo::Point<int>(6, 6), part, t); },
         part,
         {5, 5}},
    };
    test::expectDraws(bmp, 10, 10, cases);
}

TEST_F(BmpFadingTest, WithoutABitmapNothingIsDrawnAndOnlyTheRectangleFormAdvances) {
    // The fading has no bitmap and starts at tick 1000; the clock then moves to 1100, 100 ticks
    // in.
    gfx::BmpFading fading(nullptr, 1000, gfx::FADE_IN);
    gfx::Bmp target;
    test::blank(target, 2, 2);
    test::Clock::set(1100);
    fading.drawByCorner(geo::Point<int>(0, 0), &target);
    fading.drawByCenter(geo::Point<int>(0, 0), &target);
    fading.drawByCenter(geo::Point<int>(0, 0), geo::Rect<int, int>(0, 0, 2, 2), &target);
    // After three draws the alpha still reads 0. Only the corner draw with a rectangle moves it,
    // here to about 28.33 with the clock 100 ticks past the start. Through all of this the target
    // stays blank.
    EXPECT_EQ(fading.getAlpha(), 0);
    fading.drawByCorner(geo::Point<int>(0, 0), geo::Rect<int, int>(0, 0, 2, 2), &target);
    EXPECT_NEAR(fading.getAlpha(), 28.33, 0.01);
    EXPECT_EQ(test::picture(target), Rows({"..", ".."}));
}

TEST_F(BmpFadingTest, CopiesPointAtTheSameBitmap) {
    gfx::Bmp bmp(1, 1);
    gfx::BmpFading fading(&bmp, 300, gfx::FADE_OUT);
    // The copy keeps the same bitmap pointer and the start tick of 300. Clearing the original
    // leaves the copy as it was, and assigning the copy back restores both the bitmap and the
    // FADE_OUT type.
    const gfx::BmpFading copy(fading);
    EXPECT_EQ(copy.getBmpConst(), &bmp);
    EXPECT_EQ(copy.getTicks(), 300u);
    fading.clear();
    EXPECT_EQ(fading.getBmp(), nullptr);
    fading = copy;
    EXPECT_EQ(fading.getBmp(), &bmp);
    EXPECT_EQ(fading.getType(), gfx::FADE_OUT);
}
