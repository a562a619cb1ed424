#include "framework/audio/Sound.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/audio/audio.h"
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

const u32 FMT_BYTES = 16;
const u32 PCM = 1;

// SDL checks none of this before it allocates, converts and divides by it.
void checkFormat(const std::string& bytes, std::size_t at, u32 length) {
    if (length < FMT_BYTES)
        throw exception::Exception() << "its fmt chunk holds " << length << " bytes, less than " << FMT_BYTES;
    const u32 format = _littleEndian(bytes, at, 2);
    const u32 channels = _littleEndian(bytes, at + 2, 2);
    const u32 rate = _littleEndian(bytes, at + 4, 4);
    const u32 block = _littleEndian(bytes, at + 12, 2);
    const u32 bits = _littleEndian(bytes, at + 14, 2);
    if (format != PCM)
        throw exception::Exception() << "its sample format " << format << " is not PCM (" << PCM << ")";
    _requireMixable(channels, rate);
    if (bits != 8 && bits != 16)
        throw exception::Exception() << "its samples have " << bits << " bits, not 8 or 16";
    if (block != channels * bits / 8)
        throw exception::Exception() << "its block size " << block << " is not " << channels * bits / 8
                                     << " bytes, its channels times their bytes";
}

// The chunks of a RIFF WAVE file that SDL reads, each from the first byte of its header.
struct Chunk {
    std::size_t at;
    u32 length;
};
struct Wave {
    Chunk format;
    Chunk data;
};

// What SDL reads: "RIFF", a length it ignores and "WAVE", then chunks of a four-letter name and a 32-bit
// length: any "fact" and "LIST" chunks, "fmt ", then any chunks up to "data". SDL allocates every chunk's
// length before it reads it, so each must lie inside the file.
Wave checkWave(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw exception::Exception() << "it is not a RIFF WAVE file";
    // SDL takes a RIFF length that reads "WAVE" for a file without its RIFF header and reads its chunks
    // from 4 bytes earlier; no sound of a size we accept has that length.
    if (bytes.compare(4, 4, "WAVE") == 0)
        throw exception::Exception() << "its RIFF length reads as 'WAVE'";
    Wave wave{};
    bool format_read = false;
    for (std::size_t at = 12;;) {
        if (bytes.size() - at < 8)
            throw exception::Exception() << "it has no " << (format_read ? "data" : "fmt") << " chunk";
        const Chunk chunk{at, _littleEndian(bytes, at + 4, 4)};
        const std::string name = bytes.substr(at, 4);
        at += 8;
        if (chunk.length > bytes.size() - at)
            throw exception::Exception()
                << "its chunk at byte " << chunk.at << " runs past the end of the file";
        if (format_read && name == "data") {
            wave.data = chunk;
            return wave;
        }
        if (!format_read && name == "fmt ") {
            checkFormat(bytes, at, chunk.length);
            wave.format = chunk;
            format_read = true;
        } else if (!format_read && name != "fact" && name != "LIST") {
            throw exception::Exception() << "its chunk at byte " << chunk.at << " comes before the fmt chunk";
        }
        at += chunk.length;
        // RIFF pads a chunk of odd length with one byte; a last chunk may come without it.
        if (chunk.length % 2 != 0 && at < bytes.size())
            ++at;
    }
}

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
            const std::string wave = packedForSdl(bytes, checkWave(bytes));
            sound = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
            if (sound == nullptr)
                throw exception::Exception() << SDL_GetError();
            requireWholeFrame(sound);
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
