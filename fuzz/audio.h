#ifndef FUZZ_AUDIO_H
#define FUZZ_AUDIO_H

// The mixer for the sound and music targets, on the dummy driver, whose thread mixes as the game's does.
namespace fuzz {

// Opens audio as the game does, then again in the same format but mixing 32 samples at a time: the dummy
// driver waits the time of a buffer between two, 1 ms instead of the game's 46. Opened on the first call.
void openAudio();
// Returns once the mixing thread has mixed a whole buffer after the call, with what was started before it.
void awaitMixing();

} // namespace fuzz

#endif
