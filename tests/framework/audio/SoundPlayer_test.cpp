/*
 * Tests SoundPlayer's channel pool and its per-channel and all-channel controls by playing a long
 * WAV sample through the real SDL_mixer. SetUp opens media, halts every channel and then loads the
 * sample, so each test starts with every channel free. TearDown halts again, so no sample still
 * playing carries into the next test. The tests also query SDL_mixer directly
 * (Mix_AllocateChannels, Mix_FadingChannel, Mix_VolumeChunk, Mix_Playing) to check what
 * SoundPlayer passed on. The one test that resizes the pool puts it back to 16 before it ends.
 */
#include "framework/audio/SoundPlayer.h"

#include "framework/audio/Sound.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>

using audio::SoundPlayer;

namespace {

// Every channel starts halted; the sample lasts far longer than any test.
class SoundPlayerTest : public testing::Test {
protected:
    // openMedia comes first, because halt and load both go to the mixer, and the death tests here
    // show audio calls abort before the subsystem is open.
    void SetUp() override {
        test::openMedia();
        SoundPlayer::halt();
        sound.load(test::writeWav(dir, "long.wav", 20000));
    }
    void TearDown() override { SoundPlayer::halt(); }

    test::TempDir dir;
    audio::Sound sound;
};

} // namespace

TEST_F(SoundPlayerTest, PlaysOnTheFirstFreeChannel) {
    const u32 count = SoundPlayer::getChannelCount();
    // play takes the lowest free channel: 0, then 1. Once 0 is halted it is free again, so the
    // next play gets 0 rather than 2, and the pool does not grow.
    EXPECT_EQ(sound.play(), 0u);
    EXPECT_EQ(sound.play(), 1u);
    SoundPlayer::halt(0);
    EXPECT_EQ(sound.play(), 0u);
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(0));
    EXPECT_EQ(SoundPlayer::getChannelCount(), count);
}

TEST_F(SoundPlayerTest, GrowsByOneChannelWhenEveryChannelIsBusy) {
    const u32 count = SoundPlayer::getChannelCount();
    // Every channel from 0 to count-1 is filled first, so the only way to play another sound is to
    // grow. With 16 channels busy, play returns 16 and the count becomes 17.
    for (u32 channel = 0; channel < count; ++channel)
        ASSERT_EQ(sound.play(), channel);
    EXPECT_EQ(SoundPlayer::getChannelCount(), count);
    EXPECT_EQ(sound.play(), count);
    EXPECT_EQ(SoundPlayer::getChannelCount(), count + 1);
}

// SDL_mixer walks every channel to start a sound: at its bound the pool stops growing, and a new sound
// takes the channel of one already playing. A pool grown past the bound by playInChannel stays as it is.
TEST_F(SoundPlayerTest, PlayGrowsThePoolUpToItsBoundAndThenTakesABusyChannel) {
    const u32 bound = SoundPlayer::PLAY_POOL_MAX;
    audio::Sound other(test::writeWav(dir, "other.wav", 20000));
    // Volume 7 marks the chunks of other, so Mix_VolumeChunk can tell that a taken channel now
    // holds other rather than sound.
    other.setVolume(7);
    for (const u32 pool : {16u, bound + 10}) {
        SoundPlayer::halt();
        Mix_AllocateChannels(static_cast<int>(pool));
        // For pool 16, play grows the pool up to the bound. For bound+10, the pool is already past
        // the bound, so its own channels are filled without growing and it is never shrunk.
        const u32 held = std::max(pool, bound);
        for (u32 channel = 0; channel < held; ++channel)
            ASSERT_EQ(sound.play(), channel) << pool;
        for (int n = 0; n < 10; ++n) {
            // Starting at held means a play that never assigns the channel fails ASSERT_LT.
            u32 channel = held;
            ASSERT_EQ(test::messageOf([&] { channel = other.play(); }), test::NO_EXCEPTION) << pool;
            ASSERT_LT(channel, held) << pool;
            EXPECT_TRUE(SoundPlayer::isChannelPlaying(channel)) << pool;
            EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(static_cast<int>(channel)), -1), 7) << pool;
        }
        EXPECT_EQ(SoundPlayer::getChannelCount(), held) << pool;
        // Every held channel is still playing, so a new sound replaced a playing one on a busy
        // channel rather than growing the pool or leaving a channel idle.
        EXPECT_EQ(Mix_Playing(-1), static_cast<int>(held)) << pool;
    }
    // 16 is the channel count the mixer has after opening, as audio_test checks.
    Mix_AllocateChannels(16);
}

TEST_F(SoundPlayerTest, PlayInChannelGrowsThePoolToReachTheChannel) {
    const u32 count = SoundPlayer::getChannelCount();
    sound.playInChannel(40);
    // Reaching channel 40 needs 41 channels. max keeps the count as it was if the pool was already
    // larger.
    EXPECT_EQ(SoundPlayer::getChannelCount(), std::max(count, 41u));
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(40));

    sound.playInChannel(1024);
    const u32 grown = SoundPlayer::getChannelCount();
    EXPECT_EQ(grown, std::max(count, 1025u));
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(1024));

    // Channel 1024 is the highest that is allowed, so 1025 throws and the pool keeps the size it
    // grew to.
    EXPECT_EQ(test::messageOf([&] { sound.playInChannel(1025); }),
              "Cannot play in channel 1025, max allowed channels are 1024");
    EXPECT_EQ(SoundPlayer::getChannelCount(), grown);
}

