#include "framework/audio/vorbis_check.h"

#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"
#include "framework/util/ByteReader.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <queue>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace audio {

namespace {

const char* const CAPTURE = "OggS";
const std::size_t PAGE_HEADER_BYTES = 27;
const std::size_t PAGE_BYTES_MAX = PAGE_HEADER_BYTES + 255 + std::size_t(255) * 255;
const u8 CONTINUES_PACKET = 0x01;
const u8 BEGINS_STREAM = 0x02;
const u32 HEADERS = 3;
// Each header begins with its type and "vorbis".
const std::size_t HEADER_TYPE_BYTES = 7;
const u32 CODEBOOK_SYNC = 0x564342;
const u32 CODEWORD_BITS_MAX = 32;
const u32 BLOCKSIZE_BITS_MIN = 6;
const u32 BLOCKSIZE_BITS_MAX = 13;
const u32 FLOOR1_POSTS_MAX = 63;

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, from 0 and nothing xored after. It is
// linear, so the checksum of any run of a file follows from the checksums of the file up to its two ends:
// that is how every place that could begin a page is judged in one pass, however many there are.
class OggCrc {
public:
    OggCrc() : powers(PAGE_BYTES_MAX + 1) {
        for (u32 byte = 0; byte < 256; ++byte) {
            u32 crc = byte << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = timesX(crc);
            table[byte] = crc;
        }
        powers[0] = 1;
        for (std::size_t n = 1; n < powers.size(); ++n)
            powers[n] = timesX8(powers[n - 1]);
    }

    u32 next(u32 crc, u8 byte) const { return (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF]; }
    // The checksum of a message followed by `zeros` zero bytes (at most a page's length), from its own.
    u32 followedByZeros(u32 crc, std::size_t zeros) const { return times(crc, powers[zeros]); }

private:
    static const u32 POLYNOMIAL = 0x04C11DB7u;

    u32 timesX8(u32 value) const { return (value << 8) ^ table[value >> 24]; }

    static u32 timesX(u32 value) {
        return (value & 0x80000000u) != 0 ? (value << 1) ^ POLYNOMIAL : value << 1;
    }

    // Four bits of `b` at a time, from its top.
    u32 times(u32 a, u32 b) const {
        std::array<u32, 16> multiples{};
        multiples[1] = a;
        for (std::size_t i = 2; i < multiples.size(); ++i)
            multiples[i] = i % 2 == 0 ? timesX(multiples[i / 2]) : multiples[i - 1] ^ a;
        u32 product = 0;
        for (int shift = 28; shift >= 0; shift -= 4)
            product = (product << 4) ^ table[product >> 28] ^ multiples[(b >> shift) & 15];
        return product;
    }

