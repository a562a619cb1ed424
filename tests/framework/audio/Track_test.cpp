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

#include <atomic>
#include <fstream>
#include <iterator>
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

std::string couldNotOpen(const std::string& path, const std::string& reason) {
    return "Couldn't open track '[Path: '" + path + "']': " + reason;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the first page's identification header states the channels and the rate.
std::size_t identification(const std::string& ogg) {
    return 27 + static_cast<u8>(ogg[26]);
}

std::string withFormat(std::string ogg, u32 channels, u32 rate) {
    ogg[identification(ogg) + 11] = static_cast<char>(channels);
    ogg.replace(identification(ogg) + 12, 4, test::littleEndian(rate, 4));
    test::resealOggPages(ogg);
    return ogg;
}

std::atomic<bool> ended(false);

void markEnded() {
    ended = true;
}

} // namespace

// A rate of 1 Hz loaded and then, once the music started, ran SDL's converter past its room in the mixing
// thread (SIGSEGV); the other formats reached a decoder chosen by SDL_mixer from the content.
TEST_F(TrackTest, RefusesWhatIsNoOggVorbisTheMixerCanTake) {
    const std::string vorbis = readFile(ogg);
    std::string hidden = vorbis;
    // A page start inside the first page's body, where a seeking reader could find it.
    hidden.replace(identification(hidden) + 20, 4, "OggS");
    test::resealOggPages(hidden);
    std::string no_stream = vorbis;
    no_stream[5] = 0;
    test::resealOggPages(no_stream);
    std::string module(1084, '\0');
    module.replace(1080, 4, "M.K.");
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"rate 1", withFormat(vorbis, 1, 1), "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"rate 192001", withFormat(vorbis, 1, 192001),
         "its sample rate 192001 Hz is outside 8000 to 192000 Hz"},
        {"no channel", withFormat(vorbis, 0, 22050), "it has 0 channels, not 1 or 2"},
        {"6 channels", withFormat(vorbis, 6, 22050), "it has 6 channels, not 1 or 2"},
        {"a chained stream at 1 Hz", vorbis + withFormat(vorbis, 1, 1),
         "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"cut short", vorbis.substr(0, vorbis.size() - 1),
         "its page at byte " + std::to_string(vorbis.rfind("OggS")) + " runs past the end of the file"},
        {"a page hidden in a page", hidden, "its page at byte 0 holds another page's start"},
        {"no stream begins", no_stream, "its first page does not begin a stream"},
        {"bytes after the pages", vorbis + "tail",
         "it holds no Ogg page at byte " + std::to_string(vorbis.size())},
        {"not Vorbis", "OggS" + std::string(23, '\2') + std::string(2, '\0'),
         "its stream at byte 29 is not Vorbis"},
        {"a WAV under an .ogg name", readFile(test::writeWav(dir, "tone.wav", 10)), "it is not an Ogg file"},
        {"a module", module, "it is not an Ogg file"},
        {"empty", "", "it is not an Ogg file"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("fault.ogg", c.bytes);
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
            Track track(dir.write("edge.ogg", withFormat(vorbis, channels, rate)));
            ended = false;
            MusicPlayer::play(&track, 0);
            EXPECT_TRUE(test::waitFor([] { return ended.load(); })) << channels << " " << rate;
        }
    MusicPlayer::setTrackFinishedCallback(nullptr);
}

TEST_F(TrackTest, RefusesWhatIsNoFileBeforeOpeningIt) {
    const std::string fifo = dir.file("fifo.ogg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Track track;
    EXPECT_EQ(test::messageOf([&] { track.load(fifo); }),
              couldNotOpen(fifo, "[Path: '" + fifo + "'] is not a regular file"));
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
