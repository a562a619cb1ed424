/*
 * Tests a particle frame, a clipping of a bitmap paired with a duration. It covers the accessors,
 * copying, loading from a frame, clearing, and drawing by corner or by centre. The first test
 * opens no media, since it only reads values back.
 */
#include "framework/particle/ParticleFrame.h"

#include "framework/gfx/Bmp.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ParticleFrame, HoldsAClippingAndAWeight) {
    const gfx::Bmp bmp;
    const gfx::Bmp* const sheet = &bmp;
    // The rectangle is x, y, width, height, as the getters show: 1, 2, 3, 4.
    const gfx::BmpClipping clipping(sheet, geo::Rect<int, int>(1, 2, 3, 4));
    particle::ParticleFrame frame(clipping, 2.5);
    EXPECT_EQ(frame.getBmp(), sheet);
    EXPECT_EQ(frame.getX(), 1);
    EXPECT_EQ(frame.getHeight(), 4);
    EXPECT_EQ(frame.getDuration(), 2.5);

    particle::ParticleFrame copy(frame);
    particle::ParticleFrame assigned;
    assigned = frame;
    for (const particle::ParticleFrame* other : {&copy, &assigned}) {
        EXPECT_EQ(other->getBmp(), sheet);
        EXPECT_EQ(other->getWidth(), 3);
        EXPECT_EQ(other->getDuration(), 2.5);
    }

    // Loading from itself, whole or as its own clipping, keeps it.
    frame.load(frame);
    frame.load(frame, frame.getDuration());
    EXPECT_EQ(frame.getY(), 2);
    EXPECT_EQ(frame.getDuration(), 2.5);

    // Clearing drops the bitmap pointer, zeroes the rectangle and zeroes the duration.
    frame.clear();
    EXPECT_EQ(frame.getBmp(), nullptr);
    EXPECT_EQ(frame.getWidth(), 0);
    EXPECT_EQ(frame.getDuration(), 0.0);
}

TEST(ParticleFrame, DrawsItsClipping) {
    test::openMedia();
    gfx::Bmp sheet(8, 4);
    test::fillPattern(sheet);
    // The right half of the 8 x 4 sheet, 4 wide and 3 high, so the centred draw subtracts (2, 1).
    const geo::Rect<int, int> clipped(4, 0, 4, 3);
    const particle::ParticleFrame frame(gfx::BmpClipping(&sheet, clipped), 1.0);
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { frame.drawByCorner(geo::Point<int>(1, 2), t); }, clipped, {1, 2}},
        // Halves of 4 and 3 truncate to 2 and 1.
        {"centre", [&](gfx::Bmp* t) { frame.drawByCenter(geo::Point<int>(6, 6), t); }, clipped, {4, 5}},
    };
    test::expectDraws(sheet, 10, 10, cases);
}
