#include "framework/audio/wav_check.h"

#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using test::fmtChunk;
using test::littleEndian;
using test::riff;
using test::riffChunk;
using test::WAV_SAMPLES;
using test::wave;
using test::WavFormat;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Each would reach SDL: a rate that needs more steps than its converter has room for, or no channels, ran
// past it (SIGSEGV); an ADPCM block of 0 bytes divided by zero (SIGFPE); a short fmt chunk was read past its
// end; a chunk's length was allocated before it was read; an Ogg stream under a .wav name was decoded whole.
TEST(WavCheck, RefusesWhatTheMixerCannotTake) {
    test::TempDir dir;
    WavFormat adpcm;
    adpcm.format = 2;
    adpcm.bits = 4;
    adpcm.block = 0;
    WavFormat ima = adpcm;
    ima.format = 0x11;
    const auto with = [](u32 WavFormat::*field, u32 value) {
        WavFormat f;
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
        {"rate 0", wave(with(&WavFormat::rate, 0)), "its sample rate 0 Hz is outside 8000 to 192000 Hz"},
        {"rate 1", wave(with(&WavFormat::rate, 1)), "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"rate 7999", wave(with(&WavFormat::rate, 7999)),
         "its sample rate 7999 Hz is outside 8000 to 192000 Hz"},
        {"rate 192001", wave(with(&WavFormat::rate, 192001)),
         "its sample rate 192001 Hz is outside 8000 to 192000 Hz"},
        {"no channel", wave(with(&WavFormat::channels, 0)), "it has 0 channels, not 1 or 2"},
        {"3 channels", wave(with(&WavFormat::channels, 3)), "it has 3 channels, not 1 or 2"},
        {"MS ADPCM", wave(adpcm), "its sample format 2 is not PCM (1)"},
        {"IMA ADPCM", wave(ima), "its sample format 17 is not PCM (1)"},
        {"12 bits", wave(with(&WavFormat::bits, 12)), "its samples have 12 bits, not 8 or 16"},
        {"block 0", wave(with(&WavFormat::block, 0)),
         "its block size 0 is not 2 bytes, its channels times their bytes"},
        {"fmt of 2 bytes",
         riff(riffChunk("fmt ", std::string("\x01\x00", 2)) + riffChunk("data", WAV_SAMPLES)),
         "its fmt chunk holds 2 bytes, less than 16"},
        {"data past the end",
         riff(fmtChunk(WavFormat()) + "data" + littleEndian(0xFFFFFFF0u, 4) + WAV_SAMPLES),
         "its chunk at byte 36 runs past the end of the file"},
        {"LIST past the end", riff("LIST" + littleEndian(0x7FFFFFFFu, 4) + fmtChunk(WavFormat())),
         "its chunk at byte 12 runs past the end of the file"},
        {"no data", riff(fmtChunk(WavFormat())), "it has no data chunk"},
        {"no fmt", riff(riffChunk("LIST", "INFO")), "it has no fmt chunk"},
        {"data before fmt", riff(riffChunk("data", WAV_SAMPLES) + fmtChunk(WavFormat())),
         "its data chunk at byte 12 comes before its fmt chunk"},
        {"a chunk before fmt past the end", riff("JUNK" + littleEndian(0x10000u, 4) + fmtChunk(WavFormat())),
         "its chunk at byte 12 runs past the end of the file"},
        {"Ogg under a .wav name", ogg, "it is not a RIFF WAVE file"},
        {"empty", "", "it is not a RIFF WAVE file"},
        {"RIFF of another kind", "RIFF" + littleEndian(4, 4) + "AVI ", "it is not a RIFF WAVE file"},
        // SDL reads it from byte 8 on, taking "fmt " for the length of a chunk "WAVE": half a gigabyte.
        {"RIFF length of 'WAVE'",
         "RIFFWAVE" + riff(fmtChunk(WavFormat()) + riffChunk("data", WAV_SAMPLES)).substr(8),
         "its RIFF length reads as 'WAVE'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::messageOf([&] { audio::_checkWave(c.bytes); }), c.reason) << c.name;
}

// The chunks SDL is given are found past every other chunk, wherever it stands, and past pad bytes: a
// recorder's JUNK (28 bytes) or a Broadcast WAV's bext (602 bytes) before fmt was refused.
TEST(WavCheck, FindsFmtAndDataPastEveryOtherChunk) {
    const auto padded = [](const std::string& chunk) { return chunk + std::string(chunk.size() % 2, '\0'); };
    const std::string fmt = fmtChunk(WavFormat());
    // fmt of 18 bytes, with an empty extension, as many writers make it.
    const std::string fmt18 = riffChunk("fmt ", fmt.substr(8) + std::string(2, '\0'));
    const std::string data = riffChunk("data", WAV_SAMPLES);
    struct Case {
        const char* name;
        std::string before_fmt;
        std::string fmt;
        std::string before_data;
    };
    const Case cases[] = {
        {"nothing else", "", fmt, ""},
        {"JUNK before fmt", riffChunk("JUNK", std::string(28, '\0')), fmt, ""},
        {"bext before fmt", riffChunk("bext", std::string(602, ' ')), fmt, ""},
        {"LIST and fact before fmt", riffChunk("LIST", "INFO") + riffChunk("fact", "1234"), fmt, ""},
        {"odd LIST before fmt", padded(riffChunk("LIST", "INFOa")), fmt, ""},
        {"cue and an unknown chunk before data", "", fmt18,
         riffChunk("cue ", std::string(28, 'c')) + padded(riffChunk("abcd", "x"))},
        {"fact and LIST between fmt and data", riffChunk("JUNK", ""), fmt18,
         riffChunk("fact", "1234") +
             riffChunk("LIST", "INFOISFT" + littleEndian(4, 4) + std::string("sox\0", 4))},
        {"a second fmt, passed over", "", fmt, riffChunk("fmt ", std::string(16, '\xff'))},
    };
    for (const Case& c : cases) {
        const audio::Wave found = audio::_checkWave(riff(c.before_fmt + c.fmt + c.before_data + data));
        EXPECT_EQ(found.format.at, 12 + c.before_fmt.size()) << c.name;
        EXPECT_EQ(found.format.length, c.fmt.size() - 8) << c.name;
        EXPECT_EQ(found.data.at, 12 + c.before_fmt.size() + c.fmt.size() + c.before_data.size()) << c.name;
        EXPECT_EQ(found.data.length, WAV_SAMPLES.size()) << c.name;
    }
}

// What SDL_mixer holds is the sample's buffer sized for each step of its conversion to the mixer's
// 16-bit stereo at 22050 Hz: nothing more for a sample in that format, 8 times the file's samples for
// 8-bit mono at 8000 Hz (twice for the size, the channels and a doubling of the rate); the room of the
// file read stays beside it.
TEST(WavCheck, SaysWhatTheMixerHolds) {
    WavFormat native;
    native.channels = 2;
    native.block = 4;
    WavFormat mono8;
    mono8.bits = 8;
    mono8.block = 1;
    mono8.rate = 8000;
    struct Case {
        const char* name;
        WavFormat format;
        u64 times;
    };
    const Case cases[] = {{"the mixer's format", native, 1}, {"8-bit mono at 8000 Hz", mono8, 8}};
    for (const Case& c : cases) {
        const std::string file = wave(c.format, std::string(1 << 20, '\0'));
        const u64 held = audio::_checkWave(file).held_bytes;
        EXPECT_GE(held, (c.times << 20) + file.size()) << c.name;
        EXPECT_LT(held, (c.times << 20) + file.size() + (512 << 10)) << c.name;
    }
}
