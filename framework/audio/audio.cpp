#include "framework/audio/audio.h"

#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

void _open() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    const int decoders = MIX_INIT_MOD | MIX_INIT_OGG;
    if ((Mix_Init(decoders) & decoders) == 0)
        throw exception::Exception() << "Error whilst initialising SDL_mixer: '" << SDL_GetError() << "'";
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) < 0)
        throw exception::Exception() << "Error whilst opening SDL_mixer: '" << SDL_GetError() << "'";
    Mix_AllocateChannels(16);
}

void _close() {
    Mix_CloseAudio();
}

} // namespace audio
