#ifndef FRAMEWORK_AUDIO_MUSICPLAYER_H
#define FRAMEWORK_AUDIO_MUSICPLAYER_H

#include "framework/etc/int.h"

#include <atomic>

namespace audio {

class Track;

// The one music stream. Its state is shared with SDL_mixer's mixing thread, which runs the music-finished
// step (and with it the registered function) when a track ends by itself.
class MusicPlayer {
public:
    // Halts whatever sounds (running the music-finished step), then plays the track once, fading it in.
    static void play(const Track* track, u32 fadein_ms);
    static void pause();
    static void resume();
    static void halt();
    static void rewind();
    static void fadeOut(u32 ms);

    static bool isPlaying();
    static bool isPaused();
    static bool isHalted();

    static u8 getVolume();
    static void setVolume(u8 volume);

    // Called whenever the music stops, after the player has become halted; null removes it.
    static void setTrackFinishedCallback(void (*callback)());
    static const Track* getCurrentTrack();

private:
    MusicPlayer();
    MusicPlayer(const MusicPlayer&);
    MusicPlayer& operator=(const MusicPlayer&);

    static void music_finished();
    // What SDL_mixer calls: the music-finished step with nothing thrown back into the mixing thread.
    static void music_finished_hook();

    static std::atomic<bool> is_playing;
    static std::atomic<bool> is_paused;
    static std::atomic<void (*)()> track_finished_callback;
    static std::atomic<const Track*> track;
};

} // namespace audio

#endif
