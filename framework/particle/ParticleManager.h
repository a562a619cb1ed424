#ifndef FRAMEWORK_PARTICLE_PARTICLEMANAGER_H
#define FRAMEWORK_PARTICLE_PARTICLEMANAGER_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Circle.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/util/Random.h"

#include <list>
#include <map>

namespace gfx {
class Bmp;
}

namespace particle {

class Particle;
class ParticleProfile;

// The particle profiles of one scene under numeric keys and the live particles made from them, both owned.
// A particle of the manager's always points at the profile now under its key: replacing a profile re-points
// its particles, and a copy's particles point at the copy's own profiles.
class ParticleManager {
public:
    // The most live particles a manager holds, as many as one frame can move and draw. A particle added to
    // a full pool takes the place of the oldest: the newest burst is the one the player has just caused,
    // and a pool that refused new particles would, once filled with ones that never die, show no burst
    // again.
    static constexpr u32 PARTICLES_MAX = 20000;

    ParticleManager();
    ParticleManager(const ParticleManager& manager);
    ~ParticleManager();

    ParticleManager& operator=(const ParticleManager& manager);

    void load(const ParticleManager& manager);
    void clear();

    ParticleProfile& getParticleProfile(u32 key);
    const ParticleProfile& getParticleProfileConst(u32 key) const;
    bool hasParticleProfile(u32 key) const;
    // Takes ownership; null leaves the key without a profile. A profile already held under another key is
    // refused, since two owners would delete it twice.
    void setParticleProfile(u32 key, ParticleProfile* particleprofile);

    // 0 is the oldest.
    Particle& getParticle(u32 index);
    const Particle& getParticleConst(u32 index) const;
    u32 getParticleCount() const;
    // Takes ownership; in a full pool the oldest particle is deleted first.
    void addParticle(Particle* particle);
    void removeParticle(u32 index);
    // Removes nothing.
    void removeParticle(Particle* particle);

    // Only update() applies the area, and only while it is active.
    const geo::Rect<int, int>& getLivingArea() const;
    bool isLivingAreaActive() const;
    void setLivingArea(bool active, const geo::Rect<int, int>& livingarea);

    // Moves every particle and deletes the dead ones and, with the area active, those whose frame has left
    // it. A particle without frames to show is never deleted here.
    void update();

    // `count` particles flying straight away from the centre, at speeds (pixels per second) and lifetimes
    // (milliseconds) drawn for each, with the profile under `particleprofile`.
    void genExplosionRect(const geo::Rect<int, int>& rect, u32 count, const util::Random<double>& ran_speed,
                          const util::Random<int>& ran_duration, u32 particleprofile);
    void genExplosionCircle(const geo::Circle<int, int>& circle, u32 count,
                            const util::Random<double>& ran_speed, const util::Random<int>& ran_duration,
                            u32 particleprofile);

    // Draws the particles whose frame reaches into the viewport `rect` of the target, `corner` being the
    // point of the particles' space shown at its top-left corner; they are not clipped to the viewport.
    void drawByCorner(const geo::Rect<int, int>& rect, const geo::Point<int>& corner, gfx::Bmp* bmp) const;
    void drawByCenter(const geo::Rect<int, int>& rect, const geo::Point<int>& center, gfx::Bmp* bmp) const;

private:
    void init();

    Timer timer;
    std::map<u32, ParticleProfile*> profilemap;
    std::list<Particle*> particlelist;
    geo::Rect<int, int> livingarea;
    bool livingarea_active;
};

} // namespace particle

#endif
