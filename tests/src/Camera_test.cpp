/*
 * Checks that a camera's view coordinates are its position moved by its offset, while the position
 * and offset read back unchanged.
 */
#include "src/Camera.h"

#include <gtest/gtest.h>

TEST(Camera, TheViewIsThePositionMovedByTheShake) {
    Camera camera;
    EXPECT_EQ(camera.getX(), 0.0);
    EXPECT_EQ(camera.getY(), 0.0);

    camera.setPosition(geo::Point<double>(1.5, 20.25));
    camera.setOffset(geo::Vector<double>(-0.25, 0.5));
    // The view adds the offset to the position: 1.5 + (-0.25) = 1.25 and 20.25 + 0.5 = 20.75.
    EXPECT_DOUBLE_EQ(camera.getX(), 1.25);
    EXPECT_DOUBLE_EQ(camera.getY(), 20.75);
    EXPECT_EQ(camera.getPosition().y, 20.25); // the shake stays out of the position itself
    EXPECT_EQ(camera.getOffset().x, -0.25);
}
