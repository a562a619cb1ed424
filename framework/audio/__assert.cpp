/*
 * Aborts with a message when audio is used before it has been opened.
 */
#include "framework/audio/__assert.h"

#include "framework/gfx/__assert.h"

#include <SDL_mixer.h>

namespace audio {

void __assert_open(const char* file, u32 line) {
    // Mix_Init returns the decoders now initialised, so a clear OGG bit fails.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        gfx::abortUnopened(
            file, line,
            "Audio call before subsystem 'audio' was opened via audio::open(...) or orvx::open(...). "
            "Terminating.");
}

} // namespace audio
