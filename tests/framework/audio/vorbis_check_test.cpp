#include "framework/audio/vorbis_check.h"

#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using test::withOggFormat;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Why the check refuses `bytes` at the track's bounds.
std::string refusal(const std::string& bytes) {
    return test::messageOf([&] { audio::_checkVorbis(bytes, audio::TRACK_CODEBOOK_BOUNDS); });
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

} // namespace

// A rate of 1 Hz loaded and then, once the music started, ran SDL's converter past its room in the mixing
// thread (SIGSEGV); the other formats reached a decoder chosen by SDL_mixer from the content.
TEST(VorbisCheck, RefusesWhatIsNoOggVorbisTheMixerCanTake) {
    test::TempDir dir;
    const std::string vorbis = readFile(test::writeOgg(dir, "tune.ogg", 2000));
    std::string hidden = vorbis;
    // A page start inside the first page's body, where a seeking reader could find it.
    hidden.replace(test::oggIdentification(hidden) + 20, 4, "OggS");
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
        {"rate 1", withOggFormat(vorbis, 1, 1), "its sample rate 1 Hz is outside 8000 to 192000 Hz"},
        {"rate 192001", withOggFormat(vorbis, 1, 192001),
         "its sample rate 192001 Hz is outside 8000 to 192000 Hz"},
        {"no channel", withOggFormat(vorbis, 0, 22050), "it has 0 channels, not 1 or 2"},
        {"6 channels", withOggFormat(vorbis, 6, 22050), "it has 6 channels, not 1 or 2"},
        {"a chained stream at 1 Hz", vorbis + withOggFormat(vorbis, 1, 1),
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
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.bytes), c.reason) << c.name;
}

// One codebook of 2^20 entries overran the stack as libvorbis built it when the music started (SIGSEGV);
// 212 of 2^18 entries took 506 MB.
TEST(VorbisCheck, RefusesSetupHeadersPastTheCodebookBoundsOrMalformed) {
    test::TempDir dir;
    const std::string vorbis = readFile(test::writeOgg(dir, "tune.ogg", 2000));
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
        const std::string setup_at = std::to_string(c.bytes.rfind("\x05vorbis"));
        EXPECT_EQ(refusal(c.bytes), "its setup header at byte " + setup_at + " " + c.reason) << c.name;
    }
}

// Each stream brings its identification, comment and setup headers in this order, each in whole packets.
TEST(VorbisCheck, RefusesStreamsWithoutTheirHeaders) {
    test::TempDir dir;
    const std::vector<std::string> headers =
        test::vorbisHeaders(readFile(test::writeOgg(dir, "tune.ogg", 2000)));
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
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.bytes), c.reason) << c.name;
}
