#include "framework/audio/Sound.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/audio/audio.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

class SoundTest : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    test::TempDir dir;
    const std::string wav = test::writeWav(dir, "beep.wav", 100);
};

std::string couldNotLoad(const std::string& path, const std::string& reason) {
    return "Couldn't load [Path: '" + path + "']: '" + reason + "'";
}

std::string noSuchFile(const std::string& path) {
    return couldNotLoad(path, "No such file [Path: '" + path + "']");
}

using test::fmtChunk;
using test::riff;
using test::riffChunk;
using test::WAV_SAMPLES;
using test::wave;
using test::WavFormat;

WavFormat stereo(u32 rate) {
    WavFormat f;
    f.channels = 2;
    f.block = 4;
    f.rate = rate;
    return f;
}

// RIFF's pad byte after a chunk of odd length.
std::string padded(const std::string& chunk) {
    return chunk + std::string(chunk.size() % 2, '\0');
}

} // namespace

TEST_F(SoundTest, LoadsASampleAtFullVolume) {
    audio::Sound sound(wav);
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 128);
    sound.setVolume(40);
    EXPECT_EQ(sound.getVolume(), 40);
}

TEST_F(SoundTest, FailedLoadLeavesItEmpty) {
    audio::Sound sound(wav);
    const std::string missing = dir.file("missing.wav");
    const std::string message = test::messageOf([&] { sound.load(missing); });
    EXPECT_EQ(message, noSuchFile(missing));
    EXPECT_TRUE(sound.getPath().isEmpty());
    EXPECT_EQ(sound.getVolume(), 0);
    sound.setVolume(40);
    EXPECT_EQ(sound.getVolume(), 0);
}

TEST_F(SoundTest, ReloadingFromItselfKeepsTheSample) {
    audio::Sound sound(wav);
    sound.load(sound.getPath());
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 128);

    // Assigning to itself does not load again, so the volume stays.
    sound.setVolume(40);
    audio::Sound& self = sound;
    sound = self;
    sound.load(self);
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 40);
}

TEST_F(SoundTest, CopiesLoadASampleOfTheirOwn) {
    audio::Sound original(wav);
    audio::Sound copy(original);
    audio::Sound assigned;
    assigned = original;
    copy.setVolume(10);
    assigned.setVolume(20);
    EXPECT_EQ(original.getVolume(), 128);
    EXPECT_EQ(copy.getVolume(), 10);
    EXPECT_EQ(std::string(assigned.getPath()), wav);
}

TEST_F(SoundTest, CopyingAnEmptySoundTriesItsEmptyPath) {
    const audio::Sound empty;
    const std::string copied = test::messageOf([&] { audio::Sound copy(empty); });
    EXPECT_EQ(copied, noSuchFile(""));
    audio::Sound assigned(wav);
    const std::string message = test::messageOf([&] { assigned = empty; });
    EXPECT_EQ(message, noSuchFile(""));
    EXPECT_TRUE(assigned.getPath().isEmpty());
}

