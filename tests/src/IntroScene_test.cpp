// The intro scene's motion, frame by frame on a scene clock of the test's own.

#include "src/IntroScene.h"

#include "tests/src/Level_fixture.h"

#include <algorithm>

using namespace level_test;

// However long a frame and however short the acceleration, the camera never runs faster than the level,
// so the ship, faster by its intro speed, always reaches the bottom edge of the view and the scene ends.
TEST_F(LevelTest, TheIntroSceneEndsWithTheShipOnTheViewsBottomEdge) {
    struct Case {
        const char* what;
        double acceleration_time;
        u32 first_ms;
    };
    const Case cases[] = {
        {"frames of 17 ms", LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME, 17},
        {"a first frame of 15 s, as a suspended laptop gives", LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME,
         15000},
        {"a tiny acceleration time", 1e-9, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = c.acceleration_time;
        load(empty(5, 30), "0.32");
        IntroScene scene(*level);
        Timer clock;
        clock.update();
        bool ended = false;
        double fastest = 0;
        u32 ms = c.first_ms;
        for (int frames = 0; frames < 10000 && !ended; ++frames, ms = 17) {
            const double from = level->getCamera().getPosition().y;
            test::Clock::advance(ms);
            clock.update();
            ended = scene.frame(clock);
            fastest = std::max(fastest, (from - level->getCamera().getPosition().y) * 1000 / ms);
        }
        EXPECT_LE(fastest, 0.32 + 1e-9);
        ASSERT_TRUE(ended);
        EXPECT_DOUBLE_EQ(level->getPlayer().y, level->getCamera().getPosition().y + probe->range());
        EXPECT_EQ(level->getState(), LEVEL_SCENE_INTRO) << "the driver sets the level playing";
    }
}
