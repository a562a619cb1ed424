/*
 * Tests audio::_checkVorbis, which takes a file's bytes and a VorbisBounds and either returns a
 * result carrying held_bytes or throws with a reason. The helpers build Vorbis headers bit by bit
 * through VorbisBits. SetupParts assembles a setup header from replaceable parts, written in the
 * order the format reads them, and the fixture wraps headers into Ogg streams. Each test lists
 * cases of bytes with the exact reason expected, compared through messageOf. Several tests also
 * feed the same headers to libvorbis, so the check's verdict and the library's stand side by side.
 */
#include "framework/audio/vorbis_check.h"

#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using test::VorbisBits;
using test::withOggFormat;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, since the
// stream iterator starts at its end.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Why the check refuses `bytes` at the track's bounds.
std::string refusal(const std::string& bytes) {
    // Every refusal is judged at the track's bounds. When nothing is thrown, the tests compare the
    // result against test::NO_EXCEPTION, so an accepted file yields that text instead of a reason.
    return test::messageOf([&] { audio::_checkVorbis(bytes, audio::TRACK_VORBIS_BOUNDS); });
}

// Writes each character as one 8-bit field, which is how the packet type byte and the name in each
// header are laid down.
void putText(VorbisBits& bits, const std::string& text) {
    for (const char c : text)
        bits.put(static_cast<u8>(c), 8);
}

// The sync pattern, the dimensions, the entries and whether the codeword lengths come ordered.
void putCodebookHead(VorbisBits& bits, u32 dimensions, u32 entries, bool ordered) {
    // The four fields of a codebook's start in the format's order: a 24-bit sync pattern, 16 bits
    // of dimensions, 24 bits of entries and the ordered flag. Every codebook the tests write
    // begins here.
    bits.put(0x564342, 24);
    bits.put(dimensions, 16);
    bits.put(entries, 24);
    bits.put(ordered ? 1 : 0, 1);
}

// A lookup table of type 1 of `values` values of one bit, or none.
void putLookup(VorbisBits& bits, u32 type, u64 values) {
    // A lookup type of 0 ends the codebook here. Any other type, including the type 3 that a test
    // expects to be refused, gets a table after it.
    bits.put(type, 4);
    if (type == 0)
        return;
    bits.put(0, 32); // the least value
    bits.put(0, 32); // the step
    // The field holds the value width minus one, so 0 means each value takes one bit, and each
    // value in the loop below is one bit.
    bits.put(0, 4);  // values of one bit
    bits.put(0, 1);  // not a sequence
    for (u64 i = 0; i < values; ++i)
        bits.put(0, 1);
}

// A codebook whose codewords are all of one length, a whole code when `entries` is a power of two;
// `vectors` adds a lookup table of type 1, of one value for fewer entries than 2 to the power of its
// dimensions.
void putCodebook(VorbisBits& bits, u32 dimensions, u32 entries, bool vectors = false) {
    putCodebookHead(bits, dimensions, entries, true);
    // Finds the least length whose 2^length codewords hold all the entries. For 5 entries, 1 gives
    // 2, 2 gives 4 and 3 gives 8, so the length is 3. For 1 entry the length stays at 1.
    u32 length = 1;
    while (entries > (1u << length))
        ++length;
    // The length is stored minus one in 5 bits.
    bits.put(length - 1, 5);
    // An ordered run is written in as many bits as the count of entries still left needs. Since
    // this one run covers every entry, that count is the entries themselves: 5 entries take 3
    // bits.
    u32 run_bits = 0;
    for (u32 left = entries; left != 0; left >>= 1)
        ++run_bits;
    bits.put(entries, run_bits);
    // A table of one value is what type 1 needs whenever entries are fewer than 2^dimensions,
    // because then 1 is the greatest value whose power of the dimensions stays within the entries.
    putLookup(bits, vectors ? 1 : 0, 1);
}

// An unordered codebook of these codeword lengths (0: an unused entry, which makes it sparse), with a
// lookup table of `lookup`'s type.
void putLengths(VorbisBits& bits, u32 dimensions, const std::vector<u32>& lengths, u32 lookup = 0) {
    // A lookup of type 2 holds one value per entry and dimension.
    const u64 entries = lengths.size();
    u64 values = entries * dimensions;
    if (lookup == 1) {
        // The greatest number whose power of the dimensions is at most the entries.
        const auto power = [&](u64 base) {
            u64 p = 1;
            for (u32 i = 0; i < dimensions; ++i)
                p *= base;
            return p;
        };
        // Counts up to the greatest value whose power of the dimensions is at most the entries.
        // With 3 dimensions and 8 entries, 2^3 = 8 fits and 3^3 = 27 does not, giving 2. With 2
        // dimensions and 7 entries, 4 fits and 9 does not, also giving 2.
        for (values = 1; power(values + 1) <= entries; ++values) {
        }
    }
    putCodebookHead(bits, dimensions, static_cast<u32>(lengths.size()), false);
    // The sparse flag is set only when some entry is unused. In that case each entry is preceded
    // by a bit telling whether it has a length.
    const bool sparse = std::count(lengths.begin(), lengths.end(), 0u) > 0;
    bits.put(sparse ? 1 : 0, 1);
    for (const u32 length : lengths) {
        if (sparse)
            bits.put(length != 0 ? 1 : 0, 1);
        if (length != 0)
            bits.put(length - 1, 5);
    }
    putLookup(bits, lookup, values);
}

