/*
 * Tests Rocket against the harness clock and loaded media: its column comes from the whole part of
 * its start x, its x swings around that column by the time since it was made while y stays put,
 * and its height is the first animation frame's.
 */
#include "src/Rocket.h"

#include "framework/etc/Path.h"
#include "harness/Clock.h"
#include "harness/TempDir.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rocket, FliesInTheColumnOfItsStart) {
    const Rocket rocket(geo::Point<double>(3.9, 12.5));
    EXPECT_EQ(rocket.getColumn(), 3u);
    EXPECT_EQ(rocket, geo::FloatPoint(3.9, 12.5));
}

TEST(Rocket, SwingsAroundItsColumnByTheTimeSinceItWasMade) {
    ROCKET_CURVE_TIME_DIVIDOR = 100; // a full swing in 200 pi ms
    ROCKET_CURVE_SIN_DIVIDOR = 4;    // at most a quarter column aside
    // The rocket is made at 50000 ms, so each case's elapsed time counts from there.
    test::Clock::set(50000);
    Rocket rocket(geo::Point<double>(3, 8));
    struct Case {
        u32 elapsed;
        double x;
    };
    // These follow 3 + sin(elapsed / 100) / 4: at 157 ms, sin(1.57) is about 1, giving 3.25.
    const Case cases[] = {{0, 3.0}, {157, 3.25}, {314, 3.0}, {471, 2.75}, {628, 3.0}};
    for (const Case& c : cases) {
        test::Clock::set(50000 + c.elapsed);
        rocket.update();
        EXPECT_NEAR(rocket.getX(), c.x, 1e-3) << c.elapsed << " ms";
        EXPECT_EQ(rocket.getY(), 8.0);
        EXPECT_EQ(rocket.getColumn(), 3u);
    }
    // Steps of 7 ms over two seconds fall between the table's points, and each must stay within a
    // quarter column.
    for (u32 ms = 0; ms < 2000; ms += 7) {
        test::Clock::set(50000 + ms);
        rocket.update();
        EXPECT_LE(std::fabs(rocket.getX() - 3), 0.25) << ms << " ms";
    }
}

TEST(Rocket, HeightIsThatOfTheFirstFrame) {
    test::openMedia();
    test::TempDir dir;
    // The frames differ in height, 5 then 11, so only the first frame's 5 can pass.
    dir.write("rocket.ani", "<animation><bmp path=\"dat/rocket.png\"/>"
                            "<frame><rect x=\"0\" y=\"0\" w=\"7\" h=\"5\"/></frame>"
                            "<frame><rect x=\"0\" y=\"0\" w=\"9\" h=\"11\"/></frame></animation>");
    ASSERT_NO_THROW(media::gfx::rocket.load(Path(dir.path() + "/rocket.ani")));
    EXPECT_EQ(Rocket::getHeight(), 5u);
    // With the animation cleared, no frame is left and the height reads 0.
    media::gfx::rocket.clear();
    EXPECT_EQ(Rocket::getHeight(), 0u);
}