TEST_F(SoundPlayerTest, UnloadedSoundIsRefusedBeforeAnythingElse) {
    const u32 count = SoundPlayer::getChannelCount();
    audio::Sound empty;
    EXPECT_EQ(test::messageOf([&] { empty.play(); }), "Cannot play unloaded sound");
    // Channel 2000 is over the limit too, yet the unloaded check comes first. No channel is added
    // and none starts playing.
    EXPECT_EQ(test::messageOf([&] { empty.playInChannel(2000); }), "Cannot play unloaded sound");
    EXPECT_EQ(SoundPlayer::getChannelCount(), count);
    EXPECT_TRUE(SoundPlayer::isHalted());
}

TEST_F(SoundPlayerTest, ChannelsOutsideThePoolAreIgnored) {
    const u32 count = SoundPlayer::getChannelCount();
    ASSERT_EQ(sound.play(), 0u);
    SoundPlayer::setChannelVolume(0, 50);
    // The last one would be SDL_mixer's "every channel" if it were passed on as a signed number.
    for (u32 channel : {count, count + 5, 0xFFFFFFFFu}) {
        // Each control call on a channel outside the pool does nothing, and each query reports
        // false or volume 0.
        SoundPlayer::pause(channel);
        SoundPlayer::halt(channel);
        SoundPlayer::fadeOut(500, channel);
        SoundPlayer::setChannelVolume(channel, 10);
        SoundPlayer::resume(channel);
        EXPECT_FALSE(SoundPlayer::isChannelPlaying(channel)) << channel;
        EXPECT_FALSE(SoundPlayer::isChannelPaused(channel)) << channel;
        EXPECT_FALSE(SoundPlayer::isChannelHalted(channel)) << channel;
        EXPECT_EQ(SoundPlayer::getChannelVolume(channel), 0) << channel;
    }
    // Channel 0 is still playing, not fading and at 50, which proves none of the calls above
    // reached every channel.
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(0));
    EXPECT_EQ(Mix_FadingChannel(0), MIX_NO_FADING);
    EXPECT_EQ(SoundPlayer::getChannelVolume(0), 50);
}

TEST_F(SoundPlayerTest, OneChannelPausesResumesFadesAndHalts) {
    const u32 a = sound.play();
    const u32 b = sound.play();
    SoundPlayer::pause(a);
    EXPECT_TRUE(SoundPlayer::isChannelPaused(a));
    EXPECT_FALSE(SoundPlayer::isChannelPlaying(a));
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(b));
    EXPECT_TRUE(SoundPlayer::isPlaying());
    EXPECT_TRUE(SoundPlayer::isPaused());

    SoundPlayer::resume(a);
    EXPECT_TRUE(SoundPlayer::isChannelPlaying(a));
    EXPECT_FALSE(SoundPlayer::isPaused());

    SoundPlayer::halt(a);
    EXPECT_TRUE(SoundPlayer::isChannelHalted(a));
    // A halted channel does not start a fade. Channel b, still playing, does.
    SoundPlayer::fadeOut(500, a);
    EXPECT_EQ(Mix_FadingChannel(static_cast<int>(a)), MIX_NO_FADING);
    SoundPlayer::fadeOut(500, b);
    EXPECT_EQ(Mix_FadingChannel(static_cast<int>(b)), MIX_FADING_OUT);
}

TEST_F(SoundPlayerTest, EveryChannelPausesResumesAndHaltsTogether) {
    sound.play();
    sound.play();
    // Once every channel is paused, none counts as playing, and paused channels do not count as
    // halted.
    SoundPlayer::pause();
    EXPECT_FALSE(SoundPlayer::isPlaying());
    EXPECT_TRUE(SoundPlayer::isPaused());
    EXPECT_FALSE(SoundPlayer::isHalted());

    SoundPlayer::resume();
    EXPECT_TRUE(SoundPlayer::isPlaying());
    EXPECT_FALSE(SoundPlayer::isPaused());

    SoundPlayer::fadeOut(500);
    EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_OUT);
    EXPECT_EQ(Mix_FadingChannel(1), MIX_FADING_OUT);

    SoundPlayer::halt();
    EXPECT_TRUE(SoundPlayer::isHalted());
    EXPECT_FALSE(SoundPlayer::isPlaying());
    EXPECT_FALSE(SoundPlayer::isPaused());
}

TEST_F(SoundPlayerTest, ChannelHaltedWhilePausedCountsAsNeitherPausedNorPlaying) {
    const u32 stale = sound.play();
    sound.play();
    // Halting after pausing leaves the channel halted only, so the player-wide isPaused turns
    // false even though this channel was paused before.
    SoundPlayer::pause(stale);
    SoundPlayer::halt(stale);
    EXPECT_TRUE(SoundPlayer::isChannelHalted(stale));
    EXPECT_FALSE(SoundPlayer::isChannelPaused(stale));
    EXPECT_TRUE(SoundPlayer::isPlaying());
    EXPECT_FALSE(SoundPlayer::isPaused());
}

TEST_F(SoundPlayerTest, VolumeForOneOrEveryChannel) {
    const u32 last = SoundPlayer::getChannelCount() - 1;
    // setVolume sets every channel, including the last. setChannelVolume then changes only the
    // channel it is given.
    SoundPlayer::setVolume(70);
    EXPECT_EQ(SoundPlayer::getChannelVolume(0), 70);
    EXPECT_EQ(SoundPlayer::getChannelVolume(last), 70);
    SoundPlayer::setChannelVolume(last, 20);
    EXPECT_EQ(SoundPlayer::getChannelVolume(last), 20);
    EXPECT_EQ(SoundPlayer::getChannelVolume(0), 70);
    // Resets every channel to full volume for later tests.
    SoundPlayer::setVolume(MIX_MAX_VOLUME);
}
