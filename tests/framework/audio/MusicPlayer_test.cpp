/*
 * Checks the music player's state and its track-finished callback against SDL_mixer's own state.
 * Mix_FadeInMusic is wrapped so that a test can make a start fail. Each test starts halted with no
 * callback and with tracks written to a temporary directory, and ends by playing nothing. The
 * callbacks report through atomics because SDL_mixer may run them on its mixing thread, and tests
 * that depend on that thread poll with waitFor.
 */
#include "framework/audio/MusicPlayer.h"

#include "framework/audio/Track.h"
#include "framework/exception/Exception.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>

using audio::MusicPlayer;
using audio::Track;

namespace {

// The test binary links Mix_FadeInMusic to this (ld --wrap). From 0 up it counts down the starts still let
// through and refuses the next as SDL_mixer refuses a track it cannot start: what sounded is stopped.
std::atomic<int> starts_before_refusal(-1);

} // namespace

extern "C" int __real_Mix_FadeInMusic(Mix_Music* music, int loops, int ms);
extern "C" int __wrap_Mix_FadeInMusic(Mix_Music* music, int loops, int ms) {
    // At -1 every start passes. At N ≥ 0 the post-decrement lets N starts through and refuses the
    // next. Example: 1 passes one call (1 → 0) and refuses the next (0 is not > 0). The counter is
    // then -1, so later starts pass.
    if (starts_before_refusal < 0 || starts_before_refusal-- > 0)
        return __real_Mix_FadeInMusic(music, loops, ms);
    Mix_HaltMusic();
    SDL_SetError("Refused for the test");
    return -1;
}

namespace {

// The callback takes no arguments, so what it sees and does goes through these.
std::atomic<int> calls(0);
std::atomic<bool> halted_when_called(false);
std::atomic<const Track*> next_track(nullptr);

void countCall() {
    // Records whether the player had already cleared its state before the hook ran, so tests can
    // check that order.
    halted_when_called = MusicPlayer::isHalted() && MusicPlayer::getCurrentTrack() == nullptr;
    ++calls;
}

void playNext() {
    countCall();
    MusicPlayer::play(next_track, 0);
}

void fail() {
    countCall();
    throw exception::Exception() << "callback failed";
}

class MusicPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // The callback is cleared first, so halting what a previous test left counts no call.
        MusicPlayer::setTrackFinishedCallback(nullptr);
        MusicPlayer::halt();
        calls = 0;
        halted_when_called = false;
        starts_before_refusal = -1;
        blip.load(test::writeOgg(dir, "blip.ogg", 50));
        first.load(test::writeOgg(dir, "first.ogg", 10000));
        second.load(first);
    }
    // Playing nothing also forgets a halted current track, so destroying it later warns of nothing.
    void TearDown() override {
        // Unregistering before the final play keeps the teardown from calling a test's hook.
        MusicPlayer::setTrackFinishedCallback(nullptr);
        MusicPlayer::play(nullptr, 0);
    }

    test::TempDir dir;
    // `blip` ends by itself within a few mixing buffers; the others outlast any test.
    Track blip;
    Track first;
    Track second;
    // Never loaded: playing it halts the player yet keeps it as the current track.
    Track empty;
};

} // namespace

// A start from halted has nothing to finish, so the hook is set but stays uncalled.
TEST_F(MusicPlayerTest, PlayFromHaltedCallsNothing) {
    MusicPlayer::setTrackFinishedCallback(countCall);
    MusicPlayer::play(&first, 100);
    EXPECT_TRUE(MusicPlayer::isPlaying());
    EXPECT_FALSE(MusicPlayer::isPaused());
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), &first);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(MusicPlayerTest, PlayingNothingHaltsWhatSounds) {
    MusicPlayer::play(&first, 0);
    MusicPlayer::play(nullptr, 0);
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), nullptr);

    MusicPlayer::play(&first, 0);
    MusicPlayer::setTrackFinishedCallback(countCall);
    // Replacing a sounding track with the empty one stops the old track, calling the hook once
    // with the player already halted.
    MusicPlayer::play(&empty, 0);
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), &empty);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(halted_when_called);
}

