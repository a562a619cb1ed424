/*
 * Tests Track loading and MusicPlayer playback with Ogg Vorbis files written into a temporary
 * directory. It covers streams the Vorbis check refuses, paths that are not regular files or are
 * too large, copies and loads from itself, and the warning when the playing track is destroyed.
 * Tests that play to the end register markEnded as the track-finished callback, poll the atomic
 * flag with waitFor, and clear the callback afterwards. SetUp also clears the callback and halts
 * music, so neither a callback nor a track from one test reaches the next.
 */
#include "framework/audio/Track.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/audio.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

// Expected load error: the path in Path's own format, set inside quotes and followed by the
// reason.
std::string couldNotOpen(const std::string& path, const std::string& reason) {
    return "Couldn't open track '[Path: '" + path + "']': " + reason;
}

// Reads the whole file as raw bytes, so tests can build altered copies of a real encoded stream.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using test::withOggFormat;

// markEnded sets this flag through the finished callback, and the test thread reads it in waitFor,
// so the flag is atomic.
std::atomic<bool> ended(false);

void markEnded() {
    ended = true;
}

} // namespace

// What the Vorbis check refuses is refused with the file's name, and leaves the track empty.
TEST_F(TrackTest, RefusesWhatIsNoOggVorbisTheMixerCanTake) {
    const std::string vorbis = readFile(ogg);
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "it is not an Ogg file"},
        {"6 channels", withOggFormat(vorbis, 6, 22050), "it has 6 channels, not 1 or 2"},
        {"only two headers",
         test::oggStream(1, {test::vorbisHeaders(vorbis)[0], test::vorbisHeaders(vorbis)[1]}, 255),
         "its stream at byte 0 ends before its headers"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("fault.ogg", c.bytes);
        // The track holds a good file before each bad load, which shows that a refused load
        // empties it rather than keeping the old path.
        Track track(ogg);
        EXPECT_EQ(test::messageOf([&] { track.load(path); }), couldNotOpen(path, c.reason)) << c.name;
        EXPECT_TRUE(track.getPath().isEmpty()) << c.name;
    }
}

// The mixing thread converts a track as it plays: at the edges of the rates each plays to its end.
TEST_F(TrackTest, PlaysToItsEndAtTheEdgesOfTheRates) {
    const std::string vorbis = readFile(test::writeOgg(dir, "short.ogg", 50));
    MusicPlayer::setTrackFinishedCallback(markEnded);
    for (const u32 channels : {1u, 2u})
        for (const u32 rate : {audio::AUDIO_RATE_MIN, audio::AUDIO_RATE_MAX}) {
            Track track(dir.write("edge.ogg", withOggFormat(vorbis, channels, rate)));
            ended = false;
            MusicPlayer::play(&track, 0);
            EXPECT_TRUE(test::waitFor([] { return ended.load(); })) << channels << " " << rate;
        }
    MusicPlayer::setTrackFinishedCallback(nullptr);
}

// What oggenc writes at rates, channels and qualities across its range, with comments: each loads and
// plays to its end. A track tagged TITLE=Music was refused ("its page at byte 58 holds another page's
// start"): a page's body may hold the capture pattern by chance, and a comment may hold it as text.
TEST_F(TrackTest, PlaysWhatTheEncoderWrites) {
    struct Case {
        u32 rate;
        u32 channels;
        const char* options;
    };
    const Case cases[] = {
        {22050, 1, "-c 'TITLE=Music in OggS pages'"},
        {8000, 1, "-q -1 -c TITLE=OggS -c ARTIST=OggSOggS"},
        {44100, 2, "-q 10 -c TITLE=Music -c ALBUM=Test"},
        {48000, 2, "-q 3"},
        {192000, 2, "-q 5 -c COMMENT=OggS"},
    };
    MusicPlayer::setTrackFinishedCallback(markEnded);
    for (const Case& c : cases) {
        // Each case gets its own file name, for example 44100_2.ogg, which also appears in any
        // failure message.
        const std::string name = std::to_string(c.rate) + "_" + std::to_string(c.channels) + ".ogg";
        Track track;
        ASSERT_EQ(test::messageOf(
                      [&] { track.load(test::writeOgg(dir, name, 100, c.rate, c.channels, c.options)); }),
                  test::NO_EXCEPTION)
            << name << " " << c.options;
        ended = false;
        MusicPlayer::play(&track, 0);
        EXPECT_TRUE(test::waitFor([] { return ended.load(); })) << name;
    }
    MusicPlayer::setTrackFinishedCallback(nullptr);
}

// The setup header is read from its pages' segments as libvorbis reads it: laced over pages of one segment
// each, the track plays to its end.
TEST_F(TrackTest, PlaysASetupHeaderSpanningPages) {
    const std::string vorbis = readFile(test::writeOgg(dir, "short.ogg", 50));
    // The short stream's headers are laid out again over pages of one segment each.
    Track track(dir.write("spanning.ogg", test::respanVorbisHeaders(vorbis, 1)));
    MusicPlayer::setTrackFinishedCallback(markEnded);
    ended = false;
    MusicPlayer::play(&track, 0);
    EXPECT_TRUE(test::waitFor([] { return ended.load(); }));
    MusicPlayer::setTrackFinishedCallback(nullptr);
}

TEST_F(TrackTest, RefusesWhatIsNoFileBeforeOpeningIt) {
    const std::string fifo = dir.file("fifo.ogg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Track track;
    EXPECT_EQ(test::messageOf([&] { track.load(fifo); }),
              couldNotOpen(fifo, "[Path: '" + fifo + "'] is not a regular file"));
    // The file is one byte over the 32 MiB limit of 33554432 bytes. Its content is all 'x', so the
    // error proves size is checked before the content is read.
    const std::string large = dir.write("large.ogg", std::string((32 << 20) + 1, 'x'));
    EXPECT_EQ(test::messageOf([&] { track.load(large); }),
              couldNotOpen(large, "[Path: '" + large + "'] is 33554433 bytes, more than 33554432"));
}

TEST_F(TrackTest, MissingFileLeavesItEmpty) {
    Track track(ogg);
    EXPECT_EQ(std::string(track.getPath()), ogg);
    const std::string missing = dir.file("missing.ogg");
    const std::string message = test::messageOf([&] { track.load(missing); });
    EXPECT_EQ(message, couldNotOpen(missing, "No such file [Path: '" + missing + "']"));
    EXPECT_TRUE(track.getPath().isEmpty());
}

TEST_F(TrackTest, LoadsFromAnotherTrack) {
    const Track loaded(ogg);
    Track copy(loaded);
    EXPECT_EQ(std::string(copy.getPath()), ogg);

    // From an empty track: empty again, without an error.
    const Track empty;
    // Loading from an empty track empties the copy without throwing, unlike copying an empty
    // Sound, which tries to load the empty path.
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
        // Capture starts before other leaves scope, so its destructor's output would be caught. A
        // track that is not playing prints nothing.
        testing::internal::CaptureStdout();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    {
        Track current(ogg);
        MusicPlayer::play(&current, 0);
        // current is still the playing track when it is destroyed, which prints the warning with
        // its path.
        testing::internal::CaptureStdout();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "<Warning>: audio::Track [Path: '" + ogg + "'] was deleted while still playing\n");
}
