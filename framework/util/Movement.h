#ifndef FRAMEWORK_UTIL_MOVEMENT_H
#define FRAMEWORK_UTIL_MOVEMENT_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Vector.h"

#include <map>

namespace util {

// A velocity, in units per second, that each update changes by every acceleration (units per second per
// second) kept under a number of the caller's choosing, scaled to the time its own timer measured.
class Movement : public geo::Vector<double> {
public:
    Movement();
    Movement(const geo::Vector<double>& vector);
    Movement(const Movement& movement);
    ~Movement();

    // Sets the velocity only.
    void load(const geo::Vector<double>& vector);
    void load(const Movement& movement);
    void clear();

    Movement& operator=(const geo::Vector<double>& vector);
    Movement& operator=(const Movement& movement);

    void update();
    // As update(), with SDL's tick count read once by a caller that moves many in a frame.
    void update(u32 now);

    bool isAccelerationSet(u32 index) const;
    // The reference follows later values set under the same number until the movement is cleared,
    // loaded from another movement or destroyed.
    const geo::Vector<double>& getAcceleration(u32 index) const;
    void setAcceleration(u32 index, const geo::Vector<double>& acceleration);

private:
    Timer timer;
    std::map<u32, geo::Vector<double>*> accelerationmap;
};

} // namespace util

#endif
