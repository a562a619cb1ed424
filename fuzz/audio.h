#ifndef FUZZ_AUDIO_H
#define FUZZ_AUDIO_H

#include <atomic>

// The mixer for the sound and music targets, opened as the game opens it, on SDL's disk driver writing to
// /dev/null without a pause between two buffers: its thread mixes as the game's does, only as fast as it
// can. Between two waits the target holds the audio lock, so that the thread does not spin on silence.
namespace fuzz {

// Opened on the first call.
void openAudio();
// Returns once the mixing thread has mixed a whole buffer after the call, with what was started before it.
void awaitMixing();
// Returns once `ended` holds or the mixing thread has mixed `frames_max` frames after the call.
void awaitEnd(const std::atomic<bool>& ended, unsigned long frames_max);

} // namespace fuzz

#endif
