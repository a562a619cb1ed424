// The intro scene's motion, frame by frame on a scene clock of the test's own.

#include "src/IntroScene.h"

#include "tests/src/Level_fixture.h"

#include <algorithm>

using namespace level_test;

// However long a frame and however short the acceleration, the camera never runs faster than the level,
// so the ship, faster by its intro speed, always reaches the bottom edge of the view and the scene ends;
// where rounding keeps the camera from speeding up or the ship from closing in, the scene ends all the
// same, within a few frames.
TEST_F(LevelTest, TheIntroSceneEndsWithTheShipOnTheViewsBottomEdge) {
    struct Case {
        const char* what;
        const char* speed;
        double acceleration_time;
        double move_speed;
        u32 first_ms;
        int frames_at_most;
    };
    const double time = LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME;
    const double move = LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED;
    const Case cases[] = {
        {"frames of 17 ms", "0.32", time, move, 17, 10000},
        {"a first frame of 15 s, as a suspended laptop gives", "0.32", time, move, 15000, 10000},
        {"a tiny acceleration time", "0.32", 1e-9, move, 17, 10000},
        {"an acceleration time that makes the acceleration infinite, first frame of 0 ms", "0.32", 5e-324,
         move, 0, 10000},
        // The camera's step underflows to 0.
        {"the smallest level speed", "5e-324", time, move, 17, 10000},
        {"a level speed that underflows", "1e-322", time, move, 17, 10000},
        // The ship's intro speed is lost beside the level's speed and beside its position.
        {"an intro speed lost in rounding", "0.32", time, 1e-20, 17, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = c.acceleration_time;
        LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED = c.move_speed;
        load(empty(5, 30), c.speed);
        IntroScene scene(*level);
        Timer clock;
        clock.update();
        bool ended = false;
        double fastest = 0;
        u32 ms = c.first_ms;
        for (int frames = 0; frames < c.frames_at_most && !ended; ++frames, ms = 17) {
            const double from = level->getCamera().getPosition().y;
            test::Clock::advance(ms);
            clock.update();
            ended = scene.frame(clock);
            fastest = std::max(fastest, (from - level->getCamera().getPosition().y) * 1000 / ms);
        }
        EXPECT_LE(fastest, level->getSpeed() + 1e-9);
        ASSERT_TRUE(ended);
        EXPECT_DOUBLE_EQ(level->getPlayer().y, level->getCamera().getPosition().y + probe->range());
        EXPECT_EQ(level->getState(), LEVEL_SCENE_INTRO) << "the driver sets the level playing";
    }
}

// Speeds that close the scene's distances, but in weeks: the whole scene, the camera's speeding up and the
// ship's rise together, ends after a minute of the scene clock, the ship put on the view's bottom edge.
TEST_F(LevelTest, TheIntroSceneWaitsAMinuteAtMostInAll) {
    struct Case {
        const char* what;
        const char* speed;
        double acceleration_time;
    };
    const Case cases[] = {
        {"the ship alone slow", "0", LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME},
        {"the camera's minute of speeding up, then the slow ship", "0.32", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = c.acceleration_time;
        LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED = 1e-6;
        load(empty(5, 30), c.speed);
        IntroScene scene(*level);
        Timer clock;
        clock.update();
        const int frames = playUntilEnd(scene, clock, SCREEN_WAIT_MAX / 17 + 3);
        ASSERT_GT(frames, 0) << "the scene still runs after a minute";
        EXPECT_GE(frames * 17, SCREEN_WAIT_MAX);
        EXPECT_DOUBLE_EQ(level->getPlayer().y, level->getCamera().getPosition().y + probe->range());
    }
}
