#ifndef FRAMEWORK_AUDIO_TRACK_H
#define FRAMEWORK_AUDIO_TRACK_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"

#include <string>

struct _Mix_Music;

namespace audio {

// What the setup headers of a track's streams may hold, counted over all its streams. When a track starts,
// libvorbis builds every codebook's decoding tables, each codebook's entries on the stack for a moment and
// all of them on the heap; it holds every stream's headers as it opens a chained file.
struct CodebookBounds {
    // Of one codebook.
    u32 entries;
    u32 dimensions;
    // Over every stream.
    u64 codebooks;
    u64 entries_total;
    // Entries times dimensions of the codebooks that hold vectors, each value a float once decoded.
    u64 values_total;
};

constexpr CodebookBounds TRACK_CODEBOOK_BOUNDS = {1 << 16, 256, 1024, 1 << 21, 1 << 22};

// Throws the reason when `bytes` is no Ogg Vorbis file the mixer can take, or its codebooks pass `bounds`;
// the loader names the file around it.
void _checkVorbis(const std::string& bytes, const CodebookBounds& bounds);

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

private:
    friend class MusicPlayer;

    void init();

    Path path;
    _Mix_Music* track;
    // The file's bytes, which SDL_mixer reads from as long as it holds the track.
    std::string bytes;
};

} // namespace audio

#endif
