#include "framework/audio/MusicPlayer.h"

#include "framework/audio/Track.h"
#include "framework/audio/__assert.h"
#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>

namespace audio {

namespace {

// SDL's audio lock is the one SDL_mixer holds while it runs the music-finished hook. It is recursive, so
// the nested play -> halt -> callback -> play path takes it again without blocking.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// The window-close exit and the error return of the game's entry leave audio open, so the mixing thread
// would still end tracks, and run the hook, while the tracks are being destroyed.
void stopAtExit() {
    AudioLock lock;
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
}

// SDL_mixer takes milliseconds as int; a longer time would turn negative.
int toMixerMs(u32 ms) {
    return static_cast<int>(std::min<u32>(ms, INT_MAX));
}

} // namespace

std::atomic<bool> MusicPlayer::is_playing(false);
std::atomic<bool> MusicPlayer::is_paused(false);
std::atomic<void (*)()> MusicPlayer::track_finished_callback(nullptr);
std::atomic<const Track*> MusicPlayer::track(nullptr);

void MusicPlayer::play(const Track* track, u32 fadein_ms) {
    __assert_open(__FILE__, __LINE__);
    // Registered at the first play, after the tracks that exist by then, so it runs before they are
    // destroyed.
    [[maybe_unused]] static const int stop_at_exit = std::atexit(stopAtExit);
    AudioLock lock;
    if (!isHalted())
        halt();
    // Hooked before the track starts, so a very short track cannot end unseen.
    Mix_HookMusicFinished(music_finished_hook);
    const bool loaded = track != nullptr && track->track != nullptr;
    if (loaded && Mix_FadeInMusic(track->track, 1, toMixerMs(fadein_ms)) == -1) {
        // The registered function may have started a track of its own in halt(), which SDL_mixer has
        // stopped for this one.
        is_playing = false;
        is_paused = false;
        MusicPlayer::track = nullptr;
        throw exception::Exception() << "Cannot play track '" << track->getPath() << "': " << SDL_GetError();
    }
    is_playing = loaded;
    is_paused = false;
    MusicPlayer::track = track;
}

void MusicPlayer::pause() {
    AudioLock lock;
    if (!is_playing)
        return;
    Mix_PauseMusic();
    is_playing = false;
    is_paused = true;
}

void MusicPlayer::resume() {
    AudioLock lock;
    if (!is_paused)
        return;
    Mix_ResumeMusic();
    is_playing = true;
    is_paused = false;
}

void MusicPlayer::halt() {
    AudioLock lock;
    if (isHalted())
        return;
    Mix_HaltMusic();
    music_finished();
}

void MusicPlayer::rewind() {
    AudioLock lock;
    if (isHalted())
        return;
    if (is_paused)
        resume();
    Mix_RewindMusic();
    is_playing = true;
    is_paused = false;
}

void MusicPlayer::fadeOut(u32 ms) {
    AudioLock lock;
    if (isHalted())
        return;
    // SDL_mixer halts at once, without the hook, for a fade of no length.
    if (ms == 0)
        halt();
    else
        Mix_FadeOutMusic(toMixerMs(ms));
}

bool MusicPlayer::isPlaying() {
    return is_playing;
}

bool MusicPlayer::isPaused() {
    return is_paused;
}

bool MusicPlayer::isHalted() {
    return !is_playing && !is_paused;
}

u8 MusicPlayer::getVolume() {
    return static_cast<u8>(Mix_VolumeMusic(-1));
}

void MusicPlayer::setVolume(u8 volume) {
    Mix_VolumeMusic(volume);
}

void MusicPlayer::setTrackFinishedCallback(void (*callback)()) {
    AudioLock lock;
    track_finished_callback = callback;
}

const Track* MusicPlayer::getCurrentTrack() {
    return track;
}

// Runs with the audio lock held: taken by halt(), or by SDL_mixer around the hook.
void MusicPlayer::music_finished() {
    is_playing = false;
    is_paused = false;
    track = nullptr;
    void (*callback)() = track_finished_callback;
    if (callback != nullptr)
        callback();
}

void MusicPlayer::music_finished_hook() {
    try {
        music_finished();
    } catch (const exception::Exception& e) {
        std::cerr << "Error: " << e.getDescription() << std::endl;
    } catch (...) {
        std::cerr << "Unknown error" << std::endl;
    }
}

} // namespace audio
