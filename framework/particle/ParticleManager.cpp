/*
 * Keeps owned particle profiles under numeric keys and an owned, oldest-first list of particles,
 * spawns bursts of particles from those profiles, moves and culls the particles, and draws those
 * that reach a viewport. Profiles are reached through profileAt, which throws for a missing or
 * null key, and particles are reached by index through particleAt. A particle's profile pointer
 * must stay valid, so load() and setParticleProfile() re-point particles whenever the profile they
 * use is copied or replaced. update() deletes particles that died or left the living area, so the
 * draws after it show only those that remain.
 */
#include "framework/particle/ParticleManager.h"

#include "framework/exception/Exception.h"
#include "framework/geo/Vector.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/geo/geo.h"
#include "framework/particle/Particle.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"
#include "framework/util/std.h"

#include <SDL.h>

#include <cmath>
#include <iostream>
#include <iterator>

namespace particle {

namespace {

// A missing key and a key left holding null both throw, so the getters always return a real
// profile.
ParticleProfile* profileAt(const std::map<u32, ParticleProfile*>& profilemap, u32 key) {
    const std::map<u32, ParticleProfile*>::const_iterator found = profilemap.find(key);
    if (found == profilemap.end() || found->second == nullptr)
        throw exception::Exception() << "No such profile with key '" << key << "'";
    return found->second;
}

// A list has no random access, so the index is walked from the front: in a list of 5, index 3
// takes three steps and index 5 throws.
std::list<Particle*>::const_iterator particleAt(const std::list<Particle*>& particlelist, u32 index) {
    if (index >= particlelist.size())
        throw exception::Exception() << "No such praticle with index '" << index << "', listsize is '"
                                     << particlelist.size() << "'";
    return std::next(particlelist.begin(), index);
}

// Without a profile, or with an empty one, there is no current frame, so update and drawing test
// this before touching the frame.
bool hasFrames(const Particle& particle) {
    const ParticleProfile* profile = particle.getProfile();
    return profile != nullptr && profile->getFrameCount() != 0;
}

// Null for a particle that has no frame to show.
const ParticleFrame* shownFrame(const Particle& particle) {
    return hasFrames(particle) ? particle.getCurrentFrame() : nullptr;
}

// The rectangle of the particle's current frame centred on it, in 64 bits, so that a particle far out (its
// position held to int's range) cannot overflow the edges.
geo::Rect<s64, s64> frameArea(const Particle& particle) {
    // Called only after hasFrames, since the frame is dereferenced unchecked. A particle at
    // (100.7, 40) with a 16x8 frame gives a 16 by 8 rectangle with its corner near (92, 36).
    const ParticleFrame& frame = *particle.getCurrentFrame();
    return geo::Rect<s64, s64>(static_cast<s64>(geo::coordinate_cast<int>(particle.getX())) - frame.width / 2,
                               static_cast<s64>(geo::coordinate_cast<int>(particle.getY())) -
                                   frame.height / 2,
                               frame.width, frame.height);
}

// Held to int's range, so that a rectangle at its edge cannot overflow.
int heldSum(int a, int b) {
    // Adds in double first: rect.x 10 and width 100 give 110, and only a sum beyond int's range
    // differs from plain addition.
    return geo::coordinate_cast<int>(static_cast<double>(a) + b);
}

// Whole pixels per second along `angle`, y pointing down.
geo::Vector<double> velocityOf(double angle, double speed) {
    // Angle 0 at speed 100 gives (100, 0); a quarter turn gives (0, -100), upward on screen,
    // because the sine is negated.
    return geo::Vector<double>(geo::coordinate_cast<int>(std::cos(angle) * speed),
                               geo::coordinate_cast<int>(-std::sin(angle) * speed));
}

} // namespace

ParticleManager::ParticleManager() {
    init();
}

ParticleManager::ParticleManager(const ParticleManager& manager) {
    init();
    load(manager);
}

ParticleManager::~ParticleManager() {
    clear();
}

ParticleManager& ParticleManager::operator=(const ParticleManager& manager) {
    load(manager);
    return *this;
}

// An inactive, empty living area, which update() ignores until setLivingArea turns it on.
void ParticleManager::init() {
    livingarea = geo::Rect<int, int>(0, 0, 0, 0);
    livingarea_active = false;
}

void ParticleManager::load(const ParticleManager& manager) {
    if (&manager == this)
        return;
    // This manager's own profiles and particles are deleted first; the source's are deep-copied
    // below.
    clear();
    timer = manager.timer;
    profilemap = util::map_copy(manager.profilemap);
    particlelist = util::list_copy(manager.particlelist);
    // The copied particles still point at the source's profiles, which may die before this manager does.
    std::map<const ParticleProfile*, const ParticleProfile*> copies;
    // Maps each source profile to its copy under the same key; null entries have no copy to map
    // to.
    for (const std::map<u32, ParticleProfile*>::value_type& entry : manager.profilemap)
        if (entry.second != nullptr)
            copies[entry.second] = profilemap[entry.first];
    // A particle whose profile is not held by the source manager keeps its old pointer.
    for (Particle* particle : particlelist) {
        const std::map<const ParticleProfile*, const ParticleProfile*>::const_iterator copy =
            copies.find(particle->getProfile());
        if (copy != copies.end())
            particle->setProfile(copy->second);
    }
    livingarea = manager.livingarea;
    livingarea_active = manager.livingarea_active;
}

void ParticleManager::clear() {
    timer.clear();
    util::map_delete_all_and_clear(profilemap);
    util::list_delete_all_and_clear(particlelist);
    init();
}

ParticleProfile& ParticleManager::getParticleProfile(u32 key) {
    return *profileAt(profilemap, key);
}

const ParticleProfile& ParticleManager::getParticleProfileConst(u32 key) const {
    return *profileAt(profilemap, key);
}

bool ParticleManager::hasParticleProfile(u32 key) const {
    const std::map<u32, ParticleProfile*>::const_iterator found = profilemap.find(key);
    return found != profilemap.end() && found->second != nullptr;
}

void ParticleManager::setParticleProfile(u32 key, ParticleProfile* particleprofile) {
    const std::map<u32, ParticleProfile*>::const_iterator found = profilemap.find(key);
    // Setting a profile that is already in place, or null on a key that holds none, changes
    // nothing; returning here also keeps that profile from being deleted below.
    ParticleProfile* const previous = found != profilemap.end() ? found->second : nullptr;
    if (particleprofile == previous)
        return;
    if (particleprofile != nullptr)
        for (const std::map<u32, ParticleProfile*>::value_type& entry : profilemap)
            if (entry.second == particleprofile)
                throw exception::Exception() << "Profile is already stored under key '" << entry.first << "'";
    // With null, the key stays in the map with a null value, and hasParticleProfile reports false
    // for it.
    profilemap[key] = particleprofile;
    if (previous == nullptr)
        return;
    // The particles of the old profile would otherwise point at freed memory.
    for (Particle* particle : particlelist)
        if (particle->getProfile() == previous)
            particle->setProfile(particleprofile);
    // Deleted only after every particle has been moved off it. A particle moved to null has no
    // frames, so update() never deletes it and drawing skips it.
    delete previous;
}

Particle& ParticleManager::getParticle(u32 index) {
    return **particleAt(particlelist, index);
}

const Particle& ParticleManager::getParticleConst(u32 index) const {
    return **particleAt(particlelist, index);
}

u32 ParticleManager::getParticleCount() const {
    return static_cast<u32>(particlelist.size());
}

void ParticleManager::addParticle(Particle* particle) {
    if (particle == nullptr)
        throw exception::Exception() << "Cannot add NULL-particle";
    // With 20000 particles held, adding one deletes index 0, and every other particle's index
    // drops by one.
    if (particlelist.size() >= PARTICLES_MAX) {
        delete particlelist.front();
        particlelist.pop_front();
    }
    particlelist.push_back(particle);
}

void ParticleManager::removeParticle(u32 index) {
    // particleAt throws for an index past the end before anything changes.
    const std::list<Particle*>::const_iterator at = particleAt(particlelist, index);
    Particle* const particle = *at;
    particlelist.erase(at);
    // Unlinked before it is deleted, so the list never holds a freed pointer.
    delete particle;
}

void ParticleManager::removeParticle(Particle*) {
    std::cout << "Attention! ParticleManager, na du weisst schon." << std::endl;
}

const geo::Rect<int, int>& ParticleManager::getLivingArea() const {
    return livingarea;
}

bool ParticleManager::isLivingAreaActive() const {
    return livingarea_active;
}

void ParticleManager::setLivingArea(bool active, const geo::Rect<int, int>& livingarea) {
    livingarea_active = active;
    this->livingarea = livingarea;
}

void ParticleManager::update() {
    // One reading for all: the clock costs more than the rest of a particle's update.
    const u32 now = SDL_GetTicks();
    // The particle under the iterator may be erased and deleted inside the loop, which is why the
    // loop uses util::WalkIterator together with util::list_erase_and_delete.
    for (util::WalkIterator<std::list<Particle*>> at(particlelist.begin()); at != particlelist.end(); ++at) {
        Particle& particle = **at;
        // Every particle moves and ages by the same reading, frameless ones included.
        particle.update(now);
        // Frameless particles are skipped before frameArea, which would dereference their missing
        // frame; as a result they outlive their duration.
        if (!hasFrames(particle))
            continue;
        // The frame rectangle is built only when the particle is still alive and the area is
        // active.
        if (particle.isDead() || (livingarea_active && !livingarea.isCoveringByCorner(frameArea(particle))))
            util::list_erase_and_delete(particlelist, at);
    }
}

void ParticleManager::genExplosionRect(const geo::Rect<int, int>& rect, u32 count,
                                       const util::Random<double>& ran_speed,
                                       const util::Random<int>& ran_duration, u32 particleprofile) {
    // A count of 0 makes nothing and never looks the profile up, so a missing key throws only when
    // the count is above 0.
    for (u32 made = 0; made < count; ++made) {
        const double speed = ran_speed.getNewValue();
        const u32 lifetime = static_cast<u32>(ran_duration.getNewValue());
        // The position is drawn inside the rectangle, with its far edges held to int's range by
        // heldSum.
        const int x = util::Random<int>(rect.x, heldSum(rect.x, rect.width));
        const int y = util::Random<int>(rect.y, heldSum(rect.y, rect.height));
        // For rect (0, 0, 100, 50) the centre is (50, 25); a particle drawn at (80, 25) lies at
        // offset (30, 0) from it, and that offset's direction becomes its flight angle.
        const geo::Point<int> centre(heldSum(rect.x, rect.width / 2), heldSum(rect.y, rect.height / 2));
        const double angle = geo::Vector<int>(x - centre.x, y - centre.y).getDirection();
        // Looked up on every pass; a missing key throws on the first pass, before any particle is
        // added.
        const ParticleProfile& profile = getParticleProfile(particleprofile);
        // The manager owns the new particle, and in a full pool adding it deletes the oldest.
        addParticle(new Particle(geo::Point<double>(x, y), velocityOf(angle, speed), lifetime, &profile));
    }
}

void ParticleManager::genExplosionCircle(const geo::Circle<int, int>& circle, u32 count,
                                         const util::Random<double>& ran_speed,
                                         const util::Random<int>& ran_duration, u32 particleprofile) {
    for (u32 made = 0; made < count; ++made) {
        // Angle and distance are both drawn uniformly, so spawn points are denser toward the
        // centre than at the rim.
        const double angle = util::Random<double>(0.0, geo::FULL_TURN);
        const double distance = util::Random<double>(0.0, circle.radius);
        const double speed = ran_speed.getNewValue();
        const u32 lifetime = static_cast<u32>(ran_duration.getNewValue());
        // The offset uses the same angle as the velocity, with y negated as in velocityOf, so each
        // particle starts on the ray it then flies along: angle 0 and distance 10 put it 10 pixels
        // right of the centre.
        const geo::Point<double> position(
            static_cast<double>(circle.x) + geo::coordinate_cast<int>(std::cos(angle) * distance),
            static_cast<double>(circle.y) + geo::coordinate_cast<int>(-std::sin(angle) * distance));
        const ParticleProfile& profile = getParticleProfile(particleprofile);
        addParticle(new Particle(position, velocityOf(angle, speed), lifetime, &profile));
    }
}

void ParticleManager::drawByCorner(const geo::Rect<int, int>& rect, const geo::Point<int>& corner,
                                   gfx::Bmp* bmp) const {
    for (const Particle* particle : particlelist) {
        const ParticleFrame* frame = shownFrame(*particle);
        if (frame == nullptr)
            continue;
        // Maps the particles' space onto the target: with the viewport at (100, 50), corner (300,
        // 200) and a particle at (310, 205), the frame centre lands at (110, 55).
        const geo::Point<int> shown(
            geo::coordinate_cast<int>(static_cast<double>(rect.x) - corner.x + particle->getX()),
            geo::coordinate_cast<int>(static_cast<double>(rect.y) - corner.y + particle->getY()));
        // In 64 bits, so that a far-off particle or viewport cannot overflow the edges.
        const s64 halfwidth = frame->width / 2;
        const s64 halfheight = frame->height / 2;
        // A frame 16 wide centred at x 95 spans 87 to 103, so it is drawn for a viewport whose
        // left edge is at x 100; every edge comparison is inclusive.
        if (shown.x + halfwidth >= rect.x && shown.y + halfheight >= rect.y &&
            shown.x - halfwidth <= static_cast<s64>(rect.x) + rect.width &&
            shown.y - halfheight <= static_cast<s64>(rect.y) + rect.height)
            frame->drawByCenter(shown, bmp);
    }
}

void ParticleManager::drawByCenter(const geo::Rect<int, int>& rect, const geo::Point<int>& center,
                                   gfx::Bmp* bmp) const {
    // The viewport is shifted up and left by half its size, each edge held to int's range, and
    // `center` is passed on as the corner.
    const geo::Rect<int, int> moved(heldSum(rect.x, -(rect.width / 2)), heldSum(rect.y, -(rect.height / 2)),
                                    rect.width, rect.height);
    drawByCorner(moved, center, bmp);
}

} // namespace particle
