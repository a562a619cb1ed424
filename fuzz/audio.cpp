#include "fuzz/audio.h"

#include "framework/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>

namespace fuzz {

namespace {

std::atomic<unsigned long> mixed(0);

void countMix(void*, Uint8*, int) {
    ++mixed;
}

} // namespace

void openAudio() {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio::_open();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        Mix_CloseAudio();
        if (Mix_OpenAudio(frequency, format, channels, 32) < 0)
            std::abort();
        Mix_SetPostMix(countMix, nullptr);
        return true;
    }();
    (void)opened;
}

void awaitMixing() {
    // The buffer being mixed at the call may have begun before it: the one after it is whole.
    const unsigned long start = mixed;
    while (mixed < start + 2)
        SDL_Delay(0);
}

} // namespace fuzz
