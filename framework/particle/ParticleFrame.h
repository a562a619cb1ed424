#ifndef FRAMEWORK_PARTICLE_PARTICLEFRAME_H
#define FRAMEWORK_PARTICLE_PARTICLEFRAME_H

#include "framework/gfx/BmpClipping.h"

namespace particle {

// One image of a particle's animation. Its duration is a weight, not a time: the frames of a profile share
// out whatever lifetime a particle has in proportion to their weights.
class ParticleFrame : public gfx::BmpClipping {
public:
    ParticleFrame();
    ParticleFrame(const gfx::BmpClipping& clipping, double duration);
    ParticleFrame(const ParticleFrame& frame);
    ~ParticleFrame();

    ParticleFrame& operator=(const ParticleFrame& frame);

    void load(const gfx::BmpClipping& clipping, double duration);
    void load(const ParticleFrame& frame);
    void clear();

    double getDuration() const;
    void setDuration(double duration);

    void drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target) const;
    void drawByCenter(const geo::Point<int>& center, gfx::Bmp* target) const;

private:
    void init();

    double duration;
};

} // namespace particle

#endif
