#include "framework/audio/vorbis_check.h"

#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"
#include "framework/util/ByteReader.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace audio {

namespace {

const char* const CAPTURE = "OggS";
const std::size_t PAGE_HEADER_BYTES = 27;
const u8 CONTINUES_PACKET = 0x01;
const u8 BEGINS_STREAM = 0x02;
const std::size_t IDENTIFICATION_BYTES = 30;
const u32 HEADERS = 3;
// Each header begins with its type and "vorbis".
const std::size_t HEADER_TYPE_BYTES = 7;
const u32 CODEBOOK_SYNC = 0x564342;
const u32 CODEWORD_BITS_MAX = 32;

// The first packet of a Vorbis stream: type 1, "vorbis", a version, then the channels and the rate that
// the mixer converts from.
void checkIdentification(const std::string& bytes, std::size_t at, std::size_t length) {
    const util::ByteReader file(bytes);
    if (length < IDENTIFICATION_BYTES || bytes.compare(at, HEADER_TYPE_BYTES, "\x01vorbis") != 0)
        throw exception::Exception() << "its stream at byte " << at << " is not Vorbis";
    _requireMixable(file.byteAt(at + 11), file.littleEndianAt(at + 12, 4));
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

private:
    const std::string& packet;
    const std::string where;
    u64 at = 0;
};

// What the codebooks of the streams read so far add up to.
struct CodebookTotals {
    u64 codebooks = 0;
    u64 entries = 0;
    u64 values = 0;
};

void addToTotal(const HeaderBits& bits, u64& total, u64 more, u64 bound, const char* what) {
    total += more;
    if (total > bound)
        throw exception::Exception() << bits.name() << " brings its codebooks' " << what << " to " << total
                                     << ", more than " << bound;
}

u32 bitsFor(u32 value) {
    u32 bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

// The greatest number whose power of `dimensions` is at most `entries`: a lookup table of type 1 holds
// that many values, from which each dimension of an entry takes one.
u64 lookup1Values(u32 entries, u32 dimensions) {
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

// Reads one codebook whole, so that the next one is found where libvorbis finds it.
void checkCodebook(HeaderBits& bits, u32 index, const CodebookBounds& bounds, CodebookTotals& totals) {
    const auto malformed = [&]() -> exception::Exception {
        return exception::Exception() << bits.name() << " has a malformed codebook " << index;
    };
    if (bits.read(24) != CODEBOOK_SYNC)
        throw malformed() << ": no sync pattern";
    const u32 dimensions = bits.read(16);
    const u32 entries = bits.read(24);
    if (entries == 0 || entries > bounds.entries)
        throw exception::Exception() << bits.name() << " has codebook " << index << " of " << entries
                                     << " entries, outside 1 to " << bounds.entries;
    if (dimensions == 0 || dimensions > bounds.dimensions)
        throw exception::Exception() << bits.name() << " has codebook " << index << " of " << dimensions
                                     << " dimensions, outside 1 to " << bounds.dimensions;
    addToTotal(bits, totals.entries, entries, bounds.entries_total, "entries");
    if (bits.read(1) == 1) {
        // Ordered: runs of entries, each one bit longer than the last.
        u32 length = bits.read(5) + 1;
        for (u32 entry = 0; entry < entries; ++length) {
            if (length > CODEWORD_BITS_MAX)
                throw malformed() << ": its codewords pass " << CODEWORD_BITS_MAX << " bits";
            const u32 run = bits.read(bitsFor(entries - entry));
            if (run > entries - entry)
                throw malformed() << ": its lengths run past its entries";
            entry += run;
        }
    } else {
        const bool sparse = bits.read(1) == 1;
        for (u32 entry = 0; entry < entries; ++entry)
            if (!sparse || bits.read(1) == 1)
                bits.skip(5);
    }
    const u32 lookup = bits.read(4);
    if (lookup > 2)
        throw malformed() << ": its lookup type " << lookup << " is not 0, 1 or 2";
    if (lookup == 0)
        return;
    addToTotal(bits, totals.values, u64(entries) * dimensions, bounds.values_total, "vector values");
    bits.skip(64); // the least value and the step
    const u32 value_bits = bits.read(4) + 1;
    bits.skip(1);
    bits.skip((lookup == 1 ? lookup1Values(entries, dimensions) : u64(entries) * dimensions) * value_bits);
}

// The third header of a stream; past its codebooks libvorbis checks what it reads against them.
void checkSetup(const std::string& packet, std::size_t at, const CodebookBounds& bounds,
                CodebookTotals& totals) {
    std::ostringstream where;
    where << "its setup header at byte " << at;
    HeaderBits bits(packet, where.str());
    bits.skip(HEADER_TYPE_BYTES * 8);
    const u32 codebooks = bits.read(8) + 1;
    addToTotal(bits, totals.codebooks, codebooks, bounds.codebooks, "count");
    for (u32 i = 0; i < codebooks; ++i)
        checkCodebook(bits, i, bounds, totals);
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
};

void checkHeader(const Stream& stream, const CodebookBounds& bounds, CodebookTotals& totals) {
    const std::string& packet = stream.packet;
    if (stream.headers == 1 && packet.compare(0, HEADER_TYPE_BYTES, "\x03vorbis") != 0)
        throw exception::Exception() << "its stream at byte " << stream.begins << " has no comment header";
    if (stream.headers == 2) {
        if (packet.compare(0, HEADER_TYPE_BYTES, "\x05vorbis") != 0)
            throw exception::Exception() << "its stream at byte " << stream.begins << " has no setup header";
        checkSetup(packet, stream.packet_at, bounds, totals);
    }
}

// The page at `at` of the stream, its body at `body`: gathers the segments into the headers, as libogg
// joins them, and checks each header once it is whole.
void gatherHeaders(Stream& stream, const std::string& bytes, std::size_t at, std::size_t body,
                   const CodebookBounds& bounds, CodebookTotals& totals) {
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
// chained or multiplexed stream brings a rate and codebooks of its own. libvorbisfile finds pages by their
// capture pattern, also from any byte it seeks to, so no pattern may stand anywhere but at a page's start;
// a page hidden in another's body would go unchecked.
void _checkVorbis(const std::string& bytes, const CodebookBounds& bounds) {
    const util::ByteReader file(bytes);
    if (bytes.compare(0, 4, CAPTURE) != 0)
        throw exception::Exception() << "it is not an Ogg file";
    std::vector<Stream> streams;
    CodebookTotals totals;
    for (std::size_t at = 0; at < bytes.size();) {
        if (!file.holds(at, PAGE_HEADER_BYTES) || bytes.compare(at, 4, CAPTURE) != 0)
            throw exception::Exception() << "it holds no Ogg page at byte " << at;
        const std::size_t segments = file.byteAt(at + 26);
        const std::size_t body = at + PAGE_HEADER_BYTES + segments;
        if (body > bytes.size())
            throw exception::Exception() << "its page at byte " << at << " runs past the end of the file";
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i)
            length += file.byteAt(at + PAGE_HEADER_BYTES + i);
        if (length > bytes.size() - body)
            throw exception::Exception() << "its page at byte " << at << " runs past the end of the file";
        const std::size_t hidden = bytes.find(CAPTURE, at + 1);
        if (hidden < body + length)
            throw exception::Exception() << "its page at byte " << at << " holds another page's start";
        const bool begins = (file.byteAt(at + 5) & BEGINS_STREAM) != 0;
        if (at == 0 && !begins)
            throw exception::Exception() << "its first page does not begin a stream";
        const u32 serial = file.littleEndianAt(at + 14, 4);
        if (begins) {
            checkIdentification(bytes, body, length);
            streams.emplace_back(serial, at);
        }
        // A stream that begins again under the same number is a new link of the chain.
        const auto stream = std::find_if(streams.rbegin(), streams.rend(),
                                         [&](const Stream& s) { return s.serial == serial; });
        if (stream != streams.rend() && stream->headers < HEADERS)
            gatherHeaders(*stream, bytes, at, body, bounds, totals);
        at = body + length;
    }
    for (const Stream& stream : streams) {
        if (stream.headers == HEADERS)
            continue;
        if (stream.headers == 2 && stream.unfinished)
            throw exception::Exception() << "its setup header at byte " << stream.packet_at << " ends early";
        throw exception::Exception() << "its stream at byte " << stream.begins << " ends before its headers";
    }
}

} // namespace audio
