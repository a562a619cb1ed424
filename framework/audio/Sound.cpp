#include "framework/audio/Sound.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/audio/wav_check.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <sstream>
#include <string>

namespace audio {

namespace {

// SDL reads the chunks packed, without RIFF's pad bytes: it is given the file's header and the two chunks
// it uses, one after the other.
std::string packedForSdl(const std::string& bytes, const Wave& wave) {
    return bytes.substr(0, 12) + bytes.substr(wave.format.at, 8 + wave.format.length) +
           bytes.substr(wave.data.at, 8 + wave.data.length);
}

// SDL_mixer converts the samples to its own format and refuses to play a sample that comes to less than
// one of its frames. SDL keeps the whole frames of a sample, but its converter shortens one at a rate above
// the mixer's without keeping them whole, so a few frames can come to less than one.
void requireWholeFrame(Mix_Chunk*& sound) {
    int rate = 0;
    u16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const u32 frame = (format & 0xFF) / 8 * static_cast<u32>(channels);
    if (sound->alen >= frame)
        return;
    const u32 converted = sound->alen;
    Mix_FreeChunk(sound);
    sound = nullptr;
    throw exception::Exception() << "its data comes to " << converted
                                 << " bytes in the mixer's format, less than one sample frame of " << frame;
}

std::string couldNotLoad(const Path& path) {
    std::ostringstream prefix;
    prefix << "Couldn't load " << path << ": '";
    return prefix.str();
}

} // namespace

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
    exception::with_prefix(
        couldNotLoad(wanted),
        [&] {
            // SDL_mixer decodes the bytes that were checked, whatever their name: it picks its decoder
            // by the content.
            const std::string bytes = util::file_to_bytes(wanted, util::SOUND_BYTES_MAX).bytes;
            const Wave checked = _checkWave(bytes);
            const std::string wave = packedForSdl(bytes, checked);
            sound = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
            if (sound == nullptr)
                throw exception::Exception() << SDL_GetError();
            requireWholeFrame(sound);
            held_bytes = checked.held_bytes;
        },
        "'");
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

u64 Sound::getHeldBytes() const {
    return held_bytes;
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
    held_bytes = 0;
}

} // namespace audio
