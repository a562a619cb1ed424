/*
 * Pairs a bitmap clipping with a weight, so that copying, assignment and clearing always treat the
 * image and its weight together.
 */
#include "framework/particle/ParticleFrame.h"

namespace particle {

ParticleFrame::ParticleFrame() {
    init();
}

ParticleFrame::ParticleFrame(const gfx::BmpClipping& clipping, double duration) {
    init();
    load(clipping, duration);
}

// Starts from an empty clipping and copies through load(), so copying and assignment take the same
// path.
ParticleFrame::ParticleFrame(const ParticleFrame& frame) : gfx::BmpClipping() {
    init();
    load(frame);
}

ParticleFrame::~ParticleFrame() {
    clear();
}

ParticleFrame& ParticleFrame::operator=(const ParticleFrame& frame) {
    load(frame);
    return *this;
}

void ParticleFrame::init() {
    duration = 0;
}

void ParticleFrame::load(const gfx::BmpClipping& clipping, double duration) {
    gfx::BmpClipping::load(clipping);
    this->duration = duration;
}

void ParticleFrame::load(const ParticleFrame& frame) {
    // Assigning a frame to itself returns at once and leaves it unchanged.
    if (&frame == this)
        return;
    // The cast picks the clipping overload, so the base image and the weight are copied in one
    // step.
    load(static_cast<const gfx::BmpClipping&>(frame), frame.duration);
}

void ParticleFrame::clear() {
    gfx::BmpClipping::clear();
    init();
}

double ParticleFrame::getDuration() const {
    return duration;
}

void ParticleFrame::setDuration(double duration) {
    this->duration = duration;
}

void ParticleFrame::drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target) const {
    gfx::BmpClipping::drawByCorner(corner, target);
}

void ParticleFrame::drawByCenter(const geo::Point<int>& center, gfx::Bmp* target) const {
    gfx::BmpClipping::drawByCenter(center, target);
}

} // namespace particle
