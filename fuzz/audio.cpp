#include "fuzz/audio.h"

#include "framework/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace fuzz {

namespace {

std::atomic<unsigned long> buffers(0);
std::atomic<unsigned long> frames(0);

// The game mixes in stereo at 16 bits.
const unsigned long FRAME_BYTES = 4;

void countMix(void*, Uint8*, int bytes) {
    frames += static_cast<unsigned long>(bytes) / FRAME_BYTES;
    ++buffers;
}

// Lets the mixing thread run until `done` holds.
template <typename Done> void mixUntil(Done done) {
    SDL_UnlockAudio();
    while (!done())
        SDL_Delay(0);
    SDL_LockAudio();
}

} // namespace

void openAudio() {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        audio::_open();
        SDL_LockAudio();
        Mix_SetPostMix(countMix, nullptr);
        return true;
    }();
    (void)opened;
}

void awaitMixing() {
    // The buffer being mixed at the call may have begun before it: the one after it is whole.
    const unsigned long start = buffers;
    mixUntil([&] { return buffers >= start + 2; });
}

void awaitEnd(const std::atomic<bool>& ended, unsigned long frames_max) {
    const unsigned long start = frames;
    mixUntil([&] { return ended || frames - start >= frames_max; });
}

} // namespace fuzz
