#include "framework/audio/Track.h"

#include "framework/audio/MusicPlayer.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using audio::MusicPlayer;
using audio::Track;

namespace {

class TrackTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        MusicPlayer::setTrackFinishedCallback(nullptr);
        MusicPlayer::halt();
    }
    void TearDown() override { MusicPlayer::halt(); }

    test::TempDir dir;
    const std::string ogg = test::writeOgg(dir, "tune.ogg", 2000);
};

} // namespace

TEST_F(TrackTest, MissingFileLeavesItEmpty) {
    Track track(ogg);
    EXPECT_EQ(std::string(track.getPath()), ogg);
    const std::string missing = dir.file("missing.ogg");
    const std::string message = test::messageOf([&] { track.load(missing); });
    EXPECT_EQ(message, "Couldn't open track '[Path: '" + missing + "']': " + SDL_GetError());
    EXPECT_TRUE(track.getPath().isEmpty());
}

TEST_F(TrackTest, LoadsFromAnotherTrack) {
    const Track loaded(ogg);
    Track copy(loaded);
    EXPECT_EQ(std::string(copy.getPath()), ogg);

    // From an empty track: empty again, without an error.
    const Track empty;
    EXPECT_EQ(test::messageOf([&] { copy.load(empty); }), test::NO_EXCEPTION);
    EXPECT_TRUE(copy.getPath().isEmpty());

    copy = loaded;
    EXPECT_EQ(std::string(copy.getPath()), ogg);
    MusicPlayer::play(&copy, 0);
    EXPECT_TRUE(MusicPlayer::isPlaying());
    MusicPlayer::halt();
}

TEST_F(TrackTest, LoadingFromItselfKeepsTheMusic) {
    Track track(ogg);
    track.load(track.getPath());
    EXPECT_EQ(std::string(track.getPath()), ogg);
    Track& self = track;
    track.load(self);
    track = self;
    EXPECT_EQ(std::string(track.getPath()), ogg);
    MusicPlayer::play(&track, 0);
    EXPECT_TRUE(MusicPlayer::isPlaying());
    MusicPlayer::halt();
}

TEST_F(TrackTest, DestroyingTheCurrentTrackWarns) {
    {
        Track other(ogg);
        testing::internal::CaptureStdout();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    {
        Track current(ogg);
        MusicPlayer::play(&current, 0);
        testing::internal::CaptureStdout();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "<Warning>: audio::Track [Path: '" + ogg + "'] was deleted while still playing\n");
}
