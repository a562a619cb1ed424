#include "fuzz/audio.h"

#include "framework/audio/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Mixing = void (*)(void*, Uint8*, int);

Mixing mixing = nullptr;
void* mixing_data = nullptr;
int buffer_bytes = 0;

void mixNothing(void*, Uint8*, int) {}

} // namespace

// SDL_mixer opens SDL's audio with its mixing function; this executable's definition comes before SDL's
// for every library it loads, so the mixer's function is kept for the target's thread and SDL's thread
// is given one that leaves its buffers silent.
extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
    using Open = int (*)(SDL_AudioSpec*, SDL_AudioSpec*);
    static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudio"));
    mixing = desired->callback;
    mixing_data = desired->userdata;
    desired->callback = mixNothing;
    const int opened = open(desired, obtained);
    buffer_bytes = obtained != nullptr ? obtained->size : desired->size;
    return opened;
}

namespace fuzz {

void openAudio() {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio::_open();
        return true;
    }();
    (void)opened;
}

void mixUntil(const std::function<bool()>& done, unsigned long frames_max) {
    const unsigned long frames = static_cast<unsigned long>(buffer_bytes) / (audio::MIXER_CHANNELS * 2);
    std::thread mixer([&] {
        std::vector<Uint8> buffer(static_cast<std::size_t>(buffer_bytes));
        for (unsigned long mixed = 0; !done() && mixed < frames_max; mixed += frames) {
            std::memset(buffer.data(), 0, buffer.size());
            SDL_LockAudio();
            mixing(mixing_data, buffer.data(), buffer_bytes);
            SDL_UnlockAudio();
        }
    });
    mixer.join();
}

} // namespace fuzz
