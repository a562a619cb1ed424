#ifndef FRAMEWORK_PARTICLE_PARTICLEPROFILE_H
#define FRAMEWORK_PARTICLE_PARTICLEPROFILE_H

#include "framework/etc/int.h"

#include <vector>

namespace particle {

class ParticleFrame;

// The frames of one particle animation in playing order, each a copy the profile owns. Particles share a
// profile by pointer, so it must not change while they use it.
class ParticleProfile {
public:
    ParticleProfile();
    ParticleProfile(const ParticleProfile& profile);
    ~ParticleProfile();

    ParticleProfile& operator=(const ParticleProfile& profile);

    void load(const ParticleProfile& profile);
    void clear();

    // The sum of the frames' weights.
    double getDuration() const;
    const ParticleFrame* getFrame(u32 index) const;
    u32 getFrameCount() const;

    // Inserts after the frame at `index`, a negative index counting from the end: -1 appends and
    // -(count + 1) inserts at the front.
    void addFrame(const ParticleFrame& frame, int index);
    // Removes the frame at `index`, a negative index counting from the end: -1 removes the last.
    void removeFrame(int index);

private:
    void init();

    std::vector<const ParticleFrame*> framevector;
    double duration;
};

} // namespace particle

#endif