TEST_F(MusicPlayerTest, PausesResumesRewindsAndHalts) {
    MusicPlayer::setTrackFinishedCallback(countCall);
    MusicPlayer::pause();
    MusicPlayer::resume();
    MusicPlayer::rewind();
    MusicPlayer::halt();
    MusicPlayer::fadeOut(100);
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_EQ(calls, 0);

    MusicPlayer::play(&first, 0);
    MusicPlayer::resume();
    EXPECT_TRUE(MusicPlayer::isPlaying());
    MusicPlayer::pause();
    EXPECT_TRUE(MusicPlayer::isPaused());
    EXPECT_FALSE(MusicPlayer::isPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // Rewind also unpauses: both the player and SDL_mixer report playing afterwards.
    MusicPlayer::rewind();
    EXPECT_TRUE(MusicPlayer::isPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    MusicPlayer::pause();
    // Halting a paused track still counts as its end: one hook call, and the track is forgotten.
    MusicPlayer::halt();
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(MusicPlayerTest, FadeOutOfNoLengthHaltsAtOnce) {
    MusicPlayer::setTrackFinishedCallback(countCall);
    MusicPlayer::play(&first, 0);
    // A zero-length fade halts at once on this thread, and the hook is called before fadeOut
    // returns.
    MusicPlayer::fadeOut(0);
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(MusicPlayerTest, FadeOutEndsOnTheMixingThread) {
    MusicPlayer::setTrackFinishedCallback(countCall);
    MusicPlayer::play(&first, 0);
    // With a 50 ms fade, SDL_mixer reports it fading, and the halt comes later from the mixing
    // thread, hence the wait.
    MusicPlayer::fadeOut(50);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    ASSERT_TRUE(test::waitFor([] { return calls == 1; }));
    EXPECT_TRUE(MusicPlayer::isHalted());
    EXPECT_TRUE(halted_when_called);
}

TEST_F(MusicPlayerTest, TrackThatEndsStartsTheNextThroughTheCallback) {
    next_track = &first;
    MusicPlayer::setTrackFinishedCallback(playNext);
    // blip ends by itself. The hook then starts first on the mixing thread, and the wait sees that
    // as the current track.
    MusicPlayer::play(&blip, 0);
    ASSERT_TRUE(test::waitFor([] { return MusicPlayer::getCurrentTrack() == next_track; }));
    EXPECT_TRUE(MusicPlayer::isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(halted_when_called);
}

TEST_F(MusicPlayerTest, OuterPlayWinsOverTheCallbacksPlay) {
    MusicPlayer::play(&first, 0);
    next_track = &second;
    MusicPlayer::setTrackFinishedCallback(playNext);
    // The hook asks for second when the old start of first stops, but the outer play's start of
    // first is what stays current.
    MusicPlayer::play(&first, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(MusicPlayer::getCurrentTrack(), &first);
    EXPECT_TRUE(MusicPlayer::isPlaying());
}

TEST_F(MusicPlayerTest, RefusedTrackLeavesThePlayerHaltedWithoutATrack) {
    // The registered function either only counts or starts a track of its own, which the refusal stops too.
    for (void (*callback)() : {countCall, playNext}) {
        calls = 0;
        MusicPlayer::play(&first, 0);
        next_track = &second;
        MusicPlayer::setTrackFinishedCallback(callback);
        // With playNext, the hook's start of second comes before blip's. So 1 lets it through, and
        // the refusal still falls on blip, as the message expects.
        starts_before_refusal = callback == playNext ? 1 : 0;
        const std::string message = test::messageOf([this] { MusicPlayer::play(&blip, 0); });
        starts_before_refusal = -1;
        EXPECT_EQ(message,
                  "Cannot play track '[Path: '" + dir.file("blip.ogg") + "']': Refused for the test");
        EXPECT_TRUE(MusicPlayer::isHalted());
        EXPECT_EQ(MusicPlayer::getCurrentTrack(), nullptr);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(calls, 1);
        MusicPlayer::setTrackFinishedCallback(nullptr);
    }
}

TEST_F(MusicPlayerTest, FailingCallbackStaysOnTheMixingThread) {
    MusicPlayer::setTrackFinishedCallback(fail);
    // The failing hook's exception is caught and printed on the mixing thread rather than reaching
    // the test.
    testing::internal::CaptureStderr();
    MusicPlayer::play(&blip, 0);
    ASSERT_TRUE(test::waitFor([] { return calls == 1; }));
    // Takes the audio lock, so the hook has returned.
    MusicPlayer::setTrackFinishedCallback(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: callback failed\n");
    EXPECT_TRUE(MusicPlayer::isHalted());
}

namespace {

// Runs after the player's own exit step and before the track is destroyed.
void reportAtExit() {
    std::cerr << (Mix_PlayingMusic() ? "still playing" : "stopped") << ", " << calls << " calls" << std::endl;
}

} // namespace

// "0 calls" shows that the exit step stops the music without calling the hook, which is still
// registered.
TEST_F(MusicPlayerTest, ExitStopsTheMusicBeforeTracksAreDestroyed) {
    EXPECT_EXIT(
        {
            static const Track track(first);
            std::atexit(reportAtExit);
            MusicPlayer::setTrackFinishedCallback(countCall);
            MusicPlayer::play(&track, 0);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^stopped, 0 calls\n$");
}