// What follows the codebooks in a setup header, each part written by its own function, by default the
// least a stream needs: one time, one floor of type 1 without partitions, one residue of one partition
// classified by codebook 0, one mapping and one mode.
struct SetupParts {
    // One codebook of two 1-bit codewords in one dimension, with vectors. Two codewords of one bit
    // make a whole code, and this is codebook 0, which the default residue classifies by.
    std::function<void(VorbisBits&)> codebooks = [](VorbisBits& bits) {
        bits.put(0, 8); // one codebook
        putLengths(bits, 1, {1, 1}, 1);
    };
    std::function<void(VorbisBits&)> times = [](VorbisBits& bits) {
        // One time, stored as count minus one, of type 0.
        bits.put(0, 6);
        bits.put(0, 16);
    };
    std::function<void(VorbisBits&)> floors = [](VorbisBits& bits) {
        bits.put(0, 6);
        // Floor type 1. With no partitions it keeps only its two implicit posts.
        bits.put(1, 16);
        bits.put(0, 5); // no partitions
        // The multiplier is stored minus one, so this field gives a multiplier of 2.
        bits.put(1, 2); // the multiplier
        bits.put(8, 4); // posts of 8 bits
    };
    std::function<void(VorbisBits&)> residues = [](VorbisBits& bits) {
        bits.put(0, 6);
        // Residue type 2, then its begin of 0, its end of 64 and a partition size of 16 (stored
        // minus one), each in 24 bits.
        bits.put(2, 16);
        bits.put(0, 24);
        bits.put(64, 24);
        bits.put(15, 24);
        bits.put(0, 6); // one partition
        bits.put(0, 8); // classified by codebook 0
        bits.put(0, 3); // no stages
        // The cascade's flag bit: with it clear, no high cascade bits follow, and with no stages
        // no stage books are written.
        bits.put(0, 1);
    };
    std::function<void(VorbisBits&)> mappings = [](VorbisBits& bits) {
        bits.put(0, 6);
        bits.put(0, 16);
        bits.put(0, 1); // one submap
        bits.put(0, 1); // no coupling
        // The two reserved bits, then the time field that each submap still carries before its
        // floor and residue.
        bits.put(0, 2);
        bits.put(0, 8);
        bits.put(0, 8); // floor 0
        bits.put(0, 8); // residue 0
    };
    std::function<void(VorbisBits&)> modes = [](VorbisBits& bits) {
        bits.put(0, 6);
        // Mode 0 uses short blocks, window type 0, transform type 0 and mapping 0.
        bits.put(0, 1);
        bits.put(0, 16);
        bits.put(0, 16);
        bits.put(0, 8);
    };
    // The setup header's closing bit. A test sets it to 0 to get a header without framing.
    u32 framing = 1;

    std::string bytes() const {
        VorbisBits bits;
        putText(bits, "\x05vorbis");
        // The parts go in the order the format reads them. Because every field follows the one
        // before it with no padding, a part written one bit long shifts every later part.
        for (const auto* part : {&codebooks, &times, &floors, &residues, &mappings, &modes})
            (*part)(bits);
        bits.put(framing, 1);
        return bits.bytes();
    }
};

// A setup header of `codebooks` codebooks that `put` writes; what follows them no test reaches.
std::string setupHeader(u32 codebooks, const std::function<void(VorbisBits&)>& put) {
    VorbisBits bits;
    putText(bits, "\x05vorbis");
    // The codebook count is stored minus one in 8 bits, so 1 to 256 codebooks can be named.
    bits.put(codebooks - 1, 8);
    put(bits);
    return bits.bytes();
}

// The least setup after `count` codebooks of one length for all their codewords.
std::string repeatedCodebooks(u32 count, u32 dimensions, u32 entries, bool vectors = false) {
    SetupParts setup;
    // Overrides only the codebooks and keeps the default times, floors, residues, mappings and
    // modes. Those name only codebook 0, so they stay valid whatever the count.
    setup.codebooks = [=](VorbisBits& bits) {
        bits.put(count - 1, 8);
        for (u32 i = 0; i < count; ++i)
            putCodebook(bits, dimensions, entries, vectors);
    };
    return setup.bytes();
}

// A comment header of the vendor's text and `comments`, its framing bit as given.
std::string commentHeader(const std::string& vendor, const std::vector<std::string>& comments,
                          u32 framing = 1) {
    VorbisBits bits;
    putText(bits, "\x03vorbis");
    // The vendor's length and the count of comments are 32-bit fields, each text following its own
    // length.
    bits.put(static_cast<u32>(vendor.size()), 32);
    putText(bits, vendor);
    bits.put(static_cast<u32>(comments.size()), 32);
    for (const std::string& comment : comments) {
        bits.put(static_cast<u32>(comment.size()), 32);
        putText(bits, comment);
    }
    bits.put(framing, 1);
    return bits.bytes();
}

// Whether libvorbis takes the three headers and builds its decoding tables from them, as it does when a
// track starts.
bool libvorbisDecodes(const std::vector<std::string>& headers) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    bool taken = true;
    // Feeds the packets in order and stops at the first one refused. libvorbis expects the
    // identification header first, so only packet 0 is marked as the beginning of a stream.
    for (std::size_t i = 0; i < headers.size() && taken; ++i) {
        // A copy, because ogg_packet points at mutable bytes and the header strings are const.
        std::string packet = headers[i];
        ogg_packet op{};
        op.packet = reinterpret_cast<unsigned char*>(&packet[0]);
        op.bytes = static_cast<long>(packet.size());
        op.b_o_s = i == 0 ? 1 : 0;
        op.packetno = static_cast<ogg_int64_t>(i);
        taken = vorbis_synthesis_headerin(&info, &comment, &op) == 0;
    }
    if (taken) {
        vorbis_dsp_state dsp;
        // Taking the headers alone does not build the decoding tables; vorbis_synthesis_init does.
        // The dsp state is cleared only when the init succeeded.
        taken = vorbis_synthesis_init(&dsp, &info) == 0;
        if (taken)
            vorbis_dsp_clear(&dsp);
    }
    // Both structures are cleared on every path, whether the headers were taken or not.
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return taken;
}

// The encoder's identification header with `channels`.
std::string withChannels(const std::string& encoded, u32 channels) {
    std::string header = encoded;
    // In the identification header, byte 11 follows the packet type, the name and the 32-bit
    // version, and holds the channel count. The header must therefore be at least 12 bytes long.
    header[11] = static_cast<char>(channels);
    return header;
}

// Members are initialised in declaration order, and each depends on the one before: the temporary
// directory, the encoded file inside it, its three header packets, and an identification header
// forced to stereo.
class VorbisCheckTest : public testing::Test {
protected:
    test::TempDir dir;
    const std::string vorbis = readFile(test::writeOgg(dir, "tune.ogg", 2000));
    const std::vector<std::string> headers = test::vorbisHeaders(vorbis);
    const std::string stereo = withChannels(headers[0], 2);

