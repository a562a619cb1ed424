#ifndef FRAMEWORK_AUDIO_SOUND_H
#define FRAMEWORK_AUDIO_SOUND_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"

struct Mix_Chunk;

namespace audio {

// One sound sample loaded from a file. A copy loads the file again, so no two sounds share a sample.
class Sound {
public:
    Sound();
    Sound(const Path& path);
    Sound(const Sound& other);
    ~Sound();

    Sound& operator=(const Sound& other);

    void load(const Path& path);
    void load(const Sound& other);
    void clear();

    const Path& getPath() const;
    // SDL_mixer's scale, 0 to 128; an empty sound answers 0 and ignores the setter.
    u8 getVolume() const;
    void setVolume(u8 volume);
    // The bytes the mixer holds for the sample, an upper estimate (audio::Wave::held_bytes); 0 when empty.
    u64 getHeldBytes() const;

    // The channel it plays on.
    u32 play();
    void playInChannel(u32 channel);

private:
    friend class SoundPlayer;

    void init();

    Path path;
    Mix_Chunk* sound;
    u64 held_bytes;
};

} // namespace audio

#endif
