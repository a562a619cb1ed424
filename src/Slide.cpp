#include "src/Slide.h"

#include "framework/etc/Timer.h"

#include <cmath>

Slide::Slide(double value, double target, double speed) : value(value), target(target), speed(speed) {}

bool Slide::step(const Timer& clock) {
    if (value == target)
        return true;
    // Nothing moves in a frame in which no time passed, not even at an infinite speed, which a period of 0
    // would turn into NaN.
    if (clock.getPeriod() == 0)
        return false;
    const double before = std::fabs(target - value);
    const bool rising = target > value;
    const double distance = clock.getPerSecond(speed);
    value = rising ? value + distance : value - distance;
    if (rising ? value >= target : value <= target) {
        value = target;
        return true;
    }
    return !isClosing(before, std::fabs(target - value), clock);
}

double Slide::getValue() const {
    return value;
}

double Slide::getTarget() const {
    return target;
}

void Slide::setSpeed(double speed) {
    this->speed = speed;
}

bool Slide::isClosing(double before, double after, const Timer& clock) {
    return clock.getPeriod() == 0 || after < before;
}