    // A stereo stream of the encoder's comments and `setup`.
    std::string stream(const std::string& setup, u32 serial = 1, std::size_t segments_per_page = 255) const {
        // The setups are written for two channels, since the mapping cases list per-channel
        // submaps and couple channels 0 and 1. That is why the identification header is forced to
        // stereo rather than taken from the encoder as is.
        return test::oggStream(serial, {stereo, headers[1], setup}, segments_per_page);
    }
};

} // namespace

// A rate of 1 Hz loaded and then, once the music started, ran SDL's converter past its room in the mixing
// thread (SIGSEGV); the other formats reached a decoder chosen by SDL_mixer from the content.
TEST_F(VorbisCheckTest, RefusesWhatIsNoOggVorbisTheMixerCanTake) {
    // A whole page of another stream at 1 Hz inside a comment, where libvorbisfile finds it as it seeks.
    const std::string hidden_page = withOggFormat(test::oggStream(7, headers, 255), 1, 1);
    // The hidden page is cut at the next capture pattern searched from byte 4, so only its first
    // page goes into the comment.
    const std::string hiding = test::oggStream(
        1,
        {headers[0], commentHeader("me", {"TITLE=" + hidden_page.substr(0, hidden_page.find("OggS", 4))}),
         headers[2]},
        255);
    std::string no_stream = vorbis;
    // Byte 5 of an Ogg page header holds its flags, and clearing it removes the flag that begins a
    // stream. Because the expected reason names that flag rather than a checksum, the resealed
    // pages pass their checksums.
    no_stream[5] = 0;
    test::resealOggPages(no_stream);
    std::string damaged = vorbis;
    // Flips one bit inside the identification packet without resealing, so the first page's
    // checksum no longer matches.
    damaged[test::oggIdentification(damaged) + 20] ^= 1;
    // A single 28-byte page marked as beginning a stream: the capture pattern, version 0, the flag
    // 2, 20 zero bytes for granule, serial, sequence and checksum, then one segment of length 0.
    // Its only packet is empty, so the stream after byte 28 cannot be Vorbis.
    std::string not_vorbis = "OggS" + std::string(1, '\0') + std::string(1, '\2') + std::string(20, '\0') +
                             std::string(1, '\1') + std::string(1, '\0');
    test::resealOggPages(not_vorbis);
    // A module file's tag sits at byte 1080. Such a file starts with no Ogg page, so it must be
    // refused before SDL_mixer could pick a decoder from its content.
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
        {"a page whose checksum fails", damaged, "its page at byte 0 fails its checksum"},
        {"a page hidden in a page", hiding,
         "its page at byte 58 holds another page at byte " + std::to_string(hiding.find("OggS", 59))},
        {"no stream begins", no_stream, "its first page does not begin a stream"},
        {"'OggS' where no page begins, past the bound",
         vorbis.substr(0, 58) +
             [] {
                 std::string many;
                 for (int i = 0; i < 1025; ++i)
                     many += "OggS";
                 return many;
             }(),
         "it holds 'OggS' where no page begins more than 1024 times"},
        {"bytes after the pages", vorbis + "tail",
         "it holds no Ogg page at byte " + std::to_string(vorbis.size())},
        {"not Vorbis", not_vorbis, "its stream at byte 28 is not Vorbis"},
        {"a WAV under an .ogg name", readFile(test::writeWav(dir, "tone.wav", 10)), "it is not an Ogg file"},
        {"a module", module, "it is not an Ogg file"},
        {"empty", "", "it is not an Ogg file"},
    };
    // Each case names itself in the failure message, so one mismatch does not hide which input
    // gave it.
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.bytes), c.reason) << c.name;
}

