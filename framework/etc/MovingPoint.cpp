/*
 * A point that steps toward a target at per-axis speeds, scaled by the time its own Timer measured
 * since the last move. move updates the timer, skips a zero-length period, then steps each
 * selected axis through stepToward, which clamps an overshoot onto the target. Every load overload
 * clears first and then sets position, target and speed. Copying a MovingPoint copies its timer
 * too, so the copy measures from the same last update.
 */
#include "framework/etc/MovingPoint.h"

#include <cmath>

namespace {

// One axis of a step, the direction taken before the step so that overshooting clamps onto the target.
double stepToward(double position, double target, double speed, const Timer& timer) {
    const int direction = target > position ? 1 : (target == position ? 0 : -1);
    if (speed == 0)
        return target;
    // Example: position 0, target 10, speed 100 and a period of 50 ms give 0 + 100 * 50 / 1000 =
    // 5; a period of 150 ms gives 15, which clamps to 10.
    const double moved = position + timer.getPerSecond(direction * speed);
    if ((direction == 1 && moved > target) || (direction == -1 && moved < target))
        return target;
    return moved;
}

} // namespace

MovingPoint::MovingPoint() {
    init();
}

MovingPoint::MovingPoint(const geo::Point<double>& position, double sx, double sy) {
    init();
    load(position, sx, sy);
}

MovingPoint::MovingPoint(const geo::Point<double>& position, const geo::Point<double>& target, double sx,
                         double sy) {
    init();
    load(position, target, sx, sy);
}

MovingPoint::MovingPoint(const MovingPoint& movingpoint) : geo::Point<double>() {
    init();
    load(movingpoint);
}

MovingPoint::~MovingPoint() {}

void MovingPoint::init() {
    sx = 0;
    sy = 0;
}

void MovingPoint::load(const geo::Point<double>& position, double sx, double sy) {
    load(position, geo::Point<double>(), sx, sy);
}

void MovingPoint::load(const geo::Point<double>& position, const geo::Point<double>& target, double sx,
                       double sy) {
    // Copied first: either may be this point itself or its own target.
    const geo::Point<double> from(position);
    const geo::Point<double> to(target);
    clear();
    geo::Point<double>::operator=(from);
    this->target = to;
    setSpeed(sx, sy);
}

void MovingPoint::load(const MovingPoint& movingpoint) {
    // Loading from itself returns early, since clear() would wipe the source before it is read.
    if (&movingpoint == this)
        return;
    clear();
    timer = movingpoint.timer;
    geo::Point<double>::operator=(movingpoint);
    target = movingpoint.target;
    setSpeed(movingpoint.sx, movingpoint.sy);
}

void MovingPoint::clear() {
    init();
    geo::Point<double>::clear();
    target.clear();
}

MovingPoint& MovingPoint::operator=(const MovingPoint& movingpoint) {
    load(movingpoint);
    return *this;
}

MovingPoint& MovingPoint::operator=(const geo::Point<double>& floatpoint) {
    geo::Point<double>::operator=(floatpoint);
    return *this;
}

const geo::Point<double>& MovingPoint::getTarget() const {
    return target;
}

void MovingPoint::setTarget(const geo::Point<double>& target) {
    this->target = target;
}

void MovingPoint::setSpeed(double sx, double sy) {
    this->sx = sx;
    this->sy = sy;
}

void MovingPoint::resetTimer() {
    timer.reset();
}

void MovingPoint::move(u8 axis) {
    timer.update();
    // With no time measured nothing moves, not even an axis of speed 0 onto its target.
    if (timer.getPeriod() == 0)
        return;
    if (axis == 0 || axis == 2)
        x = stepToward(x, target.x, sx, timer);
    if (axis == 1 || axis == 2)
        y = stepToward(y, target.y, sy, timer);
}

bool MovingPoint::reachedTarget(double tolerance) const {
    return std::fabs(x - target.x) < tolerance && std::fabs(y - target.y) < tolerance;
}
