#include "framework/gfx/image_check.h"

#include "framework/gfx/Bmp.h"
#include "framework/util/ByteReader.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
const u64 PNG_SIGNATURE_SIZE = 8;
// A BMP's file header; the size of the information header that follows tells its layout.
const u64 BMP_FILE_HEADER = 14;
const u32 BMP_CORE_HEADER = 12;
const u64 BMP_INFO_FIELDS = 40;
// Red, green, blue and alpha.
const u64 BMP_MASKS = 16;
const u32 BMP_RGB = 0;
const u32 BMP_RLE8 = 1;
const u32 BMP_RLE4 = 2;
const u32 BMP_BITFIELDS = 3;

// The pixel layouts that BMP defines and its decoder reads: any other would have it make a surface of
// no bytes a pixel, or run codes into a surface of the wrong depth.
bool isBmpLayout(u32 bits, u32 compression) {
    switch (compression) {
    case BMP_RGB:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BMP_RLE8:
        return bits == 8;
    case BMP_RLE4:
        return bits == 4;
    case BMP_BITFIELDS:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

std::optional<gfx::ImageHead> readBmpHead(const util::ByteReader& bytes) {
    const u64 size = bytes.size();
    gfx::ImageHead head{gfx::ImageType::BMP, gfx::ImageSize{0, 0}};
    const u32 infosize = bytes.littleEndianAt(BMP_FILE_HEADER, 4);
    const bool core = infosize == BMP_CORE_HEADER;
    u32 colours = 0;
    if (core) {
        if (size < 26)
            return std::nullopt;
        head.size = gfx::ImageSize{bytes.littleEndianAt(18, 2), bytes.littleEndianAt(20, 2)};
        head.bits = bytes.littleEndianAt(24, 2);
    } else {
        // The decoder reads the fields of a 40-byte header whatever size the header states.
        if (size < 34)
            return std::nullopt;
        head.size = gfx::ImageSize{s32(bytes.littleEndianAt(18, 4)), s32(bytes.littleEndianAt(22, 4))};
        head.bits = bytes.littleEndianAt(28, 2);
        head.compression = bytes.littleEndianAt(30, 4);
        colours = size >= 50 ? bytes.littleEndianAt(46, 4) : 0;
    }
    if (!isBmpLayout(head.bits, head.compression))
        return std::nullopt;
    // The decoder fills a palette of 2^bits colours with as many as the header names.
    if (head.bits <= 8 && colours > (1u << head.bits))
        return std::nullopt;
    // What the decoder reads before the pixels, each byte of it from the file: the whole header, the
    // channel masks after its first 40 bytes where it takes them from the file, and the palette.
    const u32 offset = bytes.littleEndianAt(10, 4);
    const u64 fields = core ? BMP_CORE_HEADER : BMP_INFO_FIELDS;
    head.headerend = BMP_FILE_HEADER + std::max<u64>(infosize, fields);
    if ((head.bits == 16 || head.bits == 32) &&
        (head.compression == BMP_BITFIELDS || offset != BMP_FILE_HEADER + infosize))
        head.headerend = std::max<u64>(head.headerend, BMP_FILE_HEADER + BMP_INFO_FIELDS + BMP_MASKS);
    if (head.bits <= 8)
        head.headerend += u64(colours != 0 ? colours : 1u << head.bits) * (core ? 3 : 4);
    // Without an offset the pixels follow what was read before them.
    head.start = offset != 0 ? offset : head.headerend;
    return head;
}

bool pngIsWhole(const util::ByteReader& bytes, const std::string& text) {
    const u64 size = bytes.size();
    for (u64 at = PNG_SIGNATURE_SIZE; at + 8 <= size;) {
        const u64 length = bytes.bigEndianAt(at, 4);
        // Length, type, data and checksum.
        const u64 next = at + 12 + length;
        if (length > 0x7FFFFFFF || next > size)
            return false;
        if (text.compare(at + 4, 4, "IEND") == 0)
            return true;
        at = next;
    }
    return false;
}

// Whether the run-length codes from `at` on reach the code that ends the bitmap inside the file, which
// the decoder reads up to, whatever the rows before it held.
bool runsAreWhole(const util::ByteReader& bytes, u64 at, bool fourbits) {
    while (bytes.holds(at, 2)) {
        const u32 count = bytes.byteAt(at);
        const u32 code = bytes.byteAt(at + 1);
        at += 2;
        // A run of one value, or an escape: end of row, end of bitmap, a move, or pixels as they are,
        // padded to 16 bits.
        if (count != 0 || code == 0)
            continue;
        if (code == 1)
            return true;
        if (code == 2)
            at += 2;
        else
            at += u64((fourbits ? (code + 1) / 2 : code) + 1) / 2 * 2;
    }
    return false;
}

bool bmpIsWhole(const util::ByteReader& bytes, const gfx::ImageHead& head) {
    if (head.headerend > bytes.size())
        return false;
    if (head.compression == BMP_RLE8 || head.compression == BMP_RLE4)
        return runsAreWhole(bytes, head.start, head.compression == BMP_RLE4);
    // Rows padded to four bytes; the sides are checked, so nothing here can wrap.
    const u64 row = (head.size.absoluteWidth() * head.bits + 31) / 32 * 4;
    return head.start <= bytes.size() && row * head.size.absoluteHeight() <= bytes.size() - head.start;
}

} // namespace

namespace gfx {

u64 ImageSize::absoluteWidth() const {
    return static_cast<u64>(std::llabs(width));
}

u64 ImageSize::absoluteHeight() const {
    return static_cast<u64>(std::llabs(height));
}

std::optional<ImageHead> readImageHead(const std::string& bytes) {
    const util::ByteReader reader(bytes);
    if (reader.size() >= 24 && bytes.compare(0, PNG_SIGNATURE_SIZE, PNG_SIGNATURE, PNG_SIGNATURE_SIZE) == 0 &&
        bytes.compare(12, 4, "IHDR") == 0)
        return ImageHead{ImageType::PNG, ImageSize{reader.bigEndianAt(16, 4), reader.bigEndianAt(20, 4)}};
    if (reader.size() < BMP_FILE_HEADER + 4 || bytes.compare(0, 2, "BM") != 0)
        return std::nullopt;
    return readBmpHead(reader);
}

bool imageIsWhole(const std::string& bytes, const ImageHead& head) {
    const util::ByteReader reader(bytes);
    return head.type == ImageType::PNG ? pngIsWhole(reader, bytes) : bmpIsWhole(reader, head);
}

std::optional<std::string> imageSizeRefusal(const ImageSize& size) {
    const std::string stated = "its size '" + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.absoluteWidth() > IMAGE_SIDE_MAX || size.absoluteHeight() > IMAGE_SIDE_MAX)
        return stated + "' is above '" + std::to_string(IMAGE_SIDE_MAX) + "x" +
               std::to_string(IMAGE_SIDE_MAX) + "'";
    if (size.absoluteWidth() * size.absoluteHeight() > IMAGE_PIXELS_MAX)
        return stated + "' is above '" + std::to_string(IMAGE_PIXELS_MAX) + "' pixels";
    return std::nullopt;
}

} // namespace gfx
