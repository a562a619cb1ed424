/*
 * Checks gfx::Frame, a rectangle of a sheet bitmap with a duration in milliseconds and an offset
 * that moves its draws. The fixture loads a 12 x 8 sheet filled with a test pattern. The cases
 * cover the refused zero duration, loading from the frame's own members, offset draws, and draws
 * limited to a rectangle.
 */
#include "framework/gfx/Frame.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        sheet.load(12, 8);
        test::fillPattern(sheet);
    }

    gfx::Bmp sheet;
};

} // namespace

TEST_F(FrameTest, ZeroDurationIsRefused) {
    gfx::Frame frame(&sheet, geo::Rect<int, int>(0, 0, 2, 2), 40, geo::Vector<int>(1, 1));
    // The throw leaves the earlier 40 ms in place.
    EXPECT_EQ(test::messageOf([&] { frame.setMilliseconds(0); }), "Frame cannot have a duration of 0 ms");
    EXPECT_EQ(frame.getMilliseconds(), 40u);

    // A load keeps what it took before the duration failed, and the cleared rest.
    EXPECT_EQ(test::messageOf(
                  [&] { frame.load(&sheet, geo::Rect<int, int>(4, 2, 3, 3), 0, geo::Vector<int>(2, 3)); }),
              "Frame cannot have a duration of 0 ms");
    // After the failed load, the frame holds the new bitmap and rectangle, a duration of 1 ms and
    // a zero offset.
    EXPECT_EQ(frame.getBmp(), &sheet);
    EXPECT_EQ(frame.getX(), 4);
    EXPECT_EQ(frame.getHeight(), 3);
    EXPECT_EQ(frame.getMilliseconds(), 1u);
    EXPECT_EQ(frame.getOffset(), geo::IntVector(0, 0));
}

TEST_F(FrameTest, LoadFromItsOwnMembersKeepsThem) {
    gfx::Frame frame(&sheet, geo::Rect<int, int>(4, 2, 3, 5), 40, geo::Vector<int>(2, -3));
    // Every argument here refers to the frame's own members, so load must keep them even though it
    // overwrites those members.
    frame.load(frame.getBmp(), frame, frame.getMilliseconds(), frame.getOffset());
    EXPECT_EQ(frame.getBmp(), &sheet);
    EXPECT_EQ(frame, geo::IntRect(4, 2, 3, 5));
    EXPECT_EQ(frame.getMilliseconds(), 40u);
    EXPECT_EQ(frame.getOffset(), geo::IntVector(2, -3));

    const gfx::Frame copy(frame);
    const gfx::Frame& same = frame;
    frame = same;
    EXPECT_EQ(frame.getMilliseconds(), 40u);
    EXPECT_EQ(copy.getBmp(), &sheet);
    EXPECT_EQ(copy.getWidth(), 3);
    EXPECT_EQ(copy.getMilliseconds(), 40u);
    EXPECT_EQ(copy.getOffset().y, -3);
}

TEST_F(FrameTest, DrawsAreMovedByTheOffset) {
    const gfx::Frame frame(&sheet, geo::Rect<int, int>(4, 0, 4, 4), 1, geo::Vector<int>(2, 3));
    // Each case gives the draw, the part of the sheet it must show and where that part lands. By
    // corner, (5, 5) plus the offset (2, 3) gives (7, 8). By centre, (5, 5) minus half of 4 x 4
    // gives (3, 3), and the offset moves it to (5, 6).
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { frame.drawByCorner(geo::Point<int>(5, 5), t); }, {4, 0, 4, 4}, {7, 8}},
        {"centre", [&](gfx::Bmp* t) { frame.drawByCenter(geo::Point<int>(5, 5), t); }, {4, 0, 4, 4}, {5, 6}},
    };
    test::expectDraws(sheet, 16, 16, cases);
}

TEST_F(FrameTest, RectangleLimitedDrawShowsOnlyTheCoveredPartAtTheFramesPosition) {
    // Each case gives the limiting rectangle relative to the frame, the sheet part it must show
    // and where that part lands. For example, (3, 0, 100, 8) is clipped to the frame's 8 columns
    // and shows sheet columns 7 to 11 at (3, 3). With offset (2, 1), the corner moves to (5, 4)
    // and only a 2 x 3 part shows. A rectangle that starts at the frame's width, or has zero
    // width, shows nothing.
    struct Case {
        const char* name;
        geo::Vector<int> offset;
        geo::Rect<int, int> rect;
        geo::Rect<int, int> shown;
        geo::Point<int> corner;
    };
    // The frame is the 8 x 8 part at (4, 0) of the sheet, drawn with its corner at (3, 3).
    const Case cases[] = {
        {"left columns", {0, 0}, {0, 0, 3, 8}, {4, 0, 3, 8}, {3, 3}},
        {"right columns move to the frame's corner", {0, 0}, {3, 0, 100, 8}, {7, 0, 5, 8}, {3, 3}},
        {"bottom rows", {0, 0}, {-5, 6, 20, 20}, {4, 6, 8, 2}, {3, 3}},
        {"with an offset", {2, 1}, {0, 0, 4, 4}, {4, 0, 2, 3}, {5, 4}},
        {"outside", {0, 0}, {10, 0, 3, 3}, {0, 0, 0, 0}, {0, 0}},
        {"touching the right edge", {0, 0}, {8, 0, 2, 2}, {0, 0, 0, 0}, {0, 0}},
        {"empty", {0, 0}, {2, 2, 0, 4}, {0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const gfx::Frame frame(&sheet, geo::Rect<int, int>(4, 0, 8, 8), 1, c.offset);
        gfx::Bmp target(16, 16);
        target.fillEntirely(gfx::BLACK);
        frame.drawByCorner(geo::Point<int>(3, 3), c.rect, &target);
        EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, c.shown, c.corner)) << c.name;
    }

    const gfx::Frame frame(&sheet, geo::Rect<int, int>(4, 0, 8, 8), 1, geo::Vector<int>(0, 0));
    gfx::Bmp target(16, 16);
    target.fillEntirely(gfx::BLACK);
    // By centre, the corner is (6 - 3/2, 7 - 8/2) = (5, 3), found from integer halves of the
    // limiting rectangle's 3 x 8 size.
    frame.drawByCenter(geo::Point<int>(6, 7), geo::Rect<int, int>(0, 0, 3, 8), &target);
    EXPECT_TRUE(
        test::showsBlit(&target, BLACK, sheet, geo::Rect<int, int>(4, 0, 3, 8), geo::Point<int>(5, 3)))
        << "by centre, moved by half the rectangle";
}