// Samples that come to less than one of the mixer's frames loaded, and ended the game when first played;
// what the WAV check refuses is refused with the file's name.
TEST_F(SoundTest, RefusesWhatTheMixerCannotTake) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    WavFormat rate_1;
    rate_1.rate = 1;
    const Case cases[] = {
        {"rate 1", wave(rate_1), "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"empty", "", "it is not a RIFF WAVE file"},
        {"data of 1 byte, half a frame", wave(WavFormat(), std::string(1, '\0')),
         "its data comes to 0 bytes in the mixer's format, less than one sample frame of 4"},
        // The converter halves the sample's 4 bytes to 44100 Hz, and again three times to 192000 Hz.
        {"one frame at 44100 Hz", wave(stereo(44100), std::string(4, '\0')),
         "its data comes to 2 bytes in the mixer's format, less than one sample frame of 4"},
        {"one frame at 192000 Hz", wave(stereo(192000), std::string(4, '\0')),
         "its data comes to 0 bytes in the mixer's format, less than one sample frame of 4"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("fault.wav", c.bytes);
        audio::Sound sound(wav);
        EXPECT_EQ(test::messageOf([&] { sound.load(path); }), couldNotLoad(path, c.reason)) << c.name;
        EXPECT_TRUE(sound.getPath().isEmpty()) << c.name;
    }
}

// The edges of the rates, in the formats that take the most and the fewest conversion steps; the shortest
// samples that come to a frame of the mixer's, and one whose last frame is cut, which SDL drops; the chunks
// SDL reads past, and chunks of odd length with RIFF's pad byte after them, which SDL does not skip: each
// loads and plays.
TEST_F(SoundTest, PlaysEveryFormatItAccepts) {
    const WavFormat fewest = stereo(22050); // 16-bit stereo: no step but the rate's
    WavFormat most; // 8-bit mono: its sign, its size and its channels take three steps
    most.bits = 8;
    most.block = 1;
    std::vector<std::string> accepted;
    for (const u32 rate : {audio::AUDIO_RATE_MIN, audio::AUDIO_RATE_MAX})
        for (WavFormat f : {fewest, most}) {
            f.rate = rate;
            accepted.push_back(wave(f));
        }
    accepted.push_back(riff(riffChunk("LIST", "INFO") + riffChunk("fact", "1234") + fmtChunk(WavFormat()) +
                            riffChunk("junk", "..") + riffChunk("data", WAV_SAMPLES)));
    accepted.push_back(riff(riffChunk("JUNK", std::string(28, '\0')) +
                            riffChunk("bext", std::string(602, ' ')) + fmtChunk(WavFormat()) +
                            riffChunk("data", WAV_SAMPLES)));
    accepted.push_back(riff(riffChunk("fmt ", fmtChunk(WavFormat()).substr(8) + std::string(2, '\0')) +
                            riffChunk("data", WAV_SAMPLES)));
    accepted.push_back(wave(most, std::string(1, '\x80')));
    accepted.push_back(wave(WavFormat(), std::string(3, '\0')));
    accepted.push_back(wave(stereo(44100), std::string(8, '\0')));
    accepted.push_back(
        riff(padded(riffChunk("LIST", "INFOa")) + fmtChunk(WavFormat()) + riffChunk("data", WAV_SAMPLES)));
    // The odd chunk at byte 36 ends at 46, its pad byte at 47.
    accepted.push_back(
        riff(fmtChunk(WavFormat()) + padded(riffChunk("junk", "abc")) + riffChunk("data", WAV_SAMPLES)));
    accepted.push_back(
        riff(padded(riffChunk("fmt ", fmtChunk(WavFormat()).substr(8) + std::string(1, '\0'))) +
             riffChunk("data", WAV_SAMPLES)));
    accepted.push_back(riff(fmtChunk(WavFormat()) + padded(riffChunk("data", WAV_SAMPLES + '\0'))));
    accepted.push_back(riff(fmtChunk(WavFormat()) + riffChunk("data", WAV_SAMPLES + '\0')));
    for (const std::string& bytes : accepted) {
        audio::Sound sound;
        ASSERT_EQ(test::messageOf([&] { sound.load(dir.write("accepted.wav", bytes)); }), test::NO_EXCEPTION);
        EXPECT_EQ(sound.getVolume(), 128);
        EXPECT_EQ(test::messageOf([&] { sound.play(); }), test::NO_EXCEPTION);
        audio::SoundPlayer::halt();
    }
}

TEST_F(SoundTest, RefusesWhatIsNoFileOrTooLargeBeforeOpeningIt) {
    const std::string fifo = dir.file("fifo.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    audio::Sound sound;
    // Opened for reading alone, a FIFO would block until a writer came.
    EXPECT_EQ(test::messageOf([&] { sound.load(fifo); }),
              couldNotLoad(fifo, "[Path: '" + fifo + "'] is not a regular file"));
    EXPECT_EQ(test::messageOf([&] { sound.load(dir.path()); }),
              couldNotLoad(dir.path(), "[Path: '" + dir.path() + "'] is not a regular file"));

    const std::string large =
        dir.write("large.wav", riff(fmtChunk(WavFormat()) + riffChunk("data", std::string(2 << 20, '\0'))));
    EXPECT_EQ(test::messageOf([&] { sound.load(large); }),
              couldNotLoad(large, "[Path: '" + large + "'] is 2097196 bytes, more than 2097152"));
    EXPECT_TRUE(sound.getPath().isEmpty());
}
