#ifndef FRAMEWORK_AUDIO_AUDIO_H
#define FRAMEWORK_AUDIO_AUDIO_H

#include "framework/etc/int.h"

namespace audio {

// SDL_mixer's channel numbers for every channel and for the first free one.
constexpr s32 AUDIO_ALL_CHANNELS = -1;
constexpr s32 AUDIO_FREE_CHANNEL = -1;

// Opens the mixer device with 16 mixing channels; one of the MOD and OGG decoders is enough.
void _open();
// Closes the mixer device only: SDL's own shutdown stops the audio subsystem.
void _close();

} // namespace audio

#endif
