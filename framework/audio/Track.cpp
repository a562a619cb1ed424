#include "framework/audio/Track.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/std.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace audio {

namespace {

// Far above the shipped tracks (a test of the shipped data holds them to a small part of it); a track is
// held in memory while the game runs.
const u64 TRACK_BYTES_MAX = 32 << 20;
const char* const CAPTURE = "OggS";
const std::size_t PAGE_HEADER_BYTES = 27;
const u8 BEGINS_STREAM = 0x02;
const std::size_t IDENTIFICATION_BYTES = 30;

// The first packet of a Vorbis stream: type 1, "vorbis", a version, then the channels and the rate that
// the mixer converts from.
void checkIdentification(const std::string& bytes, std::size_t at, std::size_t length) {
    if (length < IDENTIFICATION_BYTES || bytes.compare(at, 7, "\x01vorbis") != 0)
        throw exception::Exception() << "its stream at byte " << at << " is not Vorbis";
    _requireMixable(_littleEndian(bytes, at + 11, 1), _littleEndian(bytes, at + 12, 4));
}

// Every page of the file, one after the other from its first byte, and every stream's first page checked:
// a chained or multiplexed stream brings a rate of its own. libvorbisfile finds pages by their capture
// pattern, also from any byte it seeks to, so no pattern may stand anywhere but at a page's start; a page
// hidden in another's body would go unchecked.
void checkVorbis(const std::string& bytes) {
    if (bytes.compare(0, 4, CAPTURE) != 0)
        throw exception::Exception() << "it is not an Ogg file";
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < PAGE_HEADER_BYTES || bytes.compare(at, 4, CAPTURE) != 0)
            throw exception::Exception() << "it holds no Ogg page at byte " << at;
        const std::size_t segments = static_cast<u8>(bytes[at + 26]);
        const std::size_t body = at + PAGE_HEADER_BYTES + segments;
        if (body > bytes.size())
            throw exception::Exception() << "its page at byte " << at << " runs past the end of the file";
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i)
            length += static_cast<u8>(bytes[at + PAGE_HEADER_BYTES + i]);
        if (length > bytes.size() - body)
            throw exception::Exception() << "its page at byte " << at << " runs past the end of the file";
        const std::size_t hidden = bytes.find(CAPTURE, at + 1);
        if (hidden < body + length)
            throw exception::Exception() << "its page at byte " << at << " holds another page's start";
        const bool begins = (static_cast<u8>(bytes[at + 5]) & BEGINS_STREAM) != 0;
        if (at == 0 && !begins)
            throw exception::Exception() << "its first page does not begin a stream";
        if (begins)
            checkIdentification(bytes, body, length);
        at = body + length;
    }
}

std::string couldNotOpen(const Path& path) {
    std::ostringstream prefix;
    prefix << "Couldn't open track '" << path << "': ";
    return prefix.str();
}

} // namespace

Track::Track() {
    init();
}

Track::Track(const Path& path) {
    init();
    load(path);
}

Track::Track(const Track& other) {
    init();
    load(other);
}

Track::~Track() {
    if (MusicPlayer::getCurrentTrack() == this)
        std::cout << "<Warning>: audio::Track " << path << " was deleted while still playing" << std::endl;
    clear();
}

Track& Track::operator=(const Track& other) {
    if (&other != this)
        load(other);
    return *this;
}

void Track::load(const Path& path) {
    __assert_open(__FILE__, __LINE__);
    // `path` may be our own, which clear() empties.
    const Path wanted(path);
    clear();
    exception::with_prefix(couldNotOpen(wanted), [&] {
        std::string read = util::file_to_bytes(wanted, TRACK_BYTES_MAX).bytes;
        checkVorbis(read);
        bytes = std::move(read);
        // Told the type, SDL_mixer guesses none; it reads the bytes while the track plays.
        track =
            Mix_LoadMUSType_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), MUS_OGG, 1);
        if (track == nullptr) {
            std::string().swap(bytes);
            throw exception::Exception() << SDL_GetError();
        }
    });
    this->path = wanted;
}

void Track::load(const Track& other) {
    __assert_open(__FILE__, __LINE__);
    if (&other == this)
        return;
    if (other.track == nullptr)
        clear();
    else
        load(other.path);
}

void Track::clear() {
    if (track != nullptr)
        Mix_FreeMusic(track);
    init();
}

const Path& Track::getPath() const {
    return path;
}

void Track::init() {
    path.clear();
    track = nullptr;
    std::string().swap(bytes);
}

} // namespace audio
