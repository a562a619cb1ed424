#ifndef SRC_INTROSCENE_H
#define SRC_INTROSCENE_H

#include "framework/etc/int.h"
#include "src/SceneMotion.h"

class Level;
class Timer;

// The intro scene's rules, a frame at a time: the camera and the ship accelerate together to the level's
// speed, then the ship, faster by its intro speed, rises to the bottom edge of the view. The driver draws
// each frame; the level bot, which must start where a player starts, runs it without drawing.
class IntroScene {
public:
    explicit IntroScene(Level& level);

    // One frame of `clock`, just updated: the level, the motion and the phase. True once the scene has
    // reached its end, in this frame.
    bool frame(const Timer& clock);

private:
    enum class Phase { CAMERA_SPEEDS_UP, SHIP_CLOSES_IN, OVER };

    Level& level;
    SceneMotion motion;
    Phase phase;
    // Since the scene began, on the scene clock.
    u32 waited;
};

#endif
