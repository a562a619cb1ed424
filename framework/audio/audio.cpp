/*
 * Opens and closes SDL_mixer's output device, and checks whether a stream's channel count and
 * sample rate can be mixed.
 */
#include "framework/audio/audio.h"

#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

void _open() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    const int decoders = MIX_INIT_MOD | MIX_INIT_OGG;
    // Mix_Init returns the subset of requested decoders it initialised, so zero means neither came
    // up.
    if ((Mix_Init(decoders) & decoders) == 0)
        throw exception::Exception() << "Error whilst initialising SDL_mixer: '" << SDL_GetError() << "'";
    // A device that fails to open throws with SDL's error text, after the decoders were already
    // initialised.
    if (Mix_OpenAudio(MIXER_RATE, MIXER_FORMAT, MIXER_CHANNELS, MIXER_BUFFER_FRAMES) < 0)
        throw exception::Exception() << "Error whilst opening SDL_mixer: '" << SDL_GetError() << "'";
    Mix_AllocateChannels(16);
}

void _close() {
    Mix_CloseAudio();
}

void _requireMixable(u32 channels, u32 rate) {
    // Messages begin mid-sentence, such as "it has 3 channels".
    if (channels != 1 && channels != 2)
        throw exception::Exception() << "it has " << channels << " channels, not 1 or 2";
    if (rate < AUDIO_RATE_MIN || rate > AUDIO_RATE_MAX)
        throw exception::Exception() << "its sample rate " << rate << " Hz is outside " << AUDIO_RATE_MIN
                                     << " to " << AUDIO_RATE_MAX << " Hz";
}

} // namespace audio
