#ifndef SRC_SCENEMOTION_H
#define SRC_SCENEMOTION_H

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

#endif
