#ifndef SRC_ENDSCENE_H
#define SRC_ENDSCENE_H

#include "framework/etc/int.h"
#include "src/SceneMotion.h"
#include "src/config.h"

class Level;
class Timer;

namespace gfx {
class Fading;
}

// The scene that ends a level, a frame at a time: success (the ship speeds off the top of the view while
// the view goes on), failure (the ship explodes, the view goes on) or quit (nothing moves). Each waits on
// the fade, which the driver advances once a frame, after drawing.
class EndScene {
public:
    // The scene `scene` (LEVEL_SCENE_SUCCESS, LEVEL_SCENE_FAILURE or LEVEL_SCENE_QUIT) starts, once
    // `clock` has had its first update: the failure scene's explosion, the quit scene's fade.
    EndScene(Level& level, gfx::Fading& fade, const Timer& clock, LEVEL_STATE scene);

    // One frame of `clock`, just updated: the level, the motion and the phase. True once the scene has
    // reached its end, in this frame.
    bool frame(const Timer& clock);

private:
    bool successFrame(const Timer& clock);
    bool failureFrame(const Timer& clock);

    Level& level;
    gfx::Fading& fade;
    LEVEL_STATE scene;
    SceneMotion motion;
    bool fading_in;
    // Success: the ship can no longer rise against the view, or has taken what SCREEN_WAIT_MAX leaves
    // beside the fade, so its wait ends as if it had risen.
    bool stalled;
    u32 waited;
    // Failure: the scene clock's ticks at the start.
    u32 start;
};

#endif
