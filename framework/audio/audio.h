#ifndef FRAMEWORK_AUDIO_AUDIO_H
#define FRAMEWORK_AUDIO_AUDIO_H

#include "framework/etc/int.h"

namespace audio {

// SDL_mixer's channel numbers for every channel and for the first free one.
constexpr s32 AUDIO_ALL_CHANNELS = -1;
constexpr s32 AUDIO_FREE_CHANNEL = -1;

// The mixer's output, as _open opens it: 16-bit signed little-endian stereo (SDL's AUDIO_S16LSB) at
// 22050 Hz, mixed 1024 frames at a time.
constexpr u32 MIXER_RATE = 22050;
constexpr u16 MIXER_FORMAT = 0x8010;
constexpr u32 MIXER_CHANNELS = 2;
constexpr u32 MIXER_BUFFER_FRAMES = 1024;

// Opens the mixer device with 16 mixing channels; one of the MOD and OGG decoders is enough.
void _open();
// Closes the mixer device only: SDL's own shutdown stops the audio subsystem.
void _close();

// The sample rates that SDL converts to the mixer's 22050 Hz. Its converter has room for ten steps, each
// halving or doubling of the rate one of them, and SDL 1.2 overruns it below 173 Hz or from 2822400 Hz on
// (8-bit mono); inside these rates a converted sample is at most 8 times the size of its file.
constexpr u32 AUDIO_RATE_MIN = 8000;
constexpr u32 AUDIO_RATE_MAX = 192000;

// Throws the reason when the mixer cannot take a stream of `channels` at `rate` Hz; the loaders name the
// file around it.
void _requireMixable(u32 channels, u32 rate);

} // namespace audio

#endif
