#ifndef SRC_SCENEMOTION_H
#define SRC_SCENEMOTION_H

#include "framework/etc/int.h"

class Level;
class Timer;

// The upward speeds (tiles per second) and accelerations (tiles per second squared) by which a level
// scene moves the player and the camera on the scene clock.
struct SceneMotion {
    double pv;
    double cv;
    double pa;
    double ca;

    // One frame of `clock`, just updated: the level's own update, then the speeds grow by the
    // accelerations and the player and the camera rise by them.
    void advance(Level& level, const Timer& clock);
};

// The visible map range of the level, in tiles.
double visibleTiles(const Level& level);

// Why every level scene ends. The failure and quit scenes wait on the scene clock and on the fade, which
// every frame advances, for times the configuration gives in whole milliseconds. The intro and success
// scenes wait on distances that their speeds close: the camera's speed up to the level's, the ship up to
// the view's bottom edge, past its middle and off its top. Rounding can keep such a distance from closing
// however long the scene runs: a step that underflows to 0, a step lost beside a position, a speed lost
// beside another. So a frame in which time passed but the distance did not close ends the wait as if it
// had arrived. A step that moves a position moves it by at least half of itself, so each wait lasts at
// most about twice its distance over its closing speed, or ends at the first frame rounding stops it.
// The intro's splashes and the main menu's how-to pages slide to their places by the same rule. The
// distances of the ship's waits come from the level and the configuration together, far too long for
// their speeds in the worst case, so a ship's wait also ends as if it had arrived once it has lasted
// SCREEN_WAIT_MAX; the configuration holds every other wait within it.
//
// Whether a distance, measured before and after a frame of `clock`, still closes.
bool isClosing(double before, double after, const Timer& clock);

// The milliseconds a wait has lasted once `clock` has run another frame, `waited` before it, held at
// SCREEN_WAIT_MAX, where the wait is overdue.
u32 waitedAfter(u32 waited, const Timer& clock);

#endif
