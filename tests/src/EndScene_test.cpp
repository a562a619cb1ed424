// The scenes that end a level, frame by frame on a scene clock of the test's own, with the fade the
// driver advances after each frame.

#include "src/EndScene.h"

#include "framework/gfx/Color.h"
#include "framework/gfx/ColorFading.h"
#include "tests/src/Level_fixture.h"

using namespace level_test;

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
        const int frames = playUntilEnd(scene, clock, c.frames_at_most, &fade);
        ASSERT_GT(frames, 0);
        EXPECT_TRUE(fade.isDone());
        EXPECT_EQ(fade.getType(), gfx::FADE_IN);
        if (c.scene == LEVEL_SCENE_FAILURE) {
            EXPECT_GE(frames * 17, 1000 + 400);
        }
        EXPECT_EQ(level->getState(), c.scene);
    }
}

namespace {

struct SuccessRun {
    int frames = -1;             // until the scene ended, -1 if it did not
    int fade_done_frame = -1;    // the first frame after which the fade was done
    bool ship_left_view = false; // at the end
};

// The success scene in frames of 17 ms, for `frames_at_most` at most.
SuccessRun playSuccess(Level& level, int frames_at_most) {
    level.setState(LEVEL_SCENE_SUCCESS);
    gfx::ColorFading fade;
    fade.load(gfx::Color(gfx::WHITE), FADING_TIME, gfx::FADE_NOT);
    Timer clock;
    clock.update();
    EndScene scene(level, fade, clock, LEVEL_SCENE_SUCCESS);
    SuccessRun run;
    for (int frame = 1; frame <= frames_at_most; ++frame) {
        test::Clock::advance(17);
        clock.update();
        const bool ended = scene.frame(clock);
        fade.update();
        if (run.fade_done_frame < 0 && fade.getType() == gfx::FADE_IN && fade.isDone())
            run.fade_done_frame = frame;
        if (ended) {
            run.frames = frame;
            run.ship_left_view = level.getPlayer().y - level.getCamera().getY() < 0;
            break;
        }
    }
    return run;
}

} // namespace

// A slow ship is still in view when the fade is done: the scene goes on until it has left the view.
TEST_F(LevelTest, TheSuccessSceneEndsOnlyOnceTheShipHasLeftTheView) {
    FADING_TIME = 400;
    // From the bottom of a view of 15 rows: past its middle after about 2.7 s, off its top after 3.9 s.
    LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION = 2;
    load(empty(5, 30), "0.3");
    const SuccessRun run = playSuccess(*level, 2000);
    ASSERT_GT(run.frames, 0);
    ASSERT_GT(run.fade_done_frame, 0);
    EXPECT_TRUE(run.ship_left_view);
    EXPECT_GT(run.frames, run.fade_done_frame + 10) << "ended at the fade, with the ship in view";
}

// A ship whose acceleration closes its distance, but in hours: its wait ends as a stalled one does, once it
// leaves the fade no more than the rest of a minute, and the scene ends within a minute in all.
TEST_F(LevelTest, TheSuccessSceneEndsWithinAMinuteWithItsFade) {
    for (const u32 fade_ms : {400u, 30000u}) {
        SCOPED_TRACE(fade_ms);
        FADING_TIME = fade_ms;
        LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION = 1e-6;
        load(empty(5, 30), "0");
        const SuccessRun run = playSuccess(*level, SCREEN_WAIT_MAX / 17 + 3);
        ASSERT_GT(run.frames, 0) << "the scene did not end within a minute";
        EXPECT_GE(run.frames * 17, SCREEN_WAIT_MAX);
        EXPECT_FALSE(run.ship_left_view);
    }
}
