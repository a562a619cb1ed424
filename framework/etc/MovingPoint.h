#ifndef FRAMEWORK_ETC_MOVINGPOINT_H
#define FRAMEWORK_ETC_MOVINGPOINT_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"

// A position (the point itself) that each move steps toward a target at a speed per second of its own on
// each axis, never past it. A speed of 0 jumps onto the target's coordinate; a negative one moves away.
class MovingPoint : public geo::Point<double> {
public:
    MovingPoint();
    MovingPoint(const geo::Point<double>& position, double sx, double sy);
    MovingPoint(const geo::Point<double>& position, const geo::Point<double>& target, double sx, double sy);
    MovingPoint(const MovingPoint& movingpoint);
    ~MovingPoint();

    // Leaves the target at the origin.
    void load(const geo::Point<double>& position, double sx, double sy);
    void load(const geo::Point<double>& position, const geo::Point<double>& target, double sx, double sy);
    void load(const MovingPoint& movingpoint);
    // Leaves the timer running as it is.
    void clear();

    MovingPoint& operator=(const MovingPoint& movingpoint);
    // Sets the position only.
    MovingPoint& operator=(const geo::Point<double>& floatpoint);

    const geo::Point<double>& getTarget() const;
    void setTarget(const geo::Point<double>& target);
    void setSpeed(double sx, double sy);
    // The next move measures its step from now.
    void resetTimer();

    // axis 0 moves along x, 1 along y, 2 along both; any other value only advances the timer.
    void move(u8 axis);
    // Strictly closer than `tolerance` on both axes, so a tolerance of 0 is never reached.
    bool reachedTarget(double tolerance) const;

private:
    void init();

    Timer timer;
    geo::Point<double> target;
    double sx;
    double sy;
};

#endif
