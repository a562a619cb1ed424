#include "framework/audio/Sound.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace audio {

Sound::Sound() {
    init();
}

Sound::Sound(const Path& path) {
    init();
    load(path);
}

Sound::Sound(const Sound& other) {
    init();
    load(other);
}

Sound::~Sound() {
    clear();
}

Sound& Sound::operator=(const Sound& other) {
    load(other);
    return *this;
}

void Sound::load(const Path& path) {
    __assert_open(__FILE__, __LINE__);
    // `path` may be our own, which clear() empties.
    const Path wanted(path);
    clear();
    sound = Mix_LoadWAV_RW(SDL_RWFromFile(std::string(wanted).c_str(), "rb"), 1);
    if (sound == nullptr)
        throw exception::Exception() << "Couldn't load " << wanted << ": '" << SDL_GetError() << "'";
    this->path = wanted;
}

void Sound::load(const Sound& other) {
    if (&other != this)
        load(other.getPath());
}

void Sound::clear() {
    if (sound != nullptr)
        Mix_FreeChunk(sound);
    init();
}

const Path& Sound::getPath() const {
    return path;
}

u8 Sound::getVolume() const {
    return sound == nullptr ? 0 : static_cast<u8>(Mix_VolumeChunk(sound, -1));
}

void Sound::setVolume(u8 volume) {
    if (sound != nullptr)
        Mix_VolumeChunk(sound, volume);
}

u32 Sound::play() {
    return SoundPlayer::play(*this);
}

void Sound::playInChannel(u32 channel) {
    SoundPlayer::playInChannel(*this, channel);
}

void Sound::init() {
    path.clear();
    sound = nullptr;
}

} // namespace audio
