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

// The sync pattern, the dimensions, the entries and whether the codeword lengths come ordered.
void putCodebookHead(test::VorbisBits& bits, u32 dimensions, u32 entries, bool ordered) {
    bits.put(0x564342, 24);
    bits.put(dimensions, 16);
    bits.put(entries, 24);
    bits.put(ordered ? 1 : 0, 1);
}

// A codebook whose codewords are all of one length; `vectors` adds a lookup table of type 1 with one
// one-bit value, as a codebook of fewer than 2 to the power of its dimensions entries has.
void putCodebook(test::VorbisBits& bits, u32 dimensions, u32 entries, bool vectors = false) {
    putCodebookHead(bits, dimensions, entries, true);
    u32 length = 1;
    while (entries > (1u << length))
        ++length;
    bits.put(length - 1, 5);
    u32 run_bits = 0;
    for (u32 left = entries; left != 0; left >>= 1)
        ++run_bits;
    bits.put(entries, run_bits);
    bits.put(vectors ? 1 : 0, 4);
    if (!vectors)
        return;
    bits.put(0, 32); // the least value
    bits.put(0, 32); // the step
    bits.put(0, 4);  // values of one bit
    bits.put(0, 1);  // not a sequence
    bits.put(0, 1);  // the value
}

// A setup header of `codebooks` codebooks that `put` writes; what follows them no test reaches.
std::string setupHeader(u32 codebooks, const std::function<void(test::VorbisBits&)>& put) {
    test::VorbisBits bits;
    for (const char c : std::string("\x05vorbis"))
        bits.put(static_cast<u8>(c), 8);
    bits.put(codebooks - 1, 8);
    put(bits);
    return bits.bytes();
}

