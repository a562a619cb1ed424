#ifndef FRAMEWORK_PARTICLE_PARTICLE_H
#define FRAMEWORK_PARTICLE_PARTICLE_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Vector.h"
#include "framework/util/Movement.h"

namespace gfx {
class Bmp;
}

namespace particle {

class ParticleFrame;
class ParticleProfile;

// A particle that flies at its velocity (pixels per second) for its lifetime and shows the frame of its
// profile that its age has reached. It ages only in update(); the profile is shared, not owned, and must
// outlive the particle.
class Particle : public util::Movement {
public:
    Particle();
    Particle(const geo::Point<double>& position, const geo::Vector<double>& vector, u32 duration,
             const ParticleProfile* profile);
    Particle(const Particle& particle);
    ~Particle();

    Particle& operator=(const Particle& particle);

    // Starts both clocks again.
    void load(const geo::Point<double>& position, const geo::Vector<double>& vector, u32 duration,
              const ParticleProfile* profile);
    void load(const Particle& particle);
    void clear();

    double getX() const;
    double getY() const;
    void setX(double x);
    void setY(double y);
    const geo::Point<double>& getPosition() const;
    void setPosition(const geo::Point<double>& position);
    // Only the velocity: timers and accelerations stay.
    const geo::Vector<double>& getVector() const;
    void setVector(const geo::Vector<double>& vector);
    u32 getDuration() const;
    void setDuration(u32 duration);
    const ParticleProfile* getProfile() const;
    void setProfile(const ParticleProfile* profile);

    u32 getCurrentFrameIndex() const;
    const ParticleFrame* getCurrentFrame() const;

    void update();
    // As update(), with SDL's tick count read once by a caller that moves many particles in a frame.
    void update(u32 now);
    bool isDead() const;

    // Without a profile, or with an empty one, these draw nothing.
    void drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target) const;
    void drawByCenter(const geo::Point<int>& center, gfx::Bmp* target) const;
    // At the position moved by `offset`.
    void drawByCorner(const geo::Vector<int>& offset, gfx::Bmp* target) const;
    void drawByCenter(const geo::Vector<int>& offset, gfx::Bmp* target) const;

private:
    void init();

    u32 duration;
    Timer timer;
    geo::Point<double> position;
    const ParticleProfile* profile;
};

} // namespace particle

#endif
