#include "fuzz/audio.h"

#include "framework/audio/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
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

namespace {

// The thread that mixes, kept for every input: a thread started for each would cost more than its mixing.
class Mixer {
public:
    Mixer() : thread([this] { run(); }) { thread.detach(); }

    void mixUntil(const std::function<bool()>& until, unsigned long frames_max) {
        std::unique_lock<std::mutex> lock(mutex);
        done = &until;
        frames_left = frames_max;
        asked.notify_one();
        finished.wait(lock, [this] { return done == nullptr; });
    }

private:
    void run() {
        const unsigned long frames = static_cast<unsigned long>(buffer_bytes) /
                                     (static_cast<unsigned long>(audio::MIXER_CHANNELS) * 2);
        std::vector<Uint8> buffer(static_cast<std::size_t>(buffer_bytes));
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            asked.wait(lock, [this] { return done != nullptr; });
            for (unsigned long mixed = 0; !(*done)() && mixed < frames_left; mixed += frames) {
                std::memset(buffer.data(), 0, buffer.size());
                SDL_LockAudio();
                mixing(mixing_data, buffer.data(), buffer_bytes);
                SDL_UnlockAudio();
            }
            done = nullptr;
            finished.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable asked;
    std::condition_variable finished;
    const std::function<bool()>* done = nullptr;
    unsigned long frames_left = 0;
    std::thread thread;
};

// Never destroyed: its thread waits on it until the process ends.
Mixer& mixer() {
    static Mixer* const running = new Mixer;
    return *running;
}

} // namespace

void openAudio() {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio::_open();
        mixer();
        return true;
    }();
    (void)opened;
}

void mixUntil(const std::function<bool()>& done, unsigned long frames_max) {
    mixer().mixUntil(done, frames_max);
}

} // namespace fuzz
