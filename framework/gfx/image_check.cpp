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
// Red, green and blue: the masks that follow a header too short to hold them.
const u64 BMP_FILE_MASKS = 12;
const u32 BMP_HEADER_WITH_MASKS = 52;
const u32 PNG_GREY = 0;
const u32 PNG_RGB = 2;
const u32 PNG_PALETTE = 3;
const u32 PNG_GREY_ALPHA = 4;
const u32 PNG_RGBA = 6;
// The surface of the screen's format with per-pixel alpha, where a decoded image has an alpha channel.
const u32 ALPHA_SCREEN_BYTES = 4;
// What a decoder holds whatever the image's size: zlib's state and window, libpng's and SDL_image's own
// structures, a palette.
const u64 DECODER_FIXED_BYTES = u64(256) << 10;
// libpng's rows, each of at most 8 bytes a pixel (16-bit RGBA) before and after its transformations: the
// row, the previous row for the filters, and their transformed twins.
const u64 PNG_DECODER_ROWS = 4;
const u64 PNG_ROW_PIXEL_BYTES = 8;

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
    if (head.compression == BMP_BITFIELDS && infosize < BMP_HEADER_WITH_MASKS)
        head.masksend = BMP_FILE_HEADER + std::max<u64>(infosize, BMP_INFO_FIELDS) + BMP_FILE_MASKS;
    return head;
}

// What a walk of a PNG's chunks finds: whether they reach the end chunk inside the file; whether a
// transparency chunk of the length that the colour type `colourtype` gives it comes before the pixels, as
// the decoder takes one; and whether that chunk gives a palette more than one colour key.
struct PngWalk {
    bool ended = false;
    bool transparency = false;
    bool translucent = false;
};

// SDL_image keys a palette on its one fully transparent entry; partly transparent entries, or more than
// one transparent, have it widen the image to RGBA.
bool isTranslucentPalette(const util::ByteReader& bytes, u64 at, u64 length) {
    u32 transparent = 0;
    for (u64 i = 0; i < length; ++i) {
        const u32 alpha = bytes.byteAt(at + i);
        if (alpha != 0 && alpha != 255)
            return true;
        transparent += alpha == 0 ? 1 : 0;
    }
    return transparent > 1;
}

bool isTransparencyLength(u32 colourtype, u64 length) {
    switch (colourtype) {
    case PNG_GREY:
        return length == 2;
    case PNG_RGB:
        return length == 6;
    case PNG_PALETTE:
        return length >= 1 && length <= 256;
    default:
        return false;
    }
}

PngWalk walkPng(const util::ByteReader& bytes, const std::string& text, u32 colourtype) {
    PngWalk walk;
    bool pixels = false;
    const u64 size = bytes.size();
    for (u64 at = PNG_SIGNATURE_SIZE; at + 8 <= size;) {
        const u64 length = bytes.bigEndianAt(at, 4);
        // Length, type, data and checksum.
        const u64 next = at + 12 + length;
        if (length > 0x7FFFFFFF || next > size)
            return walk;
        if (text.compare(at + 4, 4, "IEND") == 0) {
            walk.ended = true;
            return walk;
        }
        if (text.compare(at + 4, 4, "IDAT") == 0)
            pixels = true;
        else if (text.compare(at + 4, 4, "tRNS") == 0 && !pixels && !walk.transparency &&
                 isTransparencyLength(colourtype, length)) {
            walk.transparency = true;
            walk.translucent = colourtype == PNG_PALETTE && isTranslucentPalette(bytes, at + 8, length);
        }
        at = next;
    }
    return walk;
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
        bytes.compare(12, 4, "IHDR") == 0) {
        ImageHead head{ImageType::PNG, ImageSize{reader.bigEndianAt(16, 4), reader.bigEndianAt(20, 4)}};
        // The rest of the header chunk, where the file holds it: what a decoder of a cut one would refuse.
        if (reader.holds(24, 5)) {
            head.bits = reader.byteAt(24);
            head.colourtype = reader.byteAt(25);
            head.interlaced = reader.byteAt(28) != 0;
        }
        const PngWalk walk = walkPng(reader, bytes, head.colourtype);
        head.transparency = walk.transparency;
        head.translucent = walk.translucent;
        return head;
    }
    if (reader.size() < BMP_FILE_HEADER + 4 || bytes.compare(0, 2, "BM") != 0)
        return std::nullopt;
    return readBmpHead(reader);
}

bool imageIsWhole(const std::string& bytes, const ImageHead& head) {
    const util::ByteReader reader(bytes);
    return head.type == ImageType::PNG ? walkPng(reader, bytes, head.colourtype).ended
                                       : bmpIsWhole(reader, head);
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

std::optional<std::string> imageLayoutRefusal(const ImageHead& head) {
    // SDL_image gives the grey and alpha bytes that libpng makes of it the masks of red and green.
    if (head.type == ImageType::PNG && head.colourtype == PNG_GREY && head.transparency)
        return std::string("it is a grey PNG with a transparent shade, which its decoder does not read");
    if (head.type == ImageType::BMP && head.start < head.masksend)
        return "its pixels at byte '" + std::to_string(head.start) +
               "' start inside its channel masks, which end at byte '" + std::to_string(head.masksend) + "'";
    return std::nullopt;
}

ImageCost imageCost(const ImageHead& head, u64 filebytes, u32 screenbytes) {
    const u64 width = head.size.absoluteWidth();
    const u64 height = head.size.absoluteHeight();
    // The decoder's surface: a PNG's samples cut to 8 bits, a palette or grey in one byte, grey with
    // alpha and a translucent palette as RGBA; a BMP of up to 8 bits in one byte, the others as stored,
    // 32 bits with alpha (as those without an alpha mask are the few).
    u32 decoded = 0;
    bool alpha = false;
    if (head.type == ImageType::PNG) {
        alpha = head.colourtype == PNG_GREY_ALPHA || head.colourtype == PNG_RGBA || head.translucent;
        decoded = alpha ? 4 : head.colourtype == PNG_RGB ? 3 : 1;
    } else {
        alpha = head.bits == 32;
        decoded = head.bits <= 8 ? 1 : head.bits / 8;
    }
    // Rows of surfaces padded to four bytes.
    const auto surface = [&](u64 pixelbytes) { return (width * pixelbytes + 3) / 4 * 4 * height; };
    const u64 converted = surface(alpha ? ALPHA_SCREEN_BYTES : screenbytes);
    u64 decoder = DECODER_FIXED_BYTES;
    if (head.type == ImageType::PNG)
        decoder += PNG_DECODER_ROWS * (width * PNG_ROW_PIXEL_BYTES + 64) + height * sizeof(void*);
    return ImageCost{filebytes + surface(decoded) + decoder + converted, converted};
}

} // namespace gfx
