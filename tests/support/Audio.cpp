/*
 * Builds audio test files in memory: WAV files from RIFF chunks, and Ogg streams whose pages are
 * laced, numbered and given checksums. oggPages and sealPage hold the page layout, which headersOf
 * and pageLength read back. respanVorbisHeaders uses them to rebuild an encoded file's header
 * pages. writeWav and writeOgg put a tone on disk, the latter via the oggenc tool. waitFor polls a
 * condition against real time.
 */
#include "tests/support/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace test {

namespace {

const double PI = std::acos(-1.0);

void put(std::string& out, u32 value, int bytes) {
    out += littleEndian(value, bytes);
}

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no reflection, starting at 0.
u32 oggChecksum(const std::string& bytes, std::size_t at, std::size_t length) {
    u32 crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<u32>(static_cast<u8>(bytes[at + i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

std::size_t pageLength(const std::string& ogg, std::size_t at) {
    // Byte 26 holds the segment count and the lacing values follow from 27, as oggPages writes
    // them. E.g. two segments of 255 and 10 give 27 + 2 + 265 = 294 bytes.
    const std::size_t segments = static_cast<u8>(ogg[at + 26]);
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments && at + 27 + i < ogg.size(); ++i)
        length += static_cast<u8>(ogg[at + 27 + i]);
    // A page cut short ends at the end of the text.
    return std::min(length, ogg.size() - at);
}

void sealPage(std::string& ogg, std::size_t at, std::size_t length) {
    // Offset 22 holds the checksum: 4 bytes "OggS", a version byte, the flags and 8 more bytes,
    // then 4 each of serial and sequence.
    ogg.replace(at + 22, 4, std::string(4, '\0'));
    ogg.replace(at + 22, 4, littleEndian(oggChecksum(ogg, at, length), 4));
}

u32 littleEndianAt(const std::string& bytes, std::size_t at) {
    u32 value = 0;
    // Reads from the highest byte down, so the first byte ends lowest.
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<u8>(bytes[at + i]);
    return value;
}

// The first three packets, and in `audio_at` the page after them: encoders end a page with the headers.
std::vector<std::string> headersOf(const std::string& ogg, std::size_t& audio_at) {
    std::vector<std::string> packets(1);
    for (std::size_t at = 0; at < ogg.size() && packets.size() <= 3;) {
        const std::size_t segments = static_cast<u8>(ogg[at + 26]);
        std::size_t body = at + 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t length = static_cast<u8>(ogg[at + 27 + i]);
            packets.back() += ogg.substr(body, length);
            body += length;
            // A lacing value below 255 ends a packet, so the next segment starts a new one.
            if (length < 255)
                packets.emplace_back();
        }
        at = body;
        audio_at = at;
    }
    // Four entries with an empty last one means the third packet closed exactly at a page's end.
    if (packets.size() != 4 || !packets.back().empty())
        throw std::runtime_error("the headers do not end a page");
    packets.pop_back();
    return packets;
}

// Pages of `packets` laced in order, numbered from `sequence` on.
std::string oggPages(u32 serial, u32& sequence, u8 flags, const std::vector<std::string>& packets,
                     std::size_t segments_per_page) {
    std::string lacing;
    std::string data;
    for (const std::string& packet : packets) {
        // A 600-byte packet laces as 255, 255, 90; one of 510 bytes as 255, 255, 0, so the zero
        // marks its end.
        lacing += std::string(packet.size() / 255, '\xff') + static_cast<char>(packet.size() % 255);
        data += packet;
    }
    std::string pages;
    for (std::size_t segment = 0, at = 0; segment < lacing.size(); segment += segments_per_page) {
        const std::string laced = lacing.substr(segment, segments_per_page);
        std::size_t length = 0;
        for (const char value : laced)
            length += static_cast<u8>(value);
        // A page whose previous segment was 255 carries on a packet, so the continuation flag, bit
        // 1, is set.
        const bool continues = segment > 0 && lacing[segment - 1] == '\xff';
        std::string page = std::string("OggS\0", 5) + static_cast<char>(flags | (continues ? 1 : 0)) +
                           std::string(8, '\0') + littleEndian(serial, 4) + littleEndian(sequence++, 4) +
                           std::string(4, '\0') + static_cast<char>(laced.size()) + laced +
                           data.substr(at, length);
        // The checksum is computed over the finished page, whose field was laid down as zeros.
        sealPage(page, 0, page.size());
        pages += page;
        at += length;
    }
    return pages;
}

} // namespace

std::string littleEndian(u32 value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// 1764 bytes are 882 16-bit mono samples: 40 ms at 22050 Hz.
const std::string WAV_SAMPLES(1764, '\0');

std::string riffChunk(const std::string& name, const std::string& body) {
    return name + littleEndian(static_cast<u32>(body.size()), 4) + body;
}

std::string fmtChunk(const WavFormat& f) {
    // The byte rate is rate × block, e.g. 22050 × 2 = 44100 for the defaults.
    return riffChunk("fmt ", littleEndian(f.format, 2) + littleEndian(f.channels, 2) +
                                 littleEndian(f.rate, 4) + littleEndian(f.rate * f.block, 4) +
                                 littleEndian(f.block, 2) + littleEndian(f.bits, 2));
}

std::string riff(const std::string& chunks) {
    // The RIFF size counts "WAVE" and the chunks, not the first 8 bytes.
    return "RIFF" + littleEndian(static_cast<u32>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string wave(const WavFormat& format, const std::string& samples) {
    return riff(fmtChunk(format) + riffChunk("data", samples));
}

std::size_t oggIdentification(const std::string& ogg) {
    return 27 + static_cast<u8>(ogg[26]);
}

std::string withOggFormat(std::string ogg, u32 channels, u32 rate) {
    // Works on the first page's first packet: byte 11 of it holds the channels, bytes 12 to 15 the
    // rate.
    ogg[oggIdentification(ogg) + 11] = static_cast<char>(channels);
    ogg.replace(oggIdentification(ogg) + 12, 4, littleEndian(rate, 4));
    resealOggPages(ogg);
    return ogg;
}

void resealOggPages(std::string& ogg) {
    // Stops when fewer than 27 bytes, a page header, remain; each next search starts after the
    // page just sealed.
    for (std::size_t at = ogg.find("OggS"); at != std::string::npos && ogg.size() - at >= 27;) {
        const std::size_t length = pageLength(ogg, at);
        sealPage(ogg, at, length);
        at = ogg.find("OggS", at + length);
    }
}

void VorbisBits::put(u32 value, u32 count) {
    for (u32 i = 0; i < count; ++i, ++used) {
        if (used % 8 == 0)
            packed += '\0';
        // Bit i of value goes to bit used % 8 of the last byte, with a new zero byte whenever used
        // reaches a multiple of 8. E.g. put(5, 3) then put(1, 2) give one byte of 13.
        packed.back() = static_cast<char>(packed.back() | (((value >> i) & 1) << (used % 8)));
    }
}

const std::string& VorbisBits::bytes() const {
    return packed;
}

std::string oggStream(u32 serial, const std::vector<std::string>& packets, std::size_t segments_per_page) {
    const u8 begins = 0x02;
    u32 sequence = 0;
    // Only the first page carries 0x02, and sequence is shared, so the two calls number their
    // pages 0, 1, 2 and on.
    const std::string first = oggPages(serial, sequence, begins, {packets.at(0)}, 255);
    return first + oggPages(serial, sequence, 0, {packets.begin() + 1, packets.end()}, segments_per_page);
}

std::vector<std::string> vorbisHeaders(const std::string& ogg) {
    std::size_t audio_at = 0;
    return headersOf(ogg, audio_at);
}

std::string respanVorbisHeaders(const std::string& ogg, std::size_t segments_per_page) {
    std::size_t audio_at = 0;
    const std::vector<std::string> headers = headersOf(ogg, audio_at);
    // Offset 14 of the first page holds the stream's serial.
    std::string respanned = oggStream(littleEndianAt(ogg, 14), headers, segments_per_page);
    // The last "OggS" found is the last header page; its sequence number at offset 18 plus 1
    // starts the audio pages.
    u32 sequence = littleEndianAt(respanned, respanned.rfind("OggS") + 18) + 1;
    for (std::size_t at = audio_at; at < ogg.size();) {
        const std::size_t length = pageLength(ogg, at);
        std::string page = ogg.substr(at, length);
        // Each audio page is copied as is, only renumbered and then resealed.
        page.replace(18, 4, littleEndian(sequence++, 4));
        sealPage(page, 0, length);
        respanned += page;
        at += length;
    }
    return respanned;
}

std::string writeWav(const TempDir& dir, const std::string& name, u32 milliseconds, u32 rate, u32 channels) {
    // E.g. 100 ms at 22050 Hz is 2205 samples, each written once per channel with an amplitude of
    // 8000.
    const u32 samples = rate * milliseconds / 1000;
    std::string data;
    for (u32 i = 0; i < samples; ++i)
        for (u32 c = 0; c < channels; ++c)
            put(data, static_cast<u16>(static_cast<s16>(8000 * std::sin(2 * PI * 440 * i / rate))), 2);

    std::string wav = "RIFF";
    // 36 counts the header after this field: "WAVE", the 24-byte fmt chunk and the data chunk's
    // 8-byte header.
    put(wav, 36 + static_cast<u32>(data.size()), 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, channels, 2);
    put(wav, rate, 4);
    put(wav, rate * channels * 2, 4);
    put(wav, channels * 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, static_cast<u32>(data.size()), 4);
    return dir.write(name, wav + data);
}

std::string writeOgg(const TempDir& dir, const std::string& name, u32 milliseconds, u32 rate, u32 channels,
                     const std::string& options) {
    const std::string wav = writeWav(dir, name + ".wav", milliseconds, rate, channels);
    std::string ogg = dir.file(name);
    // Paths sit in single quotes for the shell; options stay unquoted so they can carry several
    // flags. The WAV written first stays in the folder as name.wav.
    const std::string command = "oggenc -Q " + options + " -o '" + ogg + "' '" + wav + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot encode " + ogg + " (is vorbis-tools installed?)");
    return ogg;
}

bool waitFor(const std::function<bool()>& done, u32 limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    // The condition is checked before the deadline, so one already true answers true even with a
    // limit of 0. steady_clock ignores the test clock.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test
