#ifndef SRC_SCENEMOTION_H
#define SRC_SCENEMOTION_H

#include "framework/etc/int.h"
#include "src/Slide.h"

class Level;
class Timer;

// How a level scene moves the ship and the camera upward on the scene clock.
struct SceneMotion {
    // In tiles per second, and tiles per second squared.
    double ship_speed;
    double ship_acceleration;
    // In tiles per second, slid by the camera's acceleration toward the level's speed: no scene runs the
    // camera faster than the level, however long a frame, so the intro's ship, a little faster than the
    // level, always catches up with it.
    Slide camera_speed;

    // One frame of `clock`, just updated: the level's own update, then the speeds grow by the
    // accelerations and the ship and the camera rise by them. True once the camera's speed has ended its
    // slide.
    bool advance(Level& level, const Timer& clock);
};

// The visible map range of the level, in tiles.
double visibleTiles(const Level& level);

// Why every level scene ends. The failure and quit scenes wait on the scene clock and on the fade, which
// every frame advances, for times the configuration gives in whole milliseconds. The intro and success
// scenes wait on distances that their speeds close: the camera's speed up to the level's, the ship up to
// the view's bottom edge, past its middle and off its top; each ends as a slide does where rounding stops
// it (Slide). The distances of the ship's waits come from the level and the configuration together, far
// too long for their speeds in the worst case, so a ship's wait also ends as if it had arrived: the
// intro's once the whole scene has lasted SCREEN_WAIT_MAX, the success scene's once it leaves no more of
// SCREEN_WAIT_MAX than the fade after it takes. The configuration holds every other screen's waits
// together within SCREEN_WAIT_MAX.
//
// The milliseconds a wait has lasted once `clock` has run another frame, `waited` before it, held at
// SCREEN_WAIT_MAX, where the wait is overdue.
u32 waitedAfter(u32 waited, const Timer& clock);

#endif
