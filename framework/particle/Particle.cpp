/*
 * Models a particle that moves by its velocity, ages by its own timer and draws the frame of its
 * profile that its age has reached. The velocity lives in the Movement base; each update advances
 * the timer, updates Movement, then adds the velocity scaled to the measured period to the
 * position. Loading and copying go through clear(), which resets Movement, the timer and the
 * fields before the new values are set. The profile is only borrowed and may be null: drawing
 * skips a particle without frames, while the frame queries throw.
 */
#include "framework/particle/Particle.h"

#include "framework/exception/Exception.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"

namespace particle {

namespace {

// The draw methods check this first, so getCurrentFrame never throws from them.
bool hasFrames(const ParticleProfile* profile) {
    return profile != nullptr && profile->getFrameCount() != 0;
}

// Summed before truncation, and held to int's range however far the particle has flown.
geo::Point<int> offsetBy(const geo::Point<double>& position, const geo::Vector<int>& offset) {
    return geo::Point<int>(geo::coordinate_cast<int>(position.x + offset.x),
                           geo::coordinate_cast<int>(position.y + offset.y));
}

// The step over the period that `timer` last measured.
void advance(geo::Point<double>& position, const geo::Vector<double>& velocity, const Timer& timer) {
    const geo::Vector<double> step = timer.getPerSecond(velocity);
    position.x += step.x;
    position.y += step.y;
}

} // namespace

Particle::Particle() {
    init();
}

Particle::Particle(const geo::Point<double>& position, const geo::Vector<double>& vector, u32 duration,
                   const ParticleProfile* profile) {
    // init gives every field a value before load runs clear() on them.
    init();
    load(position, vector, duration, profile);
}

Particle::Particle(const Particle& particle) : util::Movement() {
    init();
    load(particle);
}

Particle::~Particle() {
    clear();
}

// Self-assignment leaves the particle unchanged, since load returns early for itself.
Particle& Particle::operator=(const Particle& particle) {
    load(particle);
    return *this;
}

void Particle::init() {
    duration = 0;
    position = geo::Point<double>(0, 0);
    profile = nullptr;
}

void Particle::load(const geo::Point<double>& position, const geo::Vector<double>& vector, u32 duration,
                    const ParticleProfile* profile) {
    // The arguments may be this particle's own position and velocity, which clear() resets.
    const geo::Point<double> start = position;
    const geo::Vector<double> velocity = vector;
    clear();
    util::Movement::load(velocity);
    this->duration = duration;
    this->position = start;
    this->profile = profile;
}

void Particle::load(const Particle& particle) {
    // Without this return, clear() would wipe the source before anything was copied from it.
    if (&particle == this)
        return;
    clear();
    util::Movement::load(particle);
    duration = particle.duration;
    // The timer is copied too, so the copy has the same age and shows the same frame.
    timer = particle.timer;
    position = particle.position;
    profile = particle.profile;
}

// A velocity or position set before this call is lost, so load calls it first and sets the new
// values afterwards.
void Particle::clear() {
    util::Movement::clear();
    timer.clear();
    init();
}

double Particle::getX() const {
    return position.x;
}

double Particle::getY() const {
    return position.y;
}

void Particle::setX(double x) {
    position.x = x;
}

void Particle::setY(double y) {
    position.y = y;
}

const geo::Point<double>& Particle::getPosition() const {
    return position;
}

void Particle::setPosition(const geo::Point<double>& position) {
    this->position = position;
}

const geo::Vector<double>& Particle::getVector() const {
    // The velocity is this particle itself, seen through its Movement base as a
    // geo::Vector<double>.
    return *this;
}

void Particle::setVector(const geo::Vector<double>& vector) {
    util::Movement::load(vector);
}

u32 Particle::getDuration() const {
    return duration;
}

void Particle::setDuration(u32 duration) {
    this->duration = duration;
}

const ParticleProfile* Particle::getProfile() const {
    return profile;
}

void Particle::setProfile(const ParticleProfile* profile) {
    this->profile = profile;
}

// Maps the elapsed share of this particle's duration onto the profile's total duration, then picks
// the first frame whose running sum of frame durations reaches that point. Example: a profile
// lasting 300 with three frames of 100, a duration of 1000 and 500 elapsed give reached = 150; the
// sums 100 and then 200 pick index 1.
u32 Particle::getCurrentFrameIndex() const {
    if (profile == nullptr)
        throw exception::Exception() << "No profile";
    const u32 count = profile->getFrameCount();
    if (count == 0)
        throw exception::Exception() << "No frames";
    // A zero duration would divide by zero here; such a particle is dead from the start and shows
    // its first frame.
    if (duration == 0)
        return 0;
    const double reached = profile->getDuration() * (static_cast<double>(timer.getElapsed()) / duration);
    double sum = 0;
    for (u32 index = 0; index < count; ++index) {
        sum += profile->getFrame(index)->getDuration();
        if (sum >= reached)
            return index;
    }
    // Outlived its lifetime, or rounding left the sum short.
    return count - 1;
}

const ParticleFrame* Particle::getCurrentFrame() const {
    // Taken first: it throws for a missing profile before the pointer is followed.
    const u32 index = getCurrentFrameIndex();
    return profile->getFrame(index);
}

void Particle::update() {
    // The timer goes first, so advance scales the velocity by the period this update just
    // measured.
    timer.update();
    util::Movement::update();
    advance(position, getVector(), timer);
}

void Particle::update(u32 now) {
    // Same order as update(), with the time given by the caller rather than read by the timer.
    timer.update(now);
    util::Movement::update(now);
    advance(position, getVector(), timer);
}

bool Particle::isDead() const {
    // Dead once the elapsed time reaches the duration; with a duration of 0 it is dead at once.
    return timer.getElapsed() >= duration;
}

void Particle::drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target) const {
    if (hasFrames(profile))
        getCurrentFrame()->drawByCorner(corner, target);
}

void Particle::drawByCenter(const geo::Point<int>& center, gfx::Bmp* target) const {
    if (hasFrames(profile))
        getCurrentFrame()->drawByCenter(center, target);
}

void Particle::drawByCorner(const geo::Vector<int>& offset, gfx::Bmp* target) const {
    // Example: a position of (10.7, 3.2) with an offset of (5, -1) sums to (15.7, 2.2) and draws
    // at corner (15, 2).
    drawByCorner(offsetBy(position, offset), target);
}

void Particle::drawByCenter(const geo::Vector<int>& offset, gfx::Bmp* target) const {
    drawByCenter(offsetBy(position, offset), target);
}

} // namespace particle
