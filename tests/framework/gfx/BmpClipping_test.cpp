/*
 * Checks that a clipping draws only its own rectangle of a shared bitmap, placed by corner or by
 * centre, and that a part can be given relative to the clipping's origin. Also checks that a
 * clipping cleared of its bitmap draws nothing, even after its size is set again.
 */
#include "framework/gfx/BmpClipping.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

} // namespace

TEST(BmpClipping, DrawsItsPartOfTheBitmap) {
    test::openMedia();
    gfx::Bmp sheet(8, 4);
    test::fillPattern(sheet);
    // The clipping is the right half of the 8 x 4 sheet, so its own (0, 0) is the sheet's (4, 0),
    // and each expected source rectangle below is given in sheet coordinates.
    const gfx::BmpClipping clipping(&sheet, geo::Rect<int, int>(4, 0, 4, 4));
    const std::vector<test::DrawCase> cases = {
        {"corner",
         [&](gfx::Bmp* t) { clipping.drawByCorner(geo::Point<int>(1, 2), t); },
         {4, 0, 4, 4},
         {1, 2}},
        {"centre",
         [&](gfx::Bmp* t) { clipping.drawByCenter(geo::Point<int>(6, 6), t); },
         {4, 0, 4, 4},
         {4, 4}},
        {"part by corner",
         [&](gfx::Bmp* t) {
             clipping.drawByCorner(geo::Point<int>(1, 2), geo::Rect<int, int>(1, 1, 2, 3), t);
         },
         {5, 1, 2, 3},
         {1, 2}},
        {"part by centre",
         [&](gfx::Bmp* t) {
             // Centring the 2 x 3 part on (6, 6) in integer halves gives a corner of (6 - 1, 6 -
             // 1) = (5, 5). The part's origin (1, 1) shifted by the clipping's (4, 0) reads from
             // the sheet at (5, 1).
             clipping.drawByCenter(geo::Point<int>(6, 6), geo::Rect<int, int>(1, 1, 2, 3), t);
         },
         {5, 1, 2, 3},
         {5, 5}},
        // A part larger than the clipping reaches on into the bitmap, which SDL then clips.
        {"part past the clipping",
         [&](gfx::Bmp* t) {
             // The part starts at x -2, which is sheet column 2, left of the clipping's own
             // columns. Its width of 9 would end at column 11, but the sheet has only 8 columns,
             // so 6 columns are drawn.
             clipping.drawByCorner(geo::Point<int>(0, 0), geo::Rect<int, int>(-2, 0, 9, 4), t);
         },
         {2, 0, 6, 4},
         {0, 0}},
    };
    test::expectDraws(sheet, 12, 12, cases);
}

TEST(BmpClipping, WithoutABitmapDrawsNothing) {
    test::openMedia();
    gfx::Bmp sheet(4, 4);
    gfx::BmpClipping clipping(&sheet, geo::Rect<int, int>(0, 0, 4, 4));
    // Clearing drops the bitmap and zeroes the size. Setting width and height again gives the
    // clipping a size but still no bitmap, so each of the four draws below must leave the target
    // untouched.
    clipping.clear();
    EXPECT_EQ(clipping.getBmp(), nullptr);
    EXPECT_EQ(clipping.getWidth(), 0);
    clipping.setWidth(4);
    clipping.setHeight(4);
    gfx::Bmp target(4, 4);
    target.fillEntirely(gfx::BLACK);
    clipping.drawByCorner(geo::Point<int>(0, 0), &target);
    clipping.drawByCenter(geo::Point<int>(2, 2), &target);
    clipping.drawByCorner(geo::Point<int>(0, 0), geo::Rect<int, int>(0, 0, 4, 4), &target);
    clipping.drawByCenter(geo::Point<int>(2, 2), geo::Rect<int, int>(0, 0, 4, 4), &target);
    // The expected picture uses an empty rectangle of the sheet, so the target must still show
    // only the black it was filled with.
    EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, geo::Rect<int, int>(), geo::Point<int>(0, 0)));
}
