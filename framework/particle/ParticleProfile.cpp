#include "framework/particle/ParticleProfile.h"

#include "framework/exception/Exception.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/util/std.h"

#include <memory>

namespace particle {

namespace {

// Counted in 64 bits, since an index near the int limits would overflow once the count is added.
s64 fromEnd(int index, u32 count) {
    return index < 0 ? static_cast<s64>(index) + count : index;
}

template <typename Index> exception::Exception noSuchFrame(Index index, u32 count) {
    return exception::Exception() << "No such frame with index '" << index << "', listsize is '" << count
                                  << "'";
}

} // namespace

ParticleProfile::ParticleProfile() {
    init();
}

ParticleProfile::ParticleProfile(const ParticleProfile& profile) {
    init();
    load(profile);
}

ParticleProfile::~ParticleProfile() {
    clear();
}

ParticleProfile& ParticleProfile::operator=(const ParticleProfile& profile) {
    load(profile);
    return *this;
}

void ParticleProfile::init() {
    duration = 0;
}

void ParticleProfile::load(const ParticleProfile& profile) {
    if (&profile == this)
        return;
    // Copied before clearing, so a failed copy leaves this profile as it was.
    std::vector<const ParticleFrame*> frames = util::vector_copy(profile.framevector);
    clear();
    framevector.swap(frames);
    duration = profile.duration;
}

void ParticleProfile::clear() {
    util::vector_delete_all_and_clear(framevector);
    init();
}

double ParticleProfile::getDuration() const {
    return duration;
}

const ParticleFrame* ParticleProfile::getFrame(u32 index) const {
    if (index >= getFrameCount())
        throw noSuchFrame(index, getFrameCount());
    return framevector[index];
}

u32 ParticleProfile::getFrameCount() const {
    return static_cast<u32>(framevector.size());
}

void ParticleProfile::addFrame(const ParticleFrame& frame, int index) {
    const u32 count = getFrameCount();
    const s64 position = fromEnd(index, count) + 1;
    if (position < 0 || position > count)
        throw noSuchFrame(position, count);
    std::unique_ptr<const ParticleFrame> copy(new ParticleFrame(frame));
    framevector.insert(framevector.begin() + position, copy.get());
    duration += copy.release()->getDuration();
}

void ParticleProfile::removeFrame(int index) {
    const u32 count = getFrameCount();
    const s64 position = fromEnd(index, count);
    if (position < 0 || position >= count)
        throw noSuchFrame(position, count);
    util::WalkIterator<std::vector<const ParticleFrame*>> at(framevector.begin() + position);
    util::vector_erase_and_delete(framevector, at);
    // Summed again rather than subtracted, which would leave rounding residue (or NaN after an infinite
    // weight) in a total that must equal the remaining frames' sum.
    duration = 0;
    for (const ParticleFrame* remaining : framevector)
        duration += remaining->getDuration();
}

} // namespace particle