// The identification and comment headers at each edge libvorbis draws, its verdict beside the check's:
// what one refuses the other refuses, and the check names why.
TEST_F(VorbisCheckTest, JudgesIdentificationsAndCommentsAsLibvorbisDoes) {
    // An identification header with stereo at 44100 Hz and three zero bitrates. The block sizes
    // are given as exponents of two in 4 bits each, so 8 and 11 mean 256 and 2048 samples.
    const auto identification = [&](u32 version, u32 short_bits, u32 long_bits, u32 framing) {
        VorbisBits bits;
        putText(bits, "\x01vorbis");
        bits.put(version, 32);
        bits.put(2, 8);
        bits.put(44100, 32);
        for (int i = 0; i < 3; ++i)
            bits.put(0, 32);
        bits.put(short_bits, 4);
        bits.put(long_bits, 4);
        bits.put(framing, 1);
        return bits.bytes();
    };
    // One default setup serves every case, so only the identification or comment header varies
    // between them.
    const std::string stereo_setup = SetupParts().bytes();
    struct Case {
        const char* name;
        std::string identification;
        std::string comments;
        std::string reason;
    };
    const std::string id_at = "its identification header at byte 28 ";
    // The identification header starts at 28 and is 30 bytes long. The comment header's offset
    // adds the next page's header, as this sum spells out.
    const std::string comments_at = "its comment header at byte " + std::to_string(28 + 30 + 28 + 1) + " ";
    const std::string plain = identification(0, 8, 11, 1);
    const Case cases[] = {
        {"blocks of 64 and 8192", identification(0, 6, 13, 1), headers[1], ""},
        {"blocks of one size", identification(0, 8, 8, 1), headers[1], ""},
        {"blocks of 32", identification(0, 5, 8, 1), headers[1],
         id_at + "has blocks of 32 and 256 samples, not 64 <= short <= long <= 8192"},
        {"long blocks of 16384", identification(0, 8, 14, 1), headers[1],
         id_at + "has blocks of 256 and 16384 samples, not 64 <= short <= long <= 8192"},
        {"long blocks shorter", identification(0, 9, 8, 1), headers[1],
         id_at + "has blocks of 512 and 256 samples, not 64 <= short <= long <= 8192"},
        {"version 1", identification(1, 8, 11, 1), headers[1], id_at + "is of version 1, not 0"},
        {"no framing bit", identification(0, 8, 11, 0), headers[1], id_at + "has no framing bit"},
        {"no comment, no vendor", plain, commentHeader("", {}), ""},
        {"comments of no text", plain, commentHeader("me", {"", "TITLE=Music", ""}), ""},
        {"comments that look like pages", plain, commentHeader("OggS", {"TITLE=OggS", "OggSOggS"}), ""},
        {"comments without framing bit", plain, commentHeader("me", {"TITLE=Music"}, 0),
         comments_at + "has no framing bit"},
        {"a comment past the header", plain, commentHeader("me", {"TITLE=Music"}).substr(0, 25),
         comments_at + "ends early"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> packets = {c.identification, c.comments, stereo_setup};
        // The same three packets go both to the check, wrapped in an Ogg stream, and to libvorbis.
        // An empty reason therefore means both must take them.
        const std::string why = refusal(test::oggStream(1, packets, 255));
        EXPECT_EQ(why, c.reason.empty() ? test::NO_EXCEPTION : c.reason) << c.name;
        EXPECT_EQ(libvorbisDecodes(packets), c.reason.empty()) << c.name;
    }
}

// Every part of a setup header at the edges libvorbis draws, on both sides of each, the library's verdict
// beside the check's: a field read one bit short or long puts every later field out of place, and the
// check then refuses what the library takes, or takes what it refuses.
TEST_F(VorbisCheckTest, JudgesEverySetupAsLibvorbisDoes) {
    using Put = std::function<void(VorbisBits&)>;
    // Wraps a codebook writer with the count field, stored minus one.
    const auto books = [](u32 count, const Put& put) {
        return [=](VorbisBits& bits) {
            bits.put(count - 1, 8);
            put(bits);
        };
    };
    // Codebook 0 of the given lengths with vectors, for the floors and residues that name it.
    const auto lengths = [&](const std::vector<u32>& l) {
        return books(1, [=](VorbisBits& bits) { putLengths(bits, 1, l, 1); });
    };
    // Ordered codebooks of `entries` from a first codeword length on, in runs of the given lengths.
    const auto ordered = [&](u32 entries, u32 first_length, const std::vector<u32>& runs) {
        // Each run is written in as many bits as the entries left need, and the left count drops
        // by the run. For ordered(4, 1, {1, 1, 2}), the runs take 3, 2 and 2 bits and give lengths
        // 1, 2, 3 and 3.
        return books(1, [=](VorbisBits& bits) {
            putCodebookHead(bits, 1, entries, true);
            bits.put(first_length - 1, 5);
            u32 left = entries;
            for (const u32 run : runs) {
                u32 run_bits = 0;
                for (u32 l = left; l != 0; l >>= 1)
                    ++run_bits;
                bits.put(run, run_bits);
                // The run is capped at what is left, so a run past the entries ends the count at
                // zero instead of wrapping the unsigned value.
                left -= std::min(run, left);
            }
            // With one dimension, type 1 needs as many values as entries, since the greatest value
            // whose first power fits is the entries themselves.
            putLookup(bits, 1, entries);
        });
    };
    // A floor of type 1 of `partitions` partitions of class 0, of `dimensions` posts each at these
    // places, in posts of `range_bits` bits.
    const auto floor1 = [](u32 partitions, u32 dimensions, u32 subclasses, u32 range_bits,
                           const std::vector<u32>& posts) {
        return [=](VorbisBits& bits) {
            bits.put(0, 6);
            bits.put(1, 16);
            // Every partition is given class 0, so the class's dimensions decide how many posts
            // each partition adds: partitions times dimensions in all.
            bits.put(partitions, 5);
            for (u32 i = 0; i < partitions; ++i)
                bits.put(0, 4);
            if (partitions > 0) {
                bits.put(dimensions - 1, 3);
                bits.put(subclasses, 2);
                if (subclasses != 0)
                    bits.put(0, 8);
                // A class has 2^subclasses subclass books, each stored plus one. The first is 0
                // (no book) and the others are 1, meaning codebook 0.
                for (u32 k = 0; k < (1u << subclasses); ++k)
                    bits.put(k == 0 ? 0 : 1, 8); // none, then codebook 0
            }
            bits.put(1, 2);
            bits.put(range_bits, 4);
            // The explicit posts follow the two implicit ones at 0 and 2^range_bits. A post at 0
            // therefore stands where the first implicit post already stands.
            for (const u32 post : posts)
                bits.put(post, range_bits);
        };
    };
    const auto floor0 = [](u32 order, u32 book) {
        return [=](VorbisBits& bits) {
            bits.put(0, 6);
            bits.put(0, 16);
            // Order, rate and bark map size must all be above 0. The order is the field a case
            // sets to 0.
            bits.put(order, 8);
            bits.put(44100, 16);
            bits.put(256, 16);
            bits.put(20, 6);
            bits.put(80, 8);
            // The count of books stored minus one, so one book follows. The book number is the
            // field a case points past the codebooks.
            bits.put(0, 4); // one codebook
            bits.put(book, 8);
        };
    };
    // A residue of `type` of `partitions` partitions, each of these cascades (its books, codebook 0 each).
    const auto residue = [](u32 type, u32 partitions, const std::vector<u32>& cascades, u32 classifier = 0,
                            u32 stage_book = 0) {
        return [=](VorbisBits& bits) {
            bits.put(0, 6);
            bits.put(type, 16);
            bits.put(0, 24);
            bits.put(64, 24);
            bits.put(15, 24);
            // Classifications are stored minus one. Each one's cascade comes next: its low 3 bits,
            // a flag, and the high 5 bits when the flag is set.
            bits.put(partitions - 1, 6);
            bits.put(classifier, 8);
            u32 stages = 0;
            for (const u32 cascade : cascades) {
                bits.put(cascade & 7, 3);
                bits.put(cascade > 7 ? 1 : 0, 1);
                if (cascade > 7)
                    bits.put(cascade >> 3, 5);
                // Each set bit of a cascade is one stage needing a book. For 0x88, the low bits
                // are 0 and the high field is 17, and the two set bits call for two books.
                for (u32 s = cascade; s != 0; s >>= 1)
                    stages += s & 1;
            }
            for (u32 i = 0; i < stages; ++i)
                bits.put(stage_book, 8);
        };
    };
    // A mapping of `submaps` (each channel's written as given), coupling the pairs given.
    const auto mapping = [](u32 type, const std::vector<u32>& channel_submaps,
                            const std::vector<std::pair<u32, u32>>& coupled, u32 reserved = 0,
                            u32 floor = 0) {
        return [=](VorbisBits& bits) {
            bits.put(0, 6);
            bits.put(type, 16);
            // A non-empty list of per-channel submaps means two submaps, and only then is the
            // count and each channel's 4-bit submap written.
            const u32 submaps = channel_submaps.empty() ? 1 : 2;
            bits.put(submaps > 1 ? 1 : 0, 1);
            if (submaps > 1)
                bits.put(submaps - 1, 4);
            bits.put(coupled.empty() ? 0 : 1, 1);
            if (!coupled.empty()) {
                // Coupling steps are stored minus one. Each channel number takes one bit, which is
                // how many bits two channels need.
                bits.put(static_cast<u32>(coupled.size()) - 1, 8);
                for (const auto& pair : coupled) {
                    bits.put(pair.first, 1);
                    bits.put(pair.second, 1);
                }
            }
            bits.put(reserved, 2);
            for (const u32 submap : channel_submaps)
                bits.put(submap, 4);
            // Each submap carries a time field that is read and unused, then its floor and its
            // residue.
            for (u32 i = 0; i < submaps; ++i) {
                bits.put(0, 8);
                bits.put(floor, 8);
                bits.put(0, 8);
            }
        };
    };
    const auto mode = [](u32 window, u32 mapping_index) {
        return [=](VorbisBits& bits) {
            // Two modes: mode 0 of short blocks on mapping 0, and mode 1 of long blocks on the
            // given mapping. A mapping past the one that exists is thus refused as mode 1.
            bits.put(1, 6); // two modes
            for (int i = 0; i < 2; ++i) {
                bits.put(i, 1);
                bits.put(window, 16);
                bits.put(0, 16);
                bits.put(i == 0 ? 0 : mapping_index, 8);
            }
        };
    };
    struct Case {
        const char* name;
        SetupParts setup;
        std::string reason;
    };
    // Starts from the least setup and changes one part, so each case differs from a setup both
    // sides take in that part alone.
    const auto with = [](const std::function<void(SetupParts&)>& change) {
        SetupParts setup;
        change(setup);
        return setup;
    };
    const std::string book0 = "has a malformed codebook 0: ";
    // Posts at 1 through 63, in 7-bit ranges, stay apart from the implicit posts at 0 and 128.
    // Nine partitions of 7 give exactly these 63, and ten give 70.
    std::vector<u32> post_places;
    for (u32 i = 1; i <= 63; ++i)
        post_places.push_back(i);
    std::vector<u32> one_post_more = post_places;
    one_post_more.insert(one_post_more.end(), {64, 65, 66, 67, 68, 69, 70});
    const Case cases[] = {
        {"the least setup", SetupParts(), ""},
        // Codebooks.
        {"lengths of a whole code", with([&](SetupParts& s) {
             s.codebooks = lengths({1, 2, 3, 3});
         }),
         ""},
        {"one codeword of one bit", with([&](SetupParts& s) { s.codebooks = lengths({1}); }), ""},
        {"sparse, a whole code", with([&](SetupParts& s) {
             s.codebooks = lengths({2, 0, 1, 0, 2});
         }),
         ""},
        {"lengths past a whole code", with([&](SetupParts& s) {
             s.codebooks = lengths({1, 2, 2, 2});
         }),
         book0 + "its codeword lengths make no whole code"},
        {"lengths short of a whole code", with([&](SetupParts& s) {
             s.codebooks = lengths({1, 2});
         }),
         book0 + "its codeword lengths make no whole code"},
        {"one codeword of two bits", with([&](SetupParts& s) { s.codebooks = lengths({2}); }),
         book0 + "its codeword lengths make no whole code"},
        {"codewords of 32 bits", with([&](SetupParts& s) {
             // Starting at length 31 with a run of none gives two codewords of 32 bits.
             s.codebooks = ordered(2, 31, {0, 2});
         }),
         book0 + "its codeword lengths make no whole code"},
        {"ordered, one run", with([&](SetupParts& s) { s.codebooks = ordered(4, 2, {4}); }), ""},
        {"ordered, runs of each length", with([&](SetupParts& s) {
             s.codebooks = ordered(4, 1, {1, 1, 2});
         }),
         ""},
        {"ordered, an empty run between", with([&](SetupParts& s) {
             s.codebooks = ordered(5, 1, {1, 0, 4});
         }),
         ""},
        {"ordered, as many codewords as the length holds",
         with([&](SetupParts& s) { s.codebooks = ordered(2, 1, {2}); }), ""},
        {"ordered, more codewords than the length holds", with([&](SetupParts& s) {
             // Four entries starting at length 1: three 1-bit codewords are more than the two that
             // one bit holds.
             s.codebooks = ordered(4, 1, {3, 1});
         }),
         book0 + "it has 3 codewords of 1 bits"},
        {"ordered, runs past the entries", with([&](SetupParts& s) {
             s.codebooks = ordered(6, 1, {1, 6});
         }),
         book0 + "its lengths run past its entries"},
        {"ordered, past 32 bits", with([&](SetupParts& s) {
             s.codebooks = ordered(4, 32, {0, 4});
         }),
         book0 + "its codewords pass 32 bits"},
        {"lookup of type 1 at a power", with([&](SetupParts& s) {
             s.codebooks = books(1, [&](VorbisBits& bits) {
                 // With 3 dimensions and 8 entries, type 1 holds 2 values, since 2^3 is exactly
                 // the entries.
                 putLengths(bits, 3, {3, 3, 3, 3, 3, 3, 3, 3}, 1);
             });
         }),
         ""},
        {"lookup of type 1 below a power", with([&](SetupParts& s) {
             s.codebooks = books(1, [&](VorbisBits& bits) { putLengths(bits, 2, {2, 3, 3, 3, 3, 3, 3}, 1); });
         }),
         ""},
        {"lookup of type 2", with([&](SetupParts& s) {
             s.codebooks = books(1, [&](VorbisBits& bits) { putLengths(bits, 2, {1, 2, 2}, 2); });
         }),
         ""},
        {"lookup of type 3", with([&](SetupParts& s) {
             s.codebooks = books(1, [&](VorbisBits& bits) { putLengths(bits, 1, {1, 1}, 3); });
         }),
         book0 + "its lookup type 3 is not 0, 1 or 2"},
        {"a codebook of no entries beside one the others name", with([&](SetupParts& s) {
             s.codebooks = books(2, [&](VorbisBits& bits) {
                 putLengths(bits, 1, {1, 1}, 1);
                 // A codebook of zero dimensions and no entries that nothing names.
                 putLengths(bits, 0, {});
             });
         }),
         ""},
        {"24 bits of entries and dimensions", with([&](SetupParts& s) {
             s.codebooks = books(2, [&](VorbisBits& bits) {
                 putLengths(bits, 1, {1, 1}, 1);
                 // The limit is on the bits of the two counts: 65535 entries need 16 bits and 255
                 // dimensions 8, 24 in all. With 256 dimensions it becomes 25. One codeword of 15
                 // bits and 65534 of 16 make a whole code.
                 putCodebookHead(bits, 255, 65535, true);
                 bits.put(15 - 1, 5);
                 bits.put(1, 16);
                 bits.put(65534, 16);
                 putLookup(bits, 0, 0);
             });
         }),
         ""},
        {"25 bits of entries and dimensions", with([&](SetupParts& s) {
             s.codebooks = books(1, [&](VorbisBits& bits) {
                 putCodebookHead(bits, 256, 65535, true);
                 bits.put(15 - 1, 5);
                 bits.put(1, 16);
                 bits.put(65534, 16);
                 putLookup(bits, 0, 0);
             });
         }),
         book0 + "its 65535 entries of 256 dimensions pass 24 bits"},
        // Times.
        {"a time of type 1", with([&](SetupParts& s) {
             s.times = [](VorbisBits& bits) {
                 bits.put(0, 6);
                 bits.put(1, 16);
             };
         }),
         "has a malformed time 0: its type is not 0"},
        // Floors.
        {"floor 1 of posts at 63", with([&](SetupParts& s) { s.floors = floor1(9, 7, 0, 7, post_places); }),
         ""},
        {"floor 1 of posts past 63",
         with([&](SetupParts& s) { s.floors = floor1(10, 7, 0, 7, one_post_more); }),
         "has a malformed floor 0: it has more than 63 posts"},
        {"floor 1 of subclasses", with([&](SetupParts& s) {
             // Two subclasses give four subclass books, so this floor also writes a master book
             // before them.
             s.floors = floor1(1, 2, 2, 4, {3, 5});
         }),
         ""},
        {"floor 1 of posts at one place", with([&](SetupParts& s) {
             s.floors = floor1(1, 2, 0, 4, {3, 3});
         }),
         "has a malformed floor 0: two of its posts stand at one place"},
        {"floor 1 of a post at its end", with([&](SetupParts& s) {
             s.floors = floor1(1, 2, 0, 4, {3, 0});
         }),
         "has a malformed floor 0: two of its posts stand at one place"},
        {"floor 0", with([&](SetupParts& s) { s.floors = floor0(1, 0); }), ""},
        {"floor 0 of order 0", with([&](SetupParts& s) { s.floors = floor0(0, 0); }),
         "has a malformed floor 0: its order, rate and bark map size are not all above 0"},
        {"floor 0 naming a codebook past them", with([&](SetupParts& s) { s.floors = floor0(2, 1); }),
         "has a malformed floor 0: it names codebook 1 of 1"},
        {"floor of type 2", with([&](SetupParts& s) {
             s.floors = [](VorbisBits& bits) {
                 bits.put(0, 6);
                 bits.put(2, 16);
             };
         }),
         "has a malformed floor 0: its type 2 is not 0 or 1"},
        // Residues.
        {"residues of each type", with([&](SetupParts& s) {
             s.residues = [&](VorbisBits& bits) {
                 bits.put(2, 6);
                 // Three residues of types 0, 1 and 2, each with one partition of one stage on
                 // codebook 0, which has vectors.
                 for (u32 type = 0; type < 3; ++type) {
                     bits.put(type, 16);
                     for (const u32 field : {0, 64, 15})
                         bits.put(field, 24);
                     bits.put(0, 6); // one partition
                     bits.put(0, 8); // classified by codebook 0
                     bits.put(1, 4); // of one stage
                     bits.put(0, 8); // of codebook 0
                 }
             };
         }),
         ""},
        {"residue of type 3", with([&](SetupParts& s) { s.residues = residue(3, 1, {0}); }),
         "has a malformed residue 0: its type 3 is not 0, 1 or 2"},
        {"as many classifications as entries", with([&](SetupParts& s) {
             // Two classifications in one dimension use exactly the two entries of codebook 0. The
             // second cascade has no stages.
             s.residues = residue(2, 2, {1, 0});
         }),
         ""},
        {"more classifications than entries", with([&](SetupParts& s) {
             s.residues = residue(2, 3, {0, 0, 0});
         }),
         "has a malformed residue 0: its 3 partitions in 1 dimensions pass its classifying codebook's 2 "
         "entries"},
        {"cascades of the high bits", with([&](SetupParts& s) { s.residues = residue(0, 1, {0x88}); }), ""},
        {"a classifier past the codebooks", with([&](SetupParts& s) { s.residues = residue(1, 1, {0}, 1); }),
         "has a malformed residue 0: it names codebook 1 of 1"},
        {"a stage without vectors", with([&](SetupParts& s) {
             // Codebook 1 has no lookup table, and the stage names it.
             s.codebooks = books(2, [&](VorbisBits& bits) {
                 putLengths(bits, 1, {1, 1}, 1);
                 putLengths(bits, 1, {1, 1});
             });
             s.residues = residue(0, 1, {1}, 0, 1);
         }),
         "has a malformed residue 0: it names a codebook without vectors"},
        // Mappings.
        {"two submaps", with([&](SetupParts& s) {
             s.mappings = mapping(0, {1, 0}, {});
         }),
         ""},
        {"a channel's submap past them", with([&](SetupParts& s) {
             s.mappings = mapping(0, {0, 2}, {});
         }),
         "has a malformed mapping 0: it names a submap past its 2"},
        {"channels coupled", with([&](SetupParts& s) {
             // Coupling steps of 0 with 1 and 1 with 0 are both taken; only a channel coupled with
             // itself is refused.
             s.mappings = mapping(0, {}, {{0, 1}, {1, 0}});
         }),
         ""},
        {"a channel coupled with itself", with([&](SetupParts& s) {
             s.mappings = mapping(0, {}, {{0, 1}, {1, 1}});
         }),
         "has a malformed mapping 0: its coupling step 1 couples channels 1 and 1 of 2"},
        {"a mapping of type 1", with([&](SetupParts& s) { s.mappings = mapping(1, {}, {}); }),
         "has a malformed mapping 0: its type is not 0"},
        {"reserved bits", with([&](SetupParts& s) { s.mappings = mapping(0, {}, {}, 2); }),
         "has a malformed mapping 0: its reserved bits are set"},
        {"a submap's floor past them", with([&](SetupParts& s) { s.mappings = mapping(0, {}, {}, 0, 1); }),
         "has a malformed mapping 0: its submap 0 names a floor or residue it does not have"},
        // Modes.
        {"two modes", with([&](SetupParts& s) { s.modes = mode(0, 0); }), ""},
        {"a mode's mapping past them", with([&](SetupParts& s) { s.modes = mode(0, 1); }),
         "has a malformed mode 1: it names a mapping past its 1"},
        {"a window of type 1", with([&](SetupParts& s) { s.modes = mode(1, 0); }),
         "has a malformed mode 0: its window or transform type is not 0"},
        {"no framing bit", with([&](SetupParts& s) { s.framing = 0; }), "has no framing bit"},
    };
    for (const Case& c : cases) {
        // The stream is built twice with the same inputs, once for the check and once to find
        // where the setup header starts. Both builds give the same bytes.
        const std::string setup = c.setup.bytes();
        const std::string why = refusal(stream(setup));
        const std::string setup_at =
            "its setup header at byte " + std::to_string(stream(setup).rfind("\x05vorbis"));
        EXPECT_EQ(why, c.reason.empty() ? test::NO_EXCEPTION : setup_at + " " + c.reason) << c.name;
        EXPECT_EQ(libvorbisDecodes({stereo, headers[1], setup}), c.reason.empty()) << c.name;
    }
}

// One codebook of 2^20 entries overran the stack as libvorbis built it when the music started (SIGSEGV);
// 212 of 2^18 entries took 506 MB; 64 residues classifying by one codebook of 65536 entries in 16
// dimensions took 380 MB (732 MB as both tracks); 8.3 million comments took 442 MB.
TEST_F(VorbisCheckTest, RefusesHeadersPastTheBounds) {
    const audio::VorbisBounds& bounds = audio::TRACK_VORBIS_BOUNDS;
    // Five links of 256 codebooks each: every link is within bounds, but their count over the
    // whole file is 1280.
    std::string chain_of_many;
    for (u32 link = 0; link < 5; ++link)
        chain_of_many += stream(repeatedCodebooks(256, 1, 1), link);
    // Codebook 1 is read only after the 2000 lengths of codebook 0, over pages of one segment.
    const std::string spanning = stream(setupHeader(2,
                                                    [&](VorbisBits& bits) {
                                                        // Codebook 0 is unordered and not sparse. 48 lengths
                                                        // of 10 bits and 1952 of 11 give 96/2048 plus
                                                        // 1952/2048, a whole code.
                                                        putCodebookHead(bits, 1, 2000, false);
                                                        bits.put(0, 1); // not sparse
                                                        // A whole code: 48 of 10 bits, 1952 of 11.
                                                        for (int i = 0; i < 2000; ++i)
                                                            bits.put(i < 48 ? 9 : 10, 5);
                                                        // Lookup type 0 ends codebook 0, so codebook 1
                                                        // begins at once.
                                                        bits.put(0, 4);
                                                        putCodebook(bits, 1, bounds.entries + 1);
                                                    }),
                                        1, 1);
    const std::string one = repeatedCodebooks(1, 1, 128);
    // Residues classifying by a codebook of 2 to the 16th entries in 16 dimensions, 2 partitions each.
    const auto classifying = [](u32 residues) {
        SetupParts setup;
        setup.codebooks = [](VorbisBits& bits) {
            bits.put(0, 8);
            // 2^16 entries in 16 dimensions hold one value per dimension when lookup is absent.
            // Two classifications raise 2 to the 16th, 65536 partition values for each residue.
            putCodebook(bits, 16, 1 << 16);
        };
        setup.residues = [=](VorbisBits& bits) {
            bits.put(residues - 1, 6);
            for (u32 i = 0; i < residues; ++i) {
                bits.put(2, 16);
                for (const u32 field : {0, 64, 15})
                    bits.put(field, 24);
                bits.put(1, 6); // two partitions
                bits.put(0, 8);
                // Two cascades of 3 low bits and a clear flag each, so no stages follow.
                bits.put(0, 4);
                bits.put(0, 4);
            }
        };
        return setup.bytes();
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"entries past the bound", stream(repeatedCodebooks(1, 1, bounds.entries + 1)),
         "has codebook 0 of 65537 entries, more than 65536"},
        {"dimensions past the bound", stream(repeatedCodebooks(1, bounds.dimensions + 1, 1)),
         "has codebook 0 of 257 dimensions, more than 256"},
        {"entries in all past the bound", stream(repeatedCodebooks(33, 1, bounds.entries)),
         "brings its codebooks' entries to 2162688, more than 2097152"},
        {"vector values in all past the bound", stream(repeatedCodebooks(2, 64, bounds.entries, true)),
         "brings its codebooks' vector values to 8388608, more than 4194304"},
        {"codebooks of a chain past the bound", chain_of_many,
         "brings its codebooks' count to 1280, more than 1024"},
        {"a link of a chain past a bound", vorbis + stream(repeatedCodebooks(1, 1, bounds.entries + 1), 2),
         "has codebook 0 of 65537 entries, more than 65536"},
        {"past a bound behind pages", spanning, "has codebook 1 of 65537 entries, more than 65536"},
        {"classifications past the bound", stream(classifying(2)),
         "brings its residues' classifications to 131072, more than 65536"},
        {"a codebook cut short", stream(one.substr(0, one.size() - 1)), "ends early"},
        {"a header cut short by the file's end", spanning.substr(0, spanning.rfind("OggS")), "ends early"},
        {"no sync pattern", stream(setupHeader(1, [](VorbisBits& bits) { bits.put(0x564341, 24); })),
         "has a malformed codebook 0: no sync pattern"},
    };
    for (const Case& c : cases) {
        // The offset of the last setup header, so in a chain the reason names the link that broke
        // the bound.
        const std::string setup_at = std::to_string(c.bytes.rfind("\x05vorbis"));
        EXPECT_EQ(refusal(c.bytes), "its setup header at byte " + setup_at + " " + c.reason) << c.name;
    }
    // One such residue brings the classifications to exactly 65536, which is taken.
    EXPECT_EQ(refusal(stream(classifying(1))), test::NO_EXCEPTION);
}

