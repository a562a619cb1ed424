/*
 * On each update, the timer is updated first, and then every acceleration in the map, scaled
 * through that timer, is added to the velocity this object is. The map holds vectors made by
 * setAcceleration and owned here: clear releases them, and loading from another movement takes its
 * map through map_copy.
 */
#include "framework/util/Movement.h"

#include "framework/exception/Exception.h"
#include "framework/util/std.h"

namespace util {

namespace {

void accelerate(geo::Vector<double>& velocity, const Timer& timer,
                const std::map<u32, geo::Vector<double>*>& accelerationmap) {
    // Added in ascending order of the numbers they are kept under.
    for (const std::map<u32, geo::Vector<double>*>::value_type& entry : accelerationmap)
        velocity += timer.getPerSecond(*entry.second);
}

} // namespace

Movement::Movement() {}

Movement::Movement(const geo::Vector<double>& vector) {
    load(vector);
}

Movement::Movement(const Movement& movement) : geo::Vector<double>() {
    load(movement);
}

Movement::~Movement() {
    clear();
}

void Movement::load(const geo::Vector<double>& vector) {
    geo::Vector<double>::load(vector);
}

void Movement::load(const Movement& movement) {
    // Guarded before clear, which would otherwise drop the very accelerations about to be copied.
    if (&movement == this)
        return;
    clear();
    geo::Vector<double>::load(movement);
    timer = movement.timer;
    accelerationmap = map_copy(movement.accelerationmap);
}

void Movement::clear() {
    map_delete_all_and_clear(accelerationmap);
    geo::Vector<double>::clear();
    timer.clear();
}

Movement& Movement::operator=(const geo::Vector<double>& vector) {
    load(vector);
    return *this;
}

Movement& Movement::operator=(const Movement& movement) {
    load(movement);
    return *this;
}

void Movement::update() {
    // The timer moves first, so the scaling uses the time measured in this update.
    timer.update();
    accelerate(*this, timer, accelerationmap);
}

void Movement::update(u32 now) {
    timer.update(now);
    accelerate(*this, timer, accelerationmap);
}

bool Movement::isAccelerationSet(u32 index) const {
    return accelerationmap.count(index) != 0;
}

const geo::Vector<double>& Movement::getAcceleration(u32 index) const {
    const std::map<u32, geo::Vector<double>*>::const_iterator found = accelerationmap.find(index);
    if (found == accelerationmap.end())
        throw exception::Exception() << "No such acceleration with index '" << index << "'";
    return *found->second;
}

void Movement::setAcceleration(u32 index, const geo::Vector<double>& acceleration) {
    const std::map<u32, geo::Vector<double>*>::iterator found = accelerationmap.find(index);
    if (found != accelerationmap.end())
        found->second->load(acceleration);
    else
        accelerationmap[index] = new geo::Vector<double>(acceleration);
}

} // namespace util