    std::array<u32, 256> table{};
    // x to the power of 8n, modulo the polynomial: n zero bytes more.
    std::vector<u32> powers;
};

// Where a page that begins at `at` ends, when its header and its segment table lie in the file.
bool pageEnd(const std::string& bytes, u64 at, u64& end) {
    const util::ByteReader file(bytes);
    if (!file.holds(at, PAGE_HEADER_BYTES))
        return false;
    const u32 segments = file.byteAt(at + 26);
    if (!file.holds(at + PAGE_HEADER_BYTES, segments))
        return false;
    const auto* lacing = reinterpret_cast<const unsigned char*>(bytes.data()) + at + PAGE_HEADER_BYTES;
    end = std::accumulate(lacing, lacing + segments, at + PAGE_HEADER_BYTES + segments);
    return end <= file.size();
}

// Every place where libogg finds a page: its capture pattern, its header, segment table and body in the
// file, and a checksum that holds. libvorbisfile also looks for pages from any byte it seeks to, so these
// are the pages it can find, wherever they stand; a pattern that is no such page is data, which libogg
// tests for a page, over up to 64 KB, whenever it looks for one before it.
std::vector<u64> findPages(const std::string& bytes, u64 captures_max) {
    static const OggCrc crc;
    const util::ByteReader file(bytes);
    struct Candidate {
        u64 end;
        u64 at;
        u32 crc_at;
        bool operator>(const Candidate& other) const { return end > other.end; }
    };
    // Each place that could begin a page, with the checksum of the file up to it, until its end is read.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> open;
    std::vector<u64> pages;
    u64 captures = 0;
    const auto noPage = [&] {
        if (++captures > captures_max)
            throw exception::Exception()
                << "it holds 'OggS' where no page begins more than " << captures_max << " times";
    };
    // The checksum of the file up to `at`.
    u32 running = 0;
    for (u64 at = 0;; ++at) {
        for (; !open.empty() && open.top().end == at; open.pop()) {
            const Candidate& page = open.top();
            const u64 length = page.end - page.at;
            const u32 whole = running ^ crc.followedByZeros(page.crc_at, length);
            // The checksum is taken with its own four bytes as zeros.
            u32 field = 0;
            for (u64 i = 0; i < 4; ++i)
                field = crc.next(field, static_cast<u8>(bytes[page.at + 22 + i]));
            const u32 expected = whole ^ crc.followedByZeros(field, length - 26);
            if (expected == file.littleEndianAt(page.at + 22, 4))
                pages.push_back(page.at);
            else
                noPage();
        }
        if (at == bytes.size())
            break;
        u64 end = 0;
        if (bytes[at] == CAPTURE[0] && bytes.compare(at, 4, CAPTURE) == 0) {
            if (pageEnd(bytes, at, end))
                open.push({end, at, running});
            else
                noPage();
        }
        running = crc.next(running, static_cast<u8>(bytes[at]));
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Vorbis packs its header fields from the least significant bit of each byte on.
class HeaderBits {
public:
    HeaderBits(const std::string& packet, std::string where) : packet(packet), where(std::move(where)) {}

    u32 read(u32 count) {
        skip(count);
        u32 value = 0;
        for (u64 bit = at - count, i = 0; i < count; ++bit, ++i)
            value |= static_cast<u32>((static_cast<u8>(packet[bit >> 3]) >> (bit & 7)) & 1) << i;
        return value;
    }

    void skip(u64 count) {
        if (count > packet.size() * 8 - at)
            throw exception::Exception() << where << " ends early";
        at += count;
    }

    const std::string& name() const { return where; }

    // A refusal of the header's `part` `index`: the reason follows.
    exception::Exception malformed(const char* part, u32 index) const {
        return exception::Exception() << where << " has a malformed " << part << " " << index;
    }

private:
    const std::string& packet;
    const std::string where;
    u64 at = 0;
};

u32 bitsFor(u64 value) {
    u32 bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

// What the allocator takes for a block of `bytes`: its header and alignment, or whole pages for a block
// large enough to be mapped on its own.
u64 allocated(u64 bytes) {
    const u64 MAPPED_FROM = 128 << 10;
    const u64 PAGE = 4096;
    if (bytes >= MAPPED_FROM)
        return (bytes + 16 + PAGE - 1) / PAGE * PAGE;
    return std::max<u64>(32, (bytes + 8 + 15) / 16 * 16);
}

// The sizes of libvorbis 1.3.7's tables on a 64-bit machine, each rounded up.
const u64 SETUP_BYTES = 6144;       // a stream's setup, info and comment records
const u64 FLOOR0_BYTES = 128;       // a floor of type 0
const u64 FLOOR1_BYTES = 1152;      // a floor of type 1
const u64 FLOOR1_LOOK_BYTES = 1344; // and what it builds
const u64 RESIDUE_BYTES = 2880;
const u64 RESIDUE_LOOK_BYTES = 128;
const u64 MAPPING_BYTES = 3232;
const u64 MODE_BYTES = 16;
const u64 CODEBOOK_BYTES = 72;
const u64 DECODE_BOOK_BYTES = 96;
// What a track costs whatever its headers, measured: the decoder's state and its block's working memory,
// SDL_mixer's buffers, and what the libraries allocate the first time they decode.
const u64 DECODE_STATE_BYTES = 1536 << 10;

// What the library holds for a stream, and what it builds to decode it, which it does for one stream
// at a time.
struct Cost {
    u64 held = 0;
    u64 decoding = 0;
};

// What the setup headers of the streams read so far add up to.
struct Totals {
    u64 codebooks = 0;
    u64 entries = 0;
    u64 values = 0;
    u64 setup_tables = 0;
    u64 classifications = 0;
    u64 comments = 0;
    u64 comment_bytes = 0;
};

void addToTotal(const HeaderBits& bits, u64& total, u64 more, u64 bound, const char* what) {
    total += more;
    if (total > bound)
        throw exception::Exception() << bits.name() << " brings its " << what << " to " << total
                                     << ", more than " << bound;
}

// The greatest number whose power of `dimensions` is at most `entries`: a lookup table of type 1 holds
// that many values, from which each dimension of an entry takes one.
u64 lookup1Values(u32 entries, u32 dimensions) {
    if (entries == 0 || dimensions == 0)
        return 0;
    const auto fits = [&](u64 base) {
        u64 power = 1;
        for (u32 i = 0; i < dimensions && power <= entries; ++i)
            power *= base;
        return power <= entries;
    };
    u64 low = 1;
    for (u64 high = entries; low < high;) {
        const u64 middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// A codebook as the floors and residues that name it see it.
struct Codebook {
    u32 entries;
    u32 dimensions;
    bool vectors;
};

// A stream's identification as its setup refers to it.
struct StreamFormat {
    u32 channels;
    u32 blocksizes[2];
};

// The codewords' lengths must make a whole prefix code, as libvorbis requires when it builds the decoding
// tables; it also takes one codeword of one bit alone.
class CodewordLengths {
public:
    void add(u32 length) {
        kraft += u64(1) << (CODEWORD_BITS_MAX - length);
        ++used;
        first = length;
    }
    bool whole() const {
        return used == 0 || kraft == u64(1) << CODEWORD_BITS_MAX || (used == 1 && first == 1);
    }
    u64 usedEntries() const { return used; }

private:
    u64 kraft = 0;
    u64 used = 0;
    u32 first = 0;
};

// Reads one codebook whole, so that the next part is found where libvorbis finds it.
Codebook checkCodebook(HeaderBits& bits, u32 index, const VorbisBounds& bounds, Totals& totals, Cost& cost) {
    const auto malformed = [&]() { return bits.malformed("codebook", index); };
    if (bits.read(24) != CODEBOOK_SYNC)
        throw malformed() << ": no sync pattern";
    const u32 dimensions = bits.read(16);
    const u32 entries = bits.read(24);
    if (bitsFor(dimensions) + bitsFor(entries) > 24)
        throw malformed() << ": its " << entries << " entries of " << dimensions
                          << " dimensions pass 24 bits";
    if (entries > bounds.entries)
        throw exception::Exception() << bits.name() << " has codebook " << index << " of " << entries
                                     << " entries, more than " << bounds.entries;
    if (dimensions > bounds.dimensions)
        throw exception::Exception() << bits.name() << " has codebook " << index << " of " << dimensions
                                     << " dimensions, more than " << bounds.dimensions;
    addToTotal(bits, totals.entries, entries, bounds.entries_total, "codebooks' entries");
    CodewordLengths lengths;
    if (bits.read(1) == 1) {
        // Ordered: runs of entries, each one bit longer than the last.
        u32 length = bits.read(5) + 1;
        for (u32 entry = 0; entry < entries; ++length) {
            if (length > CODEWORD_BITS_MAX)
                throw malformed() << ": its codewords pass " << CODEWORD_BITS_MAX << " bits";
            const u32 run = bits.read(bitsFor(entries - entry));
            if (run > entries - entry)
                throw malformed() << ": its lengths run past its entries";
            if (run > (u64(1) << length))
                throw malformed() << ": it has " << run << " codewords of " << length << " bits";
            for (u32 i = 0; i < run; ++i)
                lengths.add(length);
            entry += run;
        }
    } else {
        const bool sparse = bits.read(1) == 1;
        for (u32 entry = 0; entry < entries; ++entry)
            if (!sparse || bits.read(1) == 1)
                lengths.add(bits.read(5) + 1);
    }
    if (!lengths.whole())
        throw malformed() << ": its codeword lengths make no whole code";
    const u32 lookup = bits.read(4);
    if (lookup > 2)
        throw malformed() << ": its lookup type " << lookup << " is not 0, 1 or 2";
    const u64 used = lengths.usedEntries();
    cost.held += allocated(CODEBOOK_BYTES) + allocated(entries);
    cost.decoding += allocated(DECODE_BOOK_BYTES) + 2 * allocated(used * 4) + allocated(used) +
                     allocated(1024) + allocated(u64(entries) * 4);
    if (lookup == 0)
        return {entries, dimensions, false};
    addToTotal(bits, totals.values, u64(entries) * dimensions, bounds.values_total,
               "codebooks' vector values");
    bits.skip(64); // the least value and the step
    const u32 value_bits = bits.read(4) + 1;
    bits.skip(1);
    const u64 values = lookup == 1 ? lookup1Values(entries, dimensions) : u64(entries) * dimensions;
    bits.skip(values * value_bits);
    cost.held += allocated(values * 8);
    cost.decoding += allocated(used * dimensions * 4);
    return {entries, dimensions, true};
}

const Codebook& bookOf(HeaderBits& bits, const std::vector<Codebook>& books, const char* part, u32 index) {
    const u32 book = bits.read(8);
    if (book >= books.size())
        throw bits.malformed(part, index) << ": it names codebook " << book << " of " << books.size();
    return books[book];
}

void checkFloor0(HeaderBits& bits, u32 index, const std::vector<Codebook>& books, const StreamFormat& format,
                 Cost& cost) {
    const u32 order = bits.read(8);
    const u32 rate = bits.read(16);
    const u32 bark_map = bits.read(16);
    bits.skip(6 + 8); // the amplitude's bits and its range
    const u32 count = bits.read(4) + 1;
    if (order == 0 || rate == 0 || bark_map == 0)
        throw bits.malformed("floor", index) << ": its order, rate and bark map size are not all above 0";
    for (u32 i = 0; i < count; ++i) {
        const Codebook& book = bookOf(bits, books, "floor", index);
        if (!book.vectors || book.dimensions == 0)
            throw bits.malformed("floor", index) << ": it names a codebook without vectors";
    }
    cost.held += allocated(FLOOR0_BYTES);
    cost.decoding += allocated(64) + allocated(16);
    for (const u32 blocksize : format.blocksizes)
        cost.decoding += allocated((u64(blocksize) / 2 + 1) * 4);
}

void checkFloor1(HeaderBits& bits, u32 index, const std::vector<Codebook>& books, Cost& cost) {
    const auto malformed = [&]() { return bits.malformed("floor", index); };
    const u32 partitions = bits.read(5);
    std::vector<u32> partition_class(partitions);
    u32 classes = 0;
    for (u32& c : partition_class) {
        c = bits.read(4);
        classes = std::max(classes, c + 1);
    }
    std::vector<u32> class_dimensions(classes);
    for (u32& dimensions : class_dimensions) {
        dimensions = bits.read(3) + 1;
        const u32 subclasses = bits.read(2);
        if (subclasses != 0)
            bookOf(bits, books, "floor", index);
        for (u32 k = 0; k < (1u << subclasses); ++k)
            if (bits.read(8) > books.size())
                throw malformed() << ": it names a codebook past its " << books.size();
    }
    bits.skip(2); // the multiplier
    const u32 range_bits = bits.read(4);
    std::vector<u32> posts = {0, 1u << range_bits};
    for (const u32 c : partition_class) {
        if (posts.size() - 2 + class_dimensions[c] > FLOOR1_POSTS_MAX)
            throw malformed() << ": it has more than " << FLOOR1_POSTS_MAX << " posts";
        for (u32 i = 0; i < class_dimensions[c]; ++i)
            posts.push_back(bits.read(range_bits));
    }
    std::sort(posts.begin(), posts.end());
    if (std::adjacent_find(posts.begin(), posts.end()) != posts.end())
        throw malformed() << ": two of its posts stand at one place";
    cost.held += allocated(FLOOR1_BYTES);
    cost.decoding += allocated(FLOOR1_LOOK_BYTES);
}

void checkResidue(HeaderBits& bits, u32 index, const std::vector<Codebook>& books, const VorbisBounds& bounds,
                  Totals& totals, Cost& cost) {
    const auto malformed = [&]() { return bits.malformed("residue", index); };
    bits.skip(24 + 24 + 24); // where it begins and ends, and the partitions' size
    const u32 partitions = bits.read(6) + 1;
    const u32 classifier = bits.read(8);
    u32 stages_books = 0;
    cost.decoding += allocated(RESIDUE_LOOK_BYTES) + allocated(u64(partitions) * 8);
    for (u32 i = 0; i < partitions; ++i) {
        u32 cascade = bits.read(3);
        if (bits.read(1) == 1)
            cascade |= bits.read(5) << 3;
        for (u32 stage = 0; stage < 8; ++stage)
            stages_books += (cascade >> stage) & 1;
        if (cascade != 0)
            cost.decoding += allocated(u64(bitsFor(cascade)) * 8);
    }
    for (u32 i = 0; i < stages_books; ++i)
        if (!bookOf(bits, books, "residue", index).vectors)
            throw malformed() << ": it names a codebook without vectors";
    if (classifier >= books.size())
        throw malformed() << ": it names codebook " << classifier << " of " << books.size();
    const Codebook& book = books[classifier];
    if (book.dimensions == 0)
        throw malformed() << ": its classifying codebook has no dimensions";
    u64 classifications = 1;
    for (u32 i = 0; i < book.dimensions; ++i) {
        classifications *= partitions;
        if (classifications > book.entries)
            throw malformed() << ": its " << partitions << " partitions in " << book.dimensions
                              << " dimensions pass its classifying codebook's " << book.entries << " entries";
    }
    addToTotal(bits, totals.classifications, classifications, bounds.classifications,
               "residues' classifications");
    cost.held += allocated(RESIDUE_BYTES);
    cost.decoding += allocated(classifications * 8) + classifications * allocated(u64(book.dimensions) * 4);
}

void checkMapping(HeaderBits& bits, u32 index, const StreamFormat& format, u32 floors, u32 residues,
                  Cost& cost) {
    const auto malformed = [&]() { return bits.malformed("mapping", index); };
    if (bits.read(16) != 0)
        throw malformed() << ": its type is not 0";
    const u32 submaps = bits.read(1) == 1 ? bits.read(4) + 1 : 1;
    if (bits.read(1) == 1) {
        const u32 steps = bits.read(8) + 1;
        const u32 channel_bits = bitsFor(format.channels - 1);
        for (u32 i = 0; i < steps; ++i) {
            const u32 magnitude = bits.read(channel_bits);
            const u32 angle = bits.read(channel_bits);
            if (magnitude == angle || magnitude >= format.channels || angle >= format.channels)
                throw malformed() << ": its coupling step " << i << " couples channels " << magnitude
                                  << " and " << angle << " of " << format.channels;
        }
    }
    if (bits.read(2) != 0)
        throw malformed() << ": its reserved bits are set";
    if (submaps > 1)
        for (u32 channel = 0; channel < format.channels; ++channel)
            if (bits.read(4) >= submaps)
                throw malformed() << ": it names a submap past its " << submaps;
    for (u32 i = 0; i < submaps; ++i) {
        bits.skip(8);
        if (bits.read(8) >= floors || bits.read(8) >= residues)
            throw malformed() << ": its submap " << i << " names a floor or residue it does not have";
    }
    cost.held += allocated(MAPPING_BYTES);
}

// The third header of a stream: its codebooks, then the floors, residues, mappings and modes built on
// them, read as libvorbis reads them, to the framing bit that ends them.
void checkSetup(const std::string& packet, std::size_t at, const StreamFormat& format,
                const VorbisBounds& bounds, Totals& totals, Cost& cost) {
    std::ostringstream where;
    where << "its setup header at byte " << at;
    HeaderBits bits(packet, where.str());
    bits.skip(HEADER_TYPE_BYTES * 8);
    const u32 codebooks = bits.read(8) + 1;
    addToTotal(bits, totals.codebooks, codebooks, bounds.codebooks, "codebooks' count");
    std::vector<Codebook> books;
    for (u32 i = 0; i < codebooks; ++i)
        books.push_back(checkCodebook(bits, i, bounds, totals, cost));
    cost.decoding += allocated(codebooks * DECODE_BOOK_BYTES);
    const u32 times = bits.read(6) + 1;
    for (u32 i = 0; i < times; ++i)
        if (bits.read(16) != 0)
            throw bits.malformed("time", i) << ": its type is not 0";
    const u32 floors = bits.read(6) + 1;
    addToTotal(bits, totals.setup_tables, floors, bounds.setup_tables,
               "floors, residues, mappings and modes");
    for (u32 i = 0; i < floors; ++i) {
        const u32 type = bits.read(16);
        if (type == 0)
            checkFloor0(bits, i, books, format, cost);
        else if (type == 1)
            checkFloor1(bits, i, books, cost);
        else
            throw bits.malformed("floor", i) << ": its type " << type << " is not 0 or 1";
    }
    const u32 residues = bits.read(6) + 1;
    addToTotal(bits, totals.setup_tables, residues, bounds.setup_tables,
               "floors, residues, mappings and modes");
    for (u32 i = 0; i < residues; ++i) {
        const u32 type = bits.read(16);
        if (type > 2)
            throw bits.malformed("residue", i) << ": its type " << type << " is not 0, 1 or 2";
        checkResidue(bits, i, books, bounds, totals, cost);
    }
    const u32 mappings = bits.read(6) + 1;
    addToTotal(bits, totals.setup_tables, mappings, bounds.setup_tables,
               "floors, residues, mappings and modes");
    for (u32 i = 0; i < mappings; ++i)
        checkMapping(bits, i, format, floors, residues, cost);
    const u32 modes = bits.read(6) + 1;
    addToTotal(bits, totals.setup_tables, modes, bounds.setup_tables, "floors, residues, mappings and modes");
    for (u32 i = 0; i < modes; ++i) {
        bits.skip(1); // long or short blocks
        if (bits.read(16) != 0 || bits.read(16) != 0)
            throw bits.malformed("mode", i) << ": its window or transform type is not 0";
        if (bits.read(8) >= mappings)
            throw bits.malformed("mode", i) << ": it names a mapping past its " << mappings;
        cost.held += allocated(MODE_BYTES);
    }
    if (bits.read(1) != 1)
        throw exception::Exception() << bits.name() << " has no framing bit";
}

// The first packet of a Vorbis stream: type 1, "vorbis", version 0, the channels and the rate that the
// mixer converts from, three bitrates, the two block sizes and the framing bit.
StreamFormat checkIdentification(const std::string& packet, std::size_t at) {
    if (packet.compare(0, HEADER_TYPE_BYTES, "\x01vorbis") != 0)
        throw exception::Exception() << "its stream at byte " << at << " is not Vorbis";
    std::ostringstream where;
    where << "its identification header at byte " << at;
    HeaderBits bits(packet, where.str());
    bits.skip(HEADER_TYPE_BYTES * 8);
    const u32 version = bits.read(32);
    StreamFormat format{};
    format.channels = bits.read(8);
    const u32 rate = bits.read(32);
    bits.skip(u64(3) * 32);
    const u32 short_bits = bits.read(4);
    const u32 long_bits = bits.read(4);
    const bool framed = bits.read(1) == 1;
    if (version != 0)
        throw exception::Exception() << bits.name() << " is of version " << version << ", not 0";
    _requireMixable(format.channels, rate);
    if (short_bits < BLOCKSIZE_BITS_MIN || long_bits < short_bits || long_bits > BLOCKSIZE_BITS_MAX)
        throw exception::Exception() << bits.name() << " has blocks of " << (1u << short_bits) << " and "
                                     << (1u << long_bits) << " samples, not 64 <= short <= long <= 8192";
    if (!framed)
        throw exception::Exception() << bits.name() << " has no framing bit";
    format.blocksizes[0] = 1u << short_bits;
    format.blocksizes[1] = 1u << long_bits;
    return format;
}

// The second: the vendor's text, then comments of a length and text each, and the framing bit.
void checkComments(const std::string& packet, std::size_t at, const VorbisBounds& bounds, Totals& totals,
                   Cost& cost) {
    std::ostringstream where;
    where << "its comment header at byte " << at;
    HeaderBits bits(packet, where.str());
    bits.skip(HEADER_TYPE_BYTES * 8);
    const u32 vendor = bits.read(32);
    bits.skip(u64(vendor) * 8);
    addToTotal(bits, totals.comment_bytes, vendor, bounds.comment_bytes, "comments' bytes");
    const u32 comments = bits.read(32);
    addToTotal(bits, totals.comments, comments, bounds.comments, "comments");
    cost.held +=
        allocated(u64(vendor) + 1) + allocated((u64(comments) + 1) * 8) + allocated((u64(comments) + 1) * 4);
    for (u32 i = 0; i < comments; ++i) {
        const u32 length = bits.read(32);
        bits.skip(u64(length) * 8);
        addToTotal(bits, totals.comment_bytes, length, bounds.comment_bytes, "comments' bytes");
        cost.held += allocated(u64(length) + 1);
    }
    if (bits.read(1) != 1)
        throw exception::Exception() << bits.name() << " has no framing bit";
}

// A stream's headers as its pages bring them, packet by packet from the pages' segments.
struct Stream {
    Stream(u32 serial, std::size_t begins) : serial(serial), begins(begins) {}

    u32 serial;
    std::size_t begins;
    u32 headers = 0;
    std::string packet;
    std::size_t packet_at = 0;
    // The last segment read was a full one, so the packet goes on in the next.
    bool unfinished = false;
    // The bytes of the packet being joined, headers and audio alike, which libogg holds whole.
    u64 joined = 0;
    StreamFormat format{};
    Cost cost;
};

void checkHeader(Stream& stream, const VorbisBounds& bounds, Totals& totals) {
    const std::string& packet = stream.packet;
    if (stream.headers == 0) {
        stream.format = checkIdentification(packet, stream.packet_at);
    } else if (stream.headers == 1) {
        if (packet.compare(0, HEADER_TYPE_BYTES, "\x03vorbis") != 0)
            throw exception::Exception()
                << "its stream at byte " << stream.begins << " has no comment header";
        checkComments(packet, stream.packet_at, bounds, totals, stream.cost);
    } else {
        if (packet.compare(0, HEADER_TYPE_BYTES, "\x05vorbis") != 0)
            throw exception::Exception() << "its stream at byte " << stream.begins << " has no setup header";
        checkSetup(packet, stream.packet_at, stream.format, bounds, totals, stream.cost);
    }
}

// The page at `at` of the stream, its body at `body`: gathers the segments into the headers, as libogg
// joins them, and checks each header once it is whole.
void gatherHeaders(Stream& stream, const std::string& bytes, std::size_t at, std::size_t body,
                   const VorbisBounds& bounds, Totals& totals) {
    const util::ByteReader file(bytes);
    const bool continues = (file.byteAt(at + 5) & CONTINUES_PACKET) != 0;
    if (continues != stream.unfinished)
        throw exception::Exception() << "its page at byte " << at
                                     << (continues ? " continues no packet"
                                                   : " does not continue its stream's unfinished packet");
    const std::size_t segments = file.byteAt(at + 26);
    for (std::size_t i = 0; i < segments && stream.headers < HEADERS; ++i) {
        const std::size_t length = file.byteAt(at + PAGE_HEADER_BYTES + i);
        if (!stream.unfinished)
            stream.packet_at = body;
        stream.packet.append(bytes, body, length);
        body += length;
        stream.unfinished = length == 255;
        if (stream.unfinished)
            continue;
        checkHeader(stream, bounds, totals);
        std::string().swap(stream.packet);
        ++stream.headers;
    }
}

} // namespace

// Every page of the file, one after the other from its first byte, and every stream's headers checked: a
// chained or multiplexed stream brings a rate and a setup of its own. A page that libogg could find inside
// another, where libvorbisfile seeks, would go unchecked; a pattern that only looks like a page's start is
// data.
Vorbis _checkVorbis(const std::string& bytes, const VorbisBounds& bounds) {
    const util::ByteReader file(bytes);
    if (bytes.compare(0, 4, CAPTURE) != 0)
        throw exception::Exception() << "it is not an Ogg file";
    const std::vector<u64> pages = findPages(bytes, bounds.captures);
    std::vector<Stream> streams;
    Totals totals;
    u64 packet_max = 0;
    auto page = pages.begin();
    for (std::size_t at = 0; at < bytes.size();) {
        u64 end = 0;
        if (page == pages.end() || *page != at) {
            if (bytes.compare(at, 4, CAPTURE) != 0)
                throw exception::Exception() << "it holds no Ogg page at byte " << at;
            if (!pageEnd(bytes, at, end))
                throw exception::Exception() << "its page at byte " << at << " runs past the end of the file";
            throw exception::Exception() << "its page at byte " << at << " fails its checksum";
        }
        pageEnd(bytes, at, end);
        if (++page != pages.end() && *page < end)
            throw exception::Exception()
                << "its page at byte " << at << " holds another page at byte " << *page;
        const std::size_t body = at + PAGE_HEADER_BYTES + file.byteAt(at + 26);
        const bool begins = (file.byteAt(at + 5) & BEGINS_STREAM) != 0;
        if (at == 0 && !begins)
            throw exception::Exception() << "its first page does not begin a stream";
        const u32 serial = file.littleEndianAt(at + 14, 4);
        if (begins)
            streams.emplace_back(serial, at);
        // A stream that begins again under the same number is a new link of the chain.
        const auto stream = std::find_if(streams.rbegin(), streams.rend(),
                                         [&](const Stream& s) { return s.serial == serial; });
        if (stream != streams.rend()) {
            for (u32 i = 0; i < file.byteAt(at + 26); ++i) {
                const u32 length = file.byteAt(at + PAGE_HEADER_BYTES + i);
                stream->joined += length;
                if (stream->joined > bounds.packet_bytes)
                    throw exception::Exception()
                        << "its page at byte " << at << " brings a packet to " << stream->joined
                        << " bytes, more than " << bounds.packet_bytes;
                packet_max = std::max(packet_max, stream->joined);
                if (length < 255)
                    stream->joined = 0;
            }
            if (stream->headers < HEADERS)
                gatherHeaders(*stream, bytes, at, body, bounds, totals);
        }
        at = end;
    }
    Vorbis vorbis{};
    u64 decoding = 0;
    for (const Stream& stream : streams) {
        if (stream.headers < HEADERS) {
            if (stream.headers == 2 && stream.unfinished)
                throw exception::Exception()
                    << "its setup header at byte " << stream.packet_at << " ends early";
            throw exception::Exception()
                << "its stream at byte " << stream.begins << " ends before its headers";
        }
        vorbis.held_bytes += allocated(SETUP_BYTES) + stream.cost.held;
        const u64 samples = u64(stream.format.channels) * stream.format.blocksizes[1];
        decoding = std::max(decoding, stream.cost.decoding + 8 * allocated(samples * 4));
    }
    // libogg keeps room for the largest packet it joined, and its lacing, and a page and more to read.
    vorbis.held_bytes += decoding + DECODE_STATE_BYTES + allocated(packet_max) +
                         allocated(packet_max / 255 * 12) + 2 * allocated(PAGE_BYTES_MAX);
    return vorbis;
}

} // namespace audio