// Each bound the check draws over the streams' tables and comments, on both sides: at it the track is
// taken, one past it refused. Bounds set low for the test, as their counting does not depend on them.
TEST_F(VorbisCheckTest, TakesHeadersAtTheBoundsAndRefusesThemPast) {
    // Each link adds one floor, residue, mapping and mode, and one classification, so two links
    // bring 8 and 2.
    const std::string setup =
        SetupParts().bytes(); // 4 floors, residues, mappings and modes, 2 classifications
    // The capture pattern twice in each link's comments.
    const std::string comments = commentHeader("OggS", {"TITLE=Music", "", "ARTIST=OggS"});
    // Two links with serials 1 and 2 share the same headers, so every bound below counts over
    // both: 6 comments, 8 tables, 2 classifications.
    const std::string two_links = test::oggStream(1, {stereo, comments, setup}, 255) +
                                  test::oggStream(2, {stereo, comments, setup}, 255);
    struct Case {
        // A pointer to one field of VorbisBounds, so each case moves a single bound and leaves the
        // rest at the track's values.
        u64 audio::VorbisBounds::*bound;
        u64 at;
        const char* past;
    };
    const Case cases[] = {
        {&audio::VorbisBounds::captures, 4, "it holds 'OggS' where no page begins more than 3 times"},
        {&audio::VorbisBounds::setup_tables, 8,
         "its setup header at byte 342 brings its floors, residues, "
         "mappings and modes to 8, more than 7"},
        {&audio::VorbisBounds::classifications, 2,
         "its setup header at byte 342 brings its residues' "
         "classifications to 2, more than 1"},
        {&audio::VorbisBounds::comments, 6,
         "its comment header at byte 288 brings its comments to 6, more than 5"},
        {&audio::VorbisBounds::packet_bytes, 60,
         "its page at byte 58 brings a packet to 60 bytes, more than 59"},
        {&audio::VorbisBounds::comment_bytes, 2 * 26,
         "its comment header at byte 288 brings its comments' bytes to 52, more than 51"},
    };
    for (const Case& c : cases) {
        // Starts from the track's bounds afresh each time, so one case's change never leaks into
        // the next.
        audio::VorbisBounds bounds = audio::TRACK_VORBIS_BOUNDS;
        bounds.*c.bound = c.at;
        EXPECT_EQ(test::messageOf([&] { audio::_checkVorbis(two_links, bounds); }), test::NO_EXCEPTION)
            << c.past;
        // One below the count the file reaches turns the same bytes from taken to refused.
        bounds.*c.bound = c.at - 1;
        EXPECT_EQ(test::messageOf([&] { audio::_checkVorbis(two_links, bounds); }), c.past);
    }
}

