#ifndef FRAMEWORK_AUDIO_ASSERT_H
#define FRAMEWORK_AUDIO_ASSERT_H

#include "framework/etc/int.h"

namespace audio {

// Aborts when SDL_mixer cannot decode OGG; whether the device was opened is not checked.
void __assert_open(const char* file, u32 line);

} // namespace audio

#endif
