// The scenes that end a level, frame by frame on a scene clock of the test's own, with the fade the
// driver advances after each frame.

#include "src/EndScene.h"

#include "framework/gfx/Color.h"
#include "framework/gfx/ColorFading.h"
#include "tests/src/Level_fixture.h"

using namespace level_test;

namespace {

// Frames of 17 ms until the scene ends or `frames_at_most` have passed; the frames played.
int playUntilEnd(EndScene& scene, Timer& clock, gfx::Fading& fade, int frames_at_most) {
    int frames = 0;
    bool ended = false;
    while (!ended && frames < frames_at_most) {
        test::Clock::advance(17);
        clock.update();
        ended = scene.frame(clock);
        fade.update();
        ++frames;
    }
    return ended ? frames : -1;
}

} // namespace

// Each scene ends once its fade is done: the success scene when its ship has also left the top of the
// view, or when rounding keeps the ship from rising against the view; the failure scene after its time.
TEST_F(LevelTest, EveryEndSceneEndsOnceItsFadeIsDone) {
    struct Case {
        const char* what;
        LEVEL_STATE scene;
        const char* speed;
        double acceleration;
        int frames_at_most;
    };
    const double acceleration = LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION;
    const Case cases[] = {
        {"success", LEVEL_SCENE_SUCCESS, "0.3", acceleration, 2000},
        {"success at a standing level", LEVEL_SCENE_SUCCESS, "0", acceleration, 2000},
        // The ship's speed-up is lost beside the level's speed, then it flies with the view.
        {"success at an acceleration lost in rounding", LEVEL_SCENE_SUCCESS, "0.3", 1e-300, 200},
        {"success at an acceleration that underflows", LEVEL_SCENE_SUCCESS, "0", 5e-324, 200},
        {"failure", LEVEL_SCENE_FAILURE, "0.3", acceleration, 2000},
        {"quit", LEVEL_SCENE_QUIT, "0.3", acceleration, 2000},
    };
    FADING_TIME = 400;
    LEVEL_SCENE_FAILURE_TIME = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION = c.acceleration;
        load(empty(5, 30), c.speed);
        level->setState(c.scene);
        gfx::ColorFading fade;
        fade.load(gfx::Color(gfx::WHITE), FADING_TIME, gfx::FADE_NOT);
        Timer clock;
        clock.update();
        EndScene scene(*level, fade, clock, c.scene);
        const int frames = playUntilEnd(scene, clock, fade, c.frames_at_most);
        ASSERT_GT(frames, 0);
        EXPECT_TRUE(fade.isDone());
        EXPECT_EQ(fade.getType(), gfx::FADE_IN);
        if (c.scene == LEVEL_SCENE_FAILURE) {
            EXPECT_GE(frames * 17, 1000 + 400);
        }
        EXPECT_EQ(level->getState(), c.scene);
    }
}
