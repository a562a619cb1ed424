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

#include <fstream>
#include <iterator>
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

using test::littleEndian;

struct Format {
    u32 format = 1; // PCM
    u32 channels = 1;
    u32 rate = 22050;
    u32 bits = 16;
    u32 block = 2;
};

std::string chunk(const std::string& name, const std::string& body) {
    return name + littleEndian(static_cast<u32>(body.size()), 4) + body;
}

std::string fmt(const Format& f) {
    return chunk("fmt ", littleEndian(f.format, 2) + littleEndian(f.channels, 2) + littleEndian(f.rate, 4) +
                             littleEndian(f.rate * f.block, 4) + littleEndian(f.block, 2) +
                             littleEndian(f.bits, 2));
}

std::string riff(const std::string& chunks) {
    return "RIFF" + littleEndian(static_cast<u32>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// 40 ms of silence at 22050 Hz in the shipped effects' format.
const std::string SAMPLES(1764, '\0');

std::string wave(const Format& f, const std::string& samples = SAMPLES) {
    return riff(fmt(f) + chunk("data", samples));
}

Format stereo(u32 rate) {
    Format f;
    f.channels = 2;
    f.block = 4;
    f.rate = rate;
    return f;
}

// RIFF's pad byte after a chunk of odd length.
std::string padded(const std::string& chunk) {
    return chunk + std::string(chunk.size() % 2, '\0');
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

// Each would reach SDL: a rate that needs more steps than its converter has room for, or no channels, ran
// past it (SIGSEGV); an ADPCM block of 0 bytes divided by zero (SIGFPE); a short fmt chunk was read past its
// end; a chunk's length was allocated before it was read; an Ogg stream under a .wav name was decoded whole;
// samples that come to less than one of the mixer's frames loaded, and ended the game when first played.
TEST_F(SoundTest, RefusesWhatTheMixerCannotTake) {
    Format adpcm;
    adpcm.format = 2;
    adpcm.bits = 4;
    adpcm.block = 0;
    Format ima = adpcm;
    ima.format = 0x11;
    const auto with = [](u32 Format::*field, u32 value) {
        Format f;
        f.*field = value;
        return f;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    std::string ogg = readFile(test::writeOgg(dir, "long.ogg", 100));
    // The last page's sample position, which SDL_mixer's whole-file decoder allocates for.
    ogg.replace(ogg.rfind("OggS") + 6, 8, littleEndian(1u << 27, 4) + std::string(4, '\0'));
    test::resealOggPages(ogg);
    const Case cases[] = {
        {"rate 0", wave(with(&Format::rate, 0)), "its sample rate 0 Hz is outside 8000 to 192000 Hz"},
        {"rate 1", wave(with(&Format::rate, 1)), "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"rate 7999", wave(with(&Format::rate, 7999)),
         "its sample rate 7999 Hz is outside 8000 to 192000 Hz"},
        {"rate 192001", wave(with(&Format::rate, 192001)),
         "its sample rate 192001 Hz is outside 8000 to 192000 Hz"},
        {"no channel", wave(with(&Format::channels, 0)), "it has 0 channels, not 1 or 2"},
        {"3 channels", wave(with(&Format::channels, 3)), "it has 3 channels, not 1 or 2"},
        {"MS ADPCM", wave(adpcm), "its sample format 2 is not PCM (1)"},
        {"IMA ADPCM", wave(ima), "its sample format 17 is not PCM (1)"},
        {"12 bits", wave(with(&Format::bits, 12)), "its samples have 12 bits, not 8 or 16"},
        {"block 0", wave(with(&Format::block, 0)),
         "its block size 0 is not 2 bytes, its channels times their bytes"},
        {"fmt of 2 bytes", riff(chunk("fmt ", std::string("\x01\x00", 2)) + chunk("data", SAMPLES)),
         "its fmt chunk holds 2 bytes, less than 16"},
        {"data past the end", riff(fmt(Format()) + "data" + littleEndian(0xFFFFFFF0u, 4) + SAMPLES),
         "its chunk at byte 36 runs past the end of the file"},
        {"LIST past the end", riff("LIST" + littleEndian(0x7FFFFFFFu, 4) + fmt(Format())),
         "its chunk at byte 12 runs past the end of the file"},
        {"no data", riff(fmt(Format())), "it has no data chunk"},
        {"no fmt", riff(chunk("LIST", "INFO")), "it has no fmt chunk"},
        {"data before fmt", riff(chunk("data", SAMPLES) + fmt(Format())),
         "its chunk at byte 12 comes before the fmt chunk"},
        {"Ogg under a .wav name", ogg, "it is not a RIFF WAVE file"},
        {"empty", "", "it is not a RIFF WAVE file"},
        {"RIFF of another kind", "RIFF" + littleEndian(4, 4) + "AVI ", "it is not a RIFF WAVE file"},
        // SDL reads it from byte 8 on, taking "fmt " for the length of a chunk "WAVE": half a gigabyte.
        {"RIFF length of 'WAVE'", "RIFFWAVE" + riff(fmt(Format()) + chunk("data", SAMPLES)).substr(8),
         "its RIFF length reads as 'WAVE'"},
        {"data of 1 byte, half a frame", wave(Format(), std::string(1, '\0')),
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
    const Format fewest = stereo(22050); // 16-bit stereo: no step but the rate's
    Format most;                         // 8-bit mono: its sign, its size and its channels take three steps
    most.bits = 8;
    most.block = 1;
    std::vector<std::string> accepted;
    for (const u32 rate : {audio::AUDIO_RATE_MIN, audio::AUDIO_RATE_MAX})
        for (Format f : {fewest, most}) {
            f.rate = rate;
            accepted.push_back(wave(f));
        }
    accepted.push_back(riff(chunk("LIST", "INFO") + chunk("fact", "1234") + fmt(Format()) +
                            chunk("junk", "..") + chunk("data", SAMPLES)));
    accepted.push_back(
        riff(chunk("fmt ", fmt(Format()).substr(8) + std::string(2, '\0')) + chunk("data", SAMPLES)));
    accepted.push_back(wave(most, std::string(1, '\x80')));
    accepted.push_back(wave(Format(), std::string(3, '\0')));
    accepted.push_back(wave(stereo(44100), std::string(8, '\0')));
    accepted.push_back(riff(padded(chunk("LIST", "INFOa")) + fmt(Format()) + chunk("data", SAMPLES)));
    // The odd chunk at byte 36 ends at 46, its pad byte at 47.
    accepted.push_back(riff(fmt(Format()) + padded(chunk("junk", "abc")) + chunk("data", SAMPLES)));
    accepted.push_back(
        riff(padded(chunk("fmt ", fmt(Format()).substr(8) + std::string(1, '\0'))) + chunk("data", SAMPLES)));
    accepted.push_back(riff(fmt(Format()) + padded(chunk("data", SAMPLES + '\0'))));
    accepted.push_back(riff(fmt(Format()) + chunk("data", SAMPLES + '\0')));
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
        dir.write("large.wav", riff(fmt(Format()) + chunk("data", std::string(2 << 20, '\0'))));
    EXPECT_EQ(test::messageOf([&] { sound.load(large); }),
              couldNotLoad(large, "[Path: '" + large + "'] is 2097196 bytes, more than 2097152"));
    EXPECT_TRUE(sound.getPath().isEmpty());
}
