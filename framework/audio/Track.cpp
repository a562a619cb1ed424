/*
 * Loads an Ogg Vorbis track for the music player. The file is read under a size bound and checked,
 * and its bytes are then kept in the track because SDL_mixer reads from that memory for as long as
 * the track plays. A copy reloads the other track's file, and copying an empty track empties this
 * one.
 */
#include "framework/audio/Track.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/audio/vorbis_check.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace audio {

namespace {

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
    // Only warns: the track is freed even if the player still names it.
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
        std::string read = util::file_to_bytes(wanted, util::TRACK_BYTES_MAX).bytes;
        const Vorbis checked = _checkVorbis(read, TRACK_VORBIS_BOUNDS);
        // Moved into the member only after the check passes, so a refused file leaves the track as
        // clear() left it.
        bytes = std::move(read);
        // Told the type, SDL_mixer guesses none; it reads the bytes while the track plays.
        track =
            Mix_LoadMUSType_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), MUS_OGG, 1);
        if (track == nullptr) {
            // Swapping with an empty string releases the memory too, so a failed load holds
            // nothing.
            std::string().swap(bytes);
            throw exception::Exception() << SDL_GetError();
        }
        held_bytes = checked.held_bytes;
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
    // The music is freed before init() drops the bytes it reads from.
    if (track != nullptr)
        Mix_FreeMusic(track);
    init();
}

const Path& Track::getPath() const {
    return path;
}

u64 Track::getHeldBytes() const {
    // The kept file bytes plus the estimate from the check; an empty track answers 0.
    return track == nullptr ? 0 : bytes.size() + held_bytes;
}

void Track::init() {
    path.clear();
    track = nullptr;
    std::string().swap(bytes);
    held_bytes = 0;
}

} // namespace audio
