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
         "its chunk at byte 12 comes before the fmt chunk"},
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

// The chunks SDL is given are found past the chunks it skips and their pad bytes.
TEST(WavCheck, FindsTheChunksSdlReadsPastPadBytes) {
    const std::string list = riffChunk("LIST", "INFOa") + '\0';
    const audio::Wave found =
        audio::_checkWave(riff(list + fmtChunk(WavFormat()) + riffChunk("data", WAV_SAMPLES)));
    EXPECT_EQ(found.format.at, 12 + list.size());
    EXPECT_EQ(found.format.length, 16u);
    EXPECT_EQ(found.data.at, 12 + list.size() + 24);
    EXPECT_EQ(found.data.length, WAV_SAMPLES.size());
}
