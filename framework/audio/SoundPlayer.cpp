/*
 * Plays samples on SDL_mixer's channels and reads their state back from SDL_mixer, converting this
 * class's u32 channel numbers to SDL's ints only after `exists` has checked them against the
 * allocated count. `play` picks a free channel, growing the pool one channel at a time up to
 * PLAY_POOL_MAX and then taking the oldest playing channel. `playInChannel` grows the pool to fit
 * the channel it is given. Both refuse a sound with no loaded chunk and turn SDL's negative
 * channel into an exception.
 */
#include "framework/audio/SoundPlayer.h"

#include "framework/audio/Sound.h"
#include "framework/audio/__assert.h"
#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

namespace {

// `playInChannel` accepts channel 1024 itself, so the pool can grow to 1025 channels.
const u32 MAX_CHANNEL = 1024;

// Compared unsigned, so a huge number cannot turn into SDL_mixer's -1 for every channel.
bool exists(u32 channel) {
    return channel < SoundPlayer::getChannelCount();
}

void requireSample(const Mix_Chunk* chunk) {
    if (chunk == nullptr)
        throw exception::Exception() << "Cannot play unloaded sound";
}

// SDL_mixer answers a negative channel when it started nothing; a channel of 0 or more is the one
// now playing.
u32 started(int channel, const Sound& sound) {
    if (channel < 0)
        throw exception::Exception() << "Couldn't play sound " << sound.getPath() << ": '" << SDL_GetError()
                                     << "'";
    return static_cast<u32>(channel);
}

// SDL_mixer keeps the paused mark of a channel halted while paused, so a channel only counts as paused
// while it also plays.
u32 countChannels(bool paused) {
    // Walks every allocated channel, so each query costs one pass over the pool.
    const int count = Mix_AllocateChannels(-1);
    u32 found = 0;
    for (int channel = 0; channel < count; ++channel)
        if (Mix_Playing(channel) != 0 && (Mix_Paused(channel) != 0) == paused)
            ++found;
    return found;
}

} // namespace

std::map<u32, const Sound*> SoundPlayer::channelmap;

u32 SoundPlayer::play(const Sound& sound) {
    __assert_open(__FILE__, __LINE__);
    requireSample(sound.sound);
    const int count = Mix_AllocateChannels(-1);
    int channel = AUDIO_FREE_CHANNEL;
    // Every channel is busy when the count of playing channels equals the pool size: with 8 of 8
    // playing, the pool grows to 9 and the free-channel request then finds channel 8.
    if (Mix_Playing(AUDIO_ALL_CHANNELS) == count) {
        if (static_cast<u32>(count) < PLAY_POOL_MAX)
            Mix_AllocateChannels(count + 1);
        else
            channel = Mix_GroupOldest(-1);
    }
    // Loops 0 plays the sample once; ticks -1 sets no time limit.
    return started(Mix_PlayChannelTimed(channel, sound.sound, 0, -1), sound);
}

void SoundPlayer::playInChannel(const Sound& sound, u32 channel) {
    __assert_open(__FILE__, __LINE__);
    requireSample(sound.sound);
    // Checked before any cast to int, so a huge u32 is refused here instead of turning negative.
    if (channel > MAX_CHANNEL)
        throw exception::Exception() << "Cannot play in channel " << channel << ", max allowed channels are "
                                     << MAX_CHANNEL;
    // Channel 10 in a pool of 8 allocates 11 channels, so channel 10 exists.
    if (!exists(channel))
        Mix_AllocateChannels(static_cast<int>(channel) + 1);
    started(Mix_PlayChannelTimed(static_cast<int>(channel), sound.sound, 0, -1), sound);
}

void SoundPlayer::pause() {
    Mix_Pause(AUDIO_ALL_CHANNELS);
}

void SoundPlayer::resume() {
    Mix_Resume(AUDIO_ALL_CHANNELS);
}

void SoundPlayer::halt() {
    Mix_HaltChannel(AUDIO_ALL_CHANNELS);
}

void SoundPlayer::fadeOut(u32 ms) {
    Mix_FadeOutChannel(AUDIO_ALL_CHANNELS, static_cast<int>(ms));
}

void SoundPlayer::pause(u32 channel) {
    if (exists(channel))
        Mix_Pause(static_cast<int>(channel));
}

void SoundPlayer::resume(u32 channel) {
    if (exists(channel) && Mix_Paused(static_cast<int>(channel)) != 0)
        Mix_Resume(static_cast<int>(channel));
}

void SoundPlayer::halt(u32 channel) {
    if (exists(channel) && Mix_Playing(static_cast<int>(channel)) != 0)
        Mix_HaltChannel(static_cast<int>(channel));
}

void SoundPlayer::fadeOut(u32 ms, u32 channel) {
    if (exists(channel) && Mix_Playing(static_cast<int>(channel)) != 0)
        Mix_FadeOutChannel(static_cast<int>(channel), static_cast<int>(ms));
}

bool SoundPlayer::isPlaying() {
    return countChannels(false) > 0;
}

bool SoundPlayer::isPaused() {
    return countChannels(true) > 0;
}

// A paused channel still counts as playing to SDL_mixer, so pausing everything does not make the
// player halted.
bool SoundPlayer::isHalted() {
    return Mix_Playing(AUDIO_ALL_CHANNELS) == 0;
}

bool SoundPlayer::isChannelPlaying(u32 channel) {
    return exists(channel) && Mix_Playing(static_cast<int>(channel)) != 0 &&
           Mix_Paused(static_cast<int>(channel)) == 0;
}

bool SoundPlayer::isChannelPaused(u32 channel) {
    return exists(channel) && Mix_Playing(static_cast<int>(channel)) != 0 &&
           Mix_Paused(static_cast<int>(channel)) != 0;
}

// A channel at or above the count is neither playing, paused nor halted: all three queries answer
// false.
bool SoundPlayer::isChannelHalted(u32 channel) {
    return exists(channel) && Mix_Playing(static_cast<int>(channel)) == 0;
}

u32 SoundPlayer::getChannelCount() {
    return static_cast<u32>(Mix_AllocateChannels(-1));
}

void SoundPlayer::setVolume(u8 volume) {
    Mix_Volume(AUDIO_ALL_CHANNELS, volume);
}

u8 SoundPlayer::getChannelVolume(u32 channel) {
    return exists(channel) ? static_cast<u8>(Mix_Volume(static_cast<int>(channel), -1)) : 0;
}

void SoundPlayer::setChannelVolume(u32 channel, u8 volume) {
    if (exists(channel))
        Mix_Volume(static_cast<int>(channel), volume);
}

} // namespace audio