// Each stream brings its identification, comment and setup headers in this order, each in whole packets.
TEST_F(VorbisCheckTest, RefusesStreamsWithoutTheirHeaders) {
    std::string continuing = test::oggStream(1, headers, 255);
    // Sets the continuation flag of the second page, which starts at 58, although the first page
    // ended its packet.
    continuing[58 + 5] = 1;
    test::resealOggPages(continuing);
    // One segment per page spreads the header packets over many pages. The last page is then the
    // one that should continue an unfinished packet, and clearing its flag breaks that packet off.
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

// What the check says a track costs covers what libvorbis builds from its headers: the residues' decode
// maps, a pointer and a block of 16 integers for each classification, and a block for each comment.
TEST_F(VorbisCheckTest, SaysWhatTheLibraryBuildsFromTheHeaders) {
    const auto held = [](const std::string& bytes) {
        // Only the cost the check reports is read here. The cases are all taken, so it returns
        // without throwing.
        return audio::_checkVorbis(bytes, audio::TRACK_VORBIS_BOUNDS).held_bytes;
    };
    SetupParts classifying;
    classifying.codebooks = [](VorbisBits& bits) {
        bits.put(0, 8);
        putCodebook(bits, 16, 1 << 16);
    };
    classifying.residues = [](VorbisBits& bits) {
        bits.put(0, 6);
        bits.put(2, 16);
        for (const u32 field : {0, 64, 15})
            bits.put(field, 24);
        bits.put(1, 6);
        bits.put(0, 8);
        // Two cascades of 4 bits each, both without stages.
        bits.put(0, 8);
    };
    const u64 least = held(stream(SetupParts().bytes()));
    // With 2 to the 16th classifications, each adds at least a pointer of 8 bytes and a block of
    // 16 four-byte integers, beyond what the least setup costs.
    EXPECT_GE(held(stream(classifying.bytes())), least + (u64(1) << 16) * (8 + 16 * 4));
    // 4096 empty comments: the text adds nothing, so the cost below comes from the blocks held per
    // comment, at least 32 bytes each.
    const std::vector<std::string> empty(4096);
    const std::string many =
        test::oggStream(1, {stereo, commentHeader("", empty), SetupParts().bytes()}, 255);
    EXPECT_GE(held(many), least + 4096 * 32);
}
