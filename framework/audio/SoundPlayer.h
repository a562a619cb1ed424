#ifndef FRAMEWORK_AUDIO_SOUNDPLAYER_H
#define FRAMEWORK_AUDIO_SOUNDPLAYER_H

#include "framework/etc/int.h"

#include <map>

namespace audio {

class Sound;

// Plays samples on SDL_mixer's channels, which keep all the state. A channel number at or above the
// channel count is ignored by the actions and answers false or 0 to the queries.
class SoundPlayer {
public:
    // `play` grows the pool up to this many channels: SDL_mixer walks every channel for each sound it
    // starts and each time it mixes.
    static constexpr u32 PLAY_POOL_MAX = 256;

    // On the first free channel, adding one when every channel is busy; once the pool holds PLAY_POOL_MAX
    // channels, on the channel of the sound that started first. Returns the channel.
    static u32 play(const Sound& sound);
    // Grows the pool up to `channel` when needed; channels above 1024 are refused.
    static void playInChannel(const Sound& sound, u32 channel);

    static void pause();
    static void resume();
    static void halt();
    static void fadeOut(u32 ms);

    static void pause(u32 channel);
    static void resume(u32 channel);
    static void halt(u32 channel);
    static void fadeOut(u32 ms, u32 channel);

    static bool isPlaying();
    static bool isPaused();
    static bool isHalted();
    static bool isChannelPlaying(u32 channel);
    static bool isChannelPaused(u32 channel);
    static bool isChannelHalted(u32 channel);

    static u32 getChannelCount();
    static void setVolume(u8 volume);
    static u8 getChannelVolume(u32 channel);
    static void setChannelVolume(u32 channel, u8 volume);

private:
    SoundPlayer();
    SoundPlayer(const SoundPlayer&);
    SoundPlayer& operator=(const SoundPlayer&);

    static std::map<u32, const Sound*> channelmap;
};

} // namespace audio

#endif