std::string repeatedCodebooks(u32 count, u32 dimensions, u32 entries, bool vectors = false) {
    return setupHeader(count, [&](test::VorbisBits& bits) {
        for (u32 i = 0; i < count; ++i)
            putCodebook(bits, dimensions, entries, vectors);
    });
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

// One codebook of 2^20 entries overran the stack as libvorbis built it when the music started (SIGSEGV);
// 212 of 2^18 entries took 506 MB.
TEST_F(TrackTest, RefusesSetupHeadersPastTheCodebookBoundsOrMalformed) {
    const std::string vorbis = readFile(ogg);
    const std::vector<std::string> headers = test::vorbisHeaders(vorbis);
    const auto stream = [&](const std::string& setup, u32 serial = 1, std::size_t segments_per_page = 255) {
        return test::oggStream(serial, {headers[0], headers[1], setup}, segments_per_page);
    };
    const audio::CodebookBounds& bounds = audio::TRACK_CODEBOOK_BOUNDS;
    std::string chain_of_many;
    for (u32 link = 0; link < 5; ++link)
        chain_of_many += stream(repeatedCodebooks(256, 1, 1), link);
    // Codebook 1 is read only after the 2000 lengths of codebook 0, over pages of one segment.
    const std::string spanning = stream(setupHeader(2,
                                                    [&](test::VorbisBits& bits) {
                                                        putCodebookHead(bits, 1, 2000, false);
                                                        bits.put(0, 1); // not sparse
                                                        for (int i = 0; i < 2000; ++i)
                                                            bits.put(10, 5);
                                                        bits.put(0, 4);
                                                        putCodebook(bits, 1, bounds.entries + 1);
                                                    }),
                                        1, 1);
    const std::string one = repeatedCodebooks(1, 1, 100);
    // Ordered codebooks of 4 entries from a first codeword length on, in runs of the given lengths.
    const auto ordered = [](u32 first_length, std::vector<u32> runs) {
        return setupHeader(1, [&](test::VorbisBits& bits) {
            putCodebookHead(bits, 1, 4, true);
            bits.put(first_length - 1, 5);
            u32 left = 4;
            for (const u32 run : runs) {
                bits.put(run, left >= 4 ? 3 : left >= 2 ? 2 : 1);
                left -= std::min(run, left);
            }
            bits.put(0, 4);
        });
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const std::string entries = "entries, outside 1 to " + std::to_string(bounds.entries);
    const Case cases[] = {
        {"entries past the bound", stream(repeatedCodebooks(1, 1, bounds.entries + 1)),
         "has codebook 0 of 65537 " + entries},
        {"no entries", stream(repeatedCodebooks(1, 1, 0)), "has codebook 0 of 0 " + entries},
        {"dimensions past the bound", stream(repeatedCodebooks(1, bounds.dimensions + 1, 1)),
         "has codebook 0 of 257 dimensions, outside 1 to 256"},
        {"no dimension", stream(repeatedCodebooks(1, 0, 1)),
         "has codebook 0 of 0 dimensions, outside 1 to 256"},
        {"entries in all past the bound", stream(repeatedCodebooks(33, 1, bounds.entries)),
         "brings its codebooks' entries to 2162688, more than 2097152"},
        {"vector values in all past the bound", stream(repeatedCodebooks(2, 64, bounds.entries, true)),
         "brings its codebooks' vector values to 8388608, more than 4194304"},
        {"codebooks of a chain past the bound", chain_of_many,
         "brings its codebooks' count to 1280, more than 1024"},
        {"a link of a chain past a bound", vorbis + stream(repeatedCodebooks(1, 1, bounds.entries + 1), 2),
         "has codebook 0 of 65537 " + entries},
        {"past a bound behind pages", spanning, "has codebook 1 of 65537 " + entries},
        {"a codebook cut short", stream(one.substr(0, one.size() - 1)), "ends early"},
        {"a header cut short by the file's end", spanning.substr(0, spanning.rfind("OggS")), "ends early"},
        {"no sync pattern", stream(setupHeader(1, [](test::VorbisBits& bits) { bits.put(0x564341, 24); })),
         "has a malformed codebook 0: no sync pattern"},
        {"lengths past the entries", stream(ordered(1, {5})),
         "has a malformed codebook 0: its lengths run past its entries"},
        {"codewords past 32 bits", stream(ordered(31, {0, 0})),
         "has a malformed codebook 0: its codewords pass 32 bits"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("fault.ogg", c.bytes);
        const std::string setup_at = std::to_string(c.bytes.rfind("\x05vorbis"));
        EXPECT_EQ(test::messageOf([&] { Track track(path); }),
                  couldNotOpen(path, "its setup header at byte " + setup_at + " " + c.reason))
            << c.name;
    }
}

// Each stream brings its identification, comment and setup headers in this order, each in whole packets.
TEST_F(TrackTest, RefusesStreamsWithoutTheirHeaders) {
    const std::vector<std::string> headers = test::vorbisHeaders(readFile(ogg));
    std::string continuing = test::oggStream(1, headers, 255);
    continuing[58 + 5] = 1;
    test::resealOggPages(continuing);
    std::string breaking_off = test::oggStream(1, headers, 1);
    const std::size_t last_page = breaking_off.rfind("OggS");
    breaking_off[last_page + 5] = 0;
    test::resealOggPages(breaking_off);
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"no comment header", test::oggStream(1, {headers[0], headers[2]}, 255),
         "its stream at byte 0 has no comment header"},
        {"no setup header", test::oggStream(1, {headers[0], headers[1], headers[1]}, 255),
         "its stream at byte 0 has no setup header"},
        {"only two headers", test::oggStream(1, {headers[0], headers[1]}, 255),
         "its stream at byte 0 ends before its headers"},
        {"a page that continues no packet", continuing, "its page at byte 58 continues no packet"},
        {"a page that breaks off a packet", breaking_off,
         "its page at byte " + std::to_string(last_page) +
             " does not continue its stream's unfinished packet"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("fault.ogg", c.bytes);
        EXPECT_EQ(test::messageOf([&] { Track track(path); }), couldNotOpen(path, c.reason)) << c.name;
    }
}

// The setup header is read from its pages' segments as libvorbis reads it: laced over pages of one segment
// each, the track plays to its end.
TEST_F(TrackTest, PlaysASetupHeaderSpanningPages) {
    const std::string vorbis = readFile(test::writeOgg(dir, "short.ogg", 50));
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
