/*
 * Builds PNG and BMP files byte by byte for image tests. PNG chunks get their CRC, and image data
 * is wrapped in a zlib stream of stored blocks. zeroRows and pngZeroRows size all-zero filtered
 * rows, per Adam7 pass when interlaced, and pngOfZeros joins them into a whole file. bmpFile
 * writes either a 12-byte core header or a longer info header padded to the size asked.
 */
#include "tests/support/ImageBytes.h"

#include "tests/support/Audio.h"

#include <algorithm>
#include <cstddef>

namespace {

u32 crc32(const std::string& data) {
    u32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        crc ^= static_cast<u8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    // Starts from all ones and inverts at the end, the CRC-32 that PNG chunks carry.
    return ~crc;
}

u32 channelsOf(u32 colourtype) {
    // PNG colour types: 2 is RGB, 4 grey with alpha, 6 RGBA; greyscale and palette images take one
    // sample.
    switch (colourtype) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// The filtered rows of an image of `width` x `height` in the layout's samples, all 0.
std::string zeroRows(const test::PngLayout& layout, u64 width, u64 height) {
    // An empty pass contributes no rows and no filter bytes.
    if (width == 0 || height == 0)
        return "";
    const u64 bits = width * channelsOf(layout.colourtype) * layout.depth;
    // Each row is one filter byte plus its bits rounded up to bytes, e.g. 3 RGB pixels at depth 8:
    // 72 bits, 9 + 1 = 10 bytes.
    return std::string(static_cast<std::size_t>((1 + (bits + 7) / 8) * height), '\0');
}

} // namespace

namespace test {

std::string bigEndian(u32 value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
    return out;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The length counts only the data, while the CRC covers type and data.
    return bigEndian(static_cast<u32>(data.size())) + body + bigEndian(crc32(body));
}

std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // A do loop, so empty input still gives one final empty block. Each block holds at most 65535
    // bytes, e.g. 70000 bytes as 65535 and 4465.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += littleEndian(static_cast<u32>(length), 2);
        // Each block's length is followed by its one's complement.
        out += littleEndian(static_cast<u32>(~length & 0xFFFF), 2);
        out += raw.substr(at, length);
        at += length;
    } while (at < raw.size());
    u32 a = 1;
    u32 b = 0;
    for (const char byte : raw) {
        // Adler-32: a starts at 1, b sums the values of a, both modulo 65521; they are appended
        // big-endian as b then a.
        a = (a + static_cast<u8>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return out + bigEndian(b << 16 | a);
}

std::string pngFile(const PngLayout& layout, const std::string& chunks) {
    const std::string header =
        bigEndian(layout.width) + bigEndian(layout.height) +
        std::string{static_cast<char>(layout.depth), static_cast<char>(layout.colourtype), 0, 0,
                    static_cast<char>(layout.interlaced ? 1 : 0)};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + chunks;
}

std::string pngZeroRows(const PngLayout& layout) {
    if (!layout.interlaced)
        return zeroRows(layout, layout.width, layout.height);
    // Adam7: each pass's first column and row, and its steps across and down.
    const u32 passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string rows;
    for (const auto& pass : passes) {
        // Columns from the pass's start at its step, rounded up, e.g. width 5 in the pass starting
        // at 4 with step 8: (5 - 4 + 7) / 8 = 1; width 4 gives none.
        const u64 width = layout.width > pass[0] ? (u64(layout.width) - pass[0] + pass[2] - 1) / pass[2] : 0;
        const u64 height =
            layout.height > pass[1] ? (u64(layout.height) - pass[1] + pass[3] - 1) / pass[3] : 0;
        rows += zeroRows(layout, width, height);
    }
    return rows;
}

std::string pngOfZeros(const PngLayout& layout, const std::string& before) {
    // before goes between IHDR and IDAT, e.g. a palette chunk.
    return pngFile(layout, before + pngChunk("IDAT", zlibStored(pngZeroRows(layout))) + pngChunk("IEND", ""));
}

std::string bmpFile(u32 infosize, s32 width, s32 height, u32 bits, u32 compression, u32 colours,
                    const std::string& between, const std::string& pixels) {
    // The pixels start after the 14-byte file header, the info header and between.
    const u32 offset = 14 + infosize + static_cast<u32>(between.size());
    std::string info = littleEndian(infosize, 4);
    if (infosize == 12) {
        info += littleEndian(static_cast<u32>(width), 2) + littleEndian(static_cast<u32>(height), 2) +
                littleEndian(1, 2) + littleEndian(bits, 2);
    } else {
        info += littleEndian(static_cast<u32>(width), 4) + littleEndian(static_cast<u32>(height), 4) +
                littleEndian(1, 2) + littleEndian(bits, 2) + littleEndian(compression, 4) +
                littleEndian(static_cast<u32>(pixels.size()), 4) + littleEndian(2835, 4) +
                littleEndian(2835, 4) + littleEndian(colours, 4) + littleEndian(0, 4);
        // Sizes above 40 are padded with zeros; smaller ones cut the fields short.
        info.resize(infosize, '\0');
    }
    return "BM" + littleEndian(offset + static_cast<u32>(pixels.size()), 4) + littleEndian(0, 4) +
           littleEndian(offset, 4) + info + between + pixels;
}

std::string bmpPalette(const std::vector<u32>& colours, u32 entrybytes) {
    std::string palette;
    for (const u32 colour : colours)
        palette += littleEndian(colour >> 8 & 0xFFFFFF, 3) + std::string(entrybytes - 3, '\0');
    return palette;
}

} // namespace test
