#include "framework/audio/Track.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/__assert.h"
#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <string>

namespace audio {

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
    track = Mix_LoadMUS(std::string(wanted).c_str());
    if (track == nullptr)
        throw exception::Exception() << "Couldn't open track '" << wanted << "': " << SDL_GetError();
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
}

} // namespace audio
