#ifndef FUZZ_AUDIO_H
#define FUZZ_AUDIO_H

#include <functional>

// The mixer for the sound and music targets, opened as the game opens it, on SDL's dummy driver. That
// driver's thread mixes a buffer each 46 ms of real time; here SDL_mixer's mixing runs instead on a thread
// of the target's, buffer after buffer as fast as it can, with the audio lock held as SDL holds it: what
// the mixer calls (the music-finished hook, and through it the next track's start) runs off the target's
// thread, as in the game, and nothing waits on the clock.
namespace fuzz {

// Opened on the first call.
void openAudio();
// Mixes buffers of the mixer's size until `done` holds, asked before each buffer on the mixing thread, or
// `frames_max` frames are mixed.
void mixUntil(const std::function<bool()>& done, unsigned long frames_max);

} // namespace fuzz

#endif
