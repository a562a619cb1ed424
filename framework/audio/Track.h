#ifndef FRAMEWORK_AUDIO_TRACK_H
#define FRAMEWORK_AUDIO_TRACK_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"

#include <string>

struct _Mix_Music;

namespace audio {

// An Ogg Vorbis music file loaded into memory. A copy loads the file again, so no two tracks share their
// music.
class Track {
public:
    Track();
    Track(const Path& path);
    Track(const Track& other);
    // Warns when it is still the music player's current track; the player is not told.
    ~Track();

    Track& operator=(const Track& other);

    void load(const Path& path);
    // Loading from an empty track leaves this one empty without an error.
    void load(const Track& other);
    void clear();

    const Path& getPath() const;
    // The bytes the track holds, its file's and what the libraries hold for it (an upper estimate,
    // audio::Vorbis::held_bytes); 0 when empty.
    u64 getHeldBytes() const;

private:
    friend class MusicPlayer;

    void init();

    Path path;
    _Mix_Music* track;
    // The file's bytes, which SDL_mixer reads from as long as it holds the track.
    std::string bytes;
    u64 held_bytes;
};

} // namespace audio

#endif
