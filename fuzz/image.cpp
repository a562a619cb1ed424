#include "fuzz/image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

namespace {

enum Transparency { OPAQUE, KEYED, TRANSLUCENT };

struct PngLayout {
    unsigned depth;
    uint8_t colourtype;
    Transparency transparency;
    // The chunks writers add beside the pixels: resolution, texts, gamma, chromaticities, colour space,
    // time, background.
    bool described;
};

// By family (grey, colour, alpha) and layout.
const PngLayout PNG_LAYOUTS[3][8] = {
    {{8, 0, OPAQUE, false},
     {16, 0, OPAQUE, false},
     {1, 0, OPAQUE, false},
     {2, 0, OPAQUE, false},
     {4, 0, OPAQUE, false},
     {8, 3, OPAQUE, false},
     {4, 3, OPAQUE, false},
     {2, 3, OPAQUE, false}},
    {{8, 2, OPAQUE, false},
     {16, 2, OPAQUE, false},
     {8, 2, KEYED, false},
     {16, 2, KEYED, false},
     {8, 3, KEYED, false},
     {4, 3, KEYED, false},
     {8, 3, TRANSLUCENT, false},
     {4, 3, TRANSLUCENT, false}},
    {{8, 6, OPAQUE, false},
     {16, 6, OPAQUE, false},
     {8, 4, OPAQUE, false},
     {16, 4, OPAQUE, false},
     {8, 6, OPAQUE, true},
     {16, 4, OPAQUE, true},
     {16, 6, OPAQUE, true},
     {8, 3, TRANSLUCENT, true}},
};

struct BmpLayout {
    uint32_t infosize;
    unsigned bits;
    // 0 plain, 1 runs of 8 bits, 2 runs of 4 bits, 3 channel masks.
    uint32_t compression;
};

const BmpLayout BMP_LAYOUTS[16] = {
    {40, 24, 0}, {12, 24, 0}, {40, 1, 0},  {12, 1, 0},   {40, 4, 0}, {12, 4, 0}, {40, 8, 0},  {12, 8, 0},
    {40, 16, 0}, {40, 16, 3}, {40, 32, 0}, {124, 32, 3}, {40, 8, 1}, {40, 4, 2}, {124, 8, 1}, {124, 16, 3},
};

unsigned channelsOf(uint8_t colourtype) {
    static const unsigned channels[] = {1, 0, 3, 1, 2, 0, 4};
    return channels[colourtype];
}

void put32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xff);
}

void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xff);
}

void putChunk(std::string& out, const char* type, const std::string& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    const std::string typed = type + body;
    out += typed;
    put32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

struct Shape {
    uint32_t width;
    uint32_t height;
    // Interlaced, or stored top row first.
    bool reordered;
    unsigned step;
    // Rows written; fewer than `height` when the image is cut.
    uint32_t rows;
};

// A pixel of row `row`: `samples` samples of `bytes` bytes each, all of the row's colour; below 8 bits a
// pixel, the byte that every byte of the row repeats.
std::vector<uint8_t> pixelOf(const Shape& shape, uint32_t row, unsigned samples, unsigned bytes) {
    std::vector<uint8_t> pixel;
    for (unsigned s = 0; s < samples; ++s)
        for (unsigned b = 0; b < bytes; ++b)
            pixel.push_back(static_cast<uint8_t>(row * shape.step + s * 85));
    return pixel;
}

// Fills `size` bytes with `pixel` repeated, doubling what is written, so that a large image is quick to make.
void fillRow(uint8_t* row, size_t size, const std::vector<uint8_t>& pixel) {
    // An empty row (of no pixels) may have no bytes to point at.
    if (size == 0)
        return;
    const size_t first = std::min(pixel.size(), size);
    std::memcpy(row, pixel.data(), first);
    for (size_t done = first; done < size; done *= 2)
        std::memcpy(row + done, row, std::min(done, size - done));
}

// The chunks before the pixels: a palette, a transparency chunk, and those that describe the image.
std::string pngExtras(const Shape& shape, const PngLayout& layout) {
    std::string out;
    if (layout.described) {
        putChunk(out, "pHYs", std::string("\0\0\x0b\x13\0\0\x0b\x13\x01", 9));
        putChunk(out, "tEXt", std::string("Title\0image", 11));
        const std::string text(64, 't');
        std::vector<Bytef> packed(compressBound(static_cast<uLong>(text.size())));
        uLongf length = static_cast<uLongf>(packed.size());
        compress(packed.data(), &length, reinterpret_cast<const Bytef*>(text.data()),
                 static_cast<uLong>(text.size()));
        putChunk(out, "zTXt",
                 std::string("Comment\0\0", 9) + std::string(packed.begin(), packed.begin() + length));
        putChunk(out, "iTXt", std::string("Author\0\0\0en\0Author\0text", 23));
        putChunk(out, "gAMA", std::string("\0\0\xb1\x8f", 4));
        putChunk(
            out, "cHRM",
            std::string("\0\0z&\0\0\x80\x84\0\0\xfa\0\0\0\x80\xe8\0\0u0\0\0\xea`\0\0:\x98\0\0\x17p", 32));
        putChunk(out, "sRGB", std::string(1, '\0'));
        putChunk(out, "tIME", std::string("\x07\xea\x01\x02\x03\x04\x05", 7));
    }
    if (layout.colourtype == 3) {
        const unsigned entries = 1u << layout.depth;
        std::string palette;
        std::string alphas;
        for (unsigned i = 0; i < entries; ++i) {
            palette +=
                {static_cast<char>(i * shape.step), static_cast<char>(255 - i), static_cast<char>(i * 3)};
            alphas += static_cast<char>(i * 255 / (entries - 1));
        }
        putChunk(out, "PLTE", palette);
        if (layout.transparency == KEYED)
            putChunk(out, "tRNS", std::string("\xff\0", 2));
        else if (layout.transparency == TRANSLUCENT)
            putChunk(out, "tRNS", alphas);
    } else if (layout.transparency == KEYED) {
        std::string key;
        for (unsigned c = 0; c < 3; ++c)
            key += {0, static_cast<char>(c * 85)};
        putChunk(out, "tRNS", key);
    }
    if (layout.described)
        putChunk(out, "bKGD", std::string(layout.colourtype == 3 ? 1 : layout.colourtype == 4 ? 2 : 6, '\0'));
    return out;
}

// The rows a PNG's pixel data holds, each as its width in pixels and the image row whose colour it takes:
// one pass, or Adam7's seven, each column and row of a pass its first plus a multiple of its steps.
struct PngRow {
    uint32_t width;
    uint32_t row;
};

std::vector<PngRow> pngRows(const Shape& shape) {
    std::vector<PngRow> rows;
    if (!shape.reordered) {
        for (uint32_t y = 0; y < shape.rows; ++y)
            rows.push_back({shape.width, y});
        return rows;
    }
    static const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& pass : passes) {
        if (shape.width <= pass[0] || shape.height <= pass[1])
            continue;
        const uint32_t width = (shape.width - pass[0] + pass[2] - 1) / pass[2];
        for (uint32_t y = pass[1]; y < shape.height; y += pass[3]) {
            rows.push_back({width, y});
            // A cut image holds its first row alone.
            if (shape.rows < shape.height)
                return rows;
        }
    }
    return rows;
}

std::string png(const Shape& shape, const PngLayout& layout) {
    const unsigned channels = channelsOf(layout.colourtype);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, shape.width);
    put32(header, shape.height);
    header += {static_cast<char>(layout.depth), static_cast<char>(layout.colourtype), 0, 0,
               static_cast<char>(shape.reordered ? 1 : 0)};
    putChunk(out, "IHDR", header);
    out += pngExtras(shape, layout);

    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        std::abort();
    const std::vector<PngRow> rows = pngRows(shape);
    const bool whole = shape.rows == shape.height;
    std::string data;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> buffer(1 << 16);
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t size = (static_cast<size_t>(rows[r].width) * channels * layout.depth + 7) / 8;
        bytes.assign(1 + size, 0);
        fillRow(&bytes[1], size,
                layout.depth >= 8 ? pixelOf(shape, rows[r].row, channels, layout.depth / 8)
                                  : pixelOf(shape, rows[r].row, 1, 1));
        stream.next_in = bytes.data();
        stream.avail_in = static_cast<uInt>(bytes.size());
        const bool last = r + 1 == rows.size();
        const int flush = !last ? Z_NO_FLUSH : whole ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            data.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    putChunk(out, "IDAT", data);
    if (whole)
        putChunk(out, "IEND", "");
    return out;
}

// A row of runs: 3 pixels as they are where the row has room, then runs of the row's colour, and the end
// of the row, or of the bitmap after its last row.
void putRuns(std::string& out, const Shape& shape, uint32_t row, bool fourbits) {
    const unsigned mask = fourbits ? 0x0f : 0xff;
    const unsigned colour = row * shape.step & mask;
    uint32_t left = shape.width;
    if (left >= 3) {
        const unsigned first = (colour + 1) & mask;
        const unsigned second = (colour + 2) & mask;
        if (fourbits)
            out += {0, 3, static_cast<char>(first << 4 | second), static_cast<char>(colour << 4)};
        else
            out += {0, 3, static_cast<char>(first), static_cast<char>(second), static_cast<char>(colour), 0};
        left -= 3;
    }
    for (; left > 0; left -= std::min<uint32_t>(left, 255))
        out += {static_cast<char>(std::min<uint32_t>(left, 255)),
                static_cast<char>(fourbits ? colour << 4 | colour : colour)};
    out += {0, static_cast<char>(row + 1 == shape.height ? 1 : 0)};
}

std::string bmp(const Shape& shape, const BmpLayout& layout) {
    const unsigned bits = layout.bits;
    const bool core = layout.infosize == 12;
    const bool runs = layout.compression == 1 || layout.compression == 2;
    // Red, green, blue and alpha: 5, 6 and 5 bits, or 8 each.
    const uint32_t masks16[] = {0xf800, 0x07e0, 0x001f, 0};
    const uint32_t masks32[] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
    const uint32_t* masks = bits == 16 ? masks16 : masks32;

    std::string between;
    if (layout.compression == 3 && layout.infosize == 40)
        for (int i = 0; i < 3; ++i)
            putLittle(between, masks[i], 4);
    const unsigned colours = bits <= 8 ? 1u << bits : 0;
    for (unsigned i = 0; i < colours; ++i) {
        between += {static_cast<char>(i * 3), static_cast<char>(255 - i), static_cast<char>(i * shape.step)};
        if (!core)
            between += '\0';
    }

    std::string pixels;
    const uint32_t stride = static_cast<uint32_t>((static_cast<uint64_t>(shape.width) * bits + 31) / 32 * 4);
    std::vector<uint8_t> row(stride);
    for (uint32_t y = 0; y < shape.rows; ++y) {
        if (runs) {
            putRuns(pixels, shape, y, bits == 4);
            continue;
        }
        fillRow(row.data(), stride, bits >= 8 ? pixelOf(shape, y, bits / 8, 1) : pixelOf(shape, y, 1, 1));
        pixels.append(reinterpret_cast<const char*>(row.data()), row.size());
    }

    const uint32_t offset = 14 + layout.infosize + static_cast<uint32_t>(between.size());
    std::string out("BM");
    putLittle(out, offset + static_cast<uint32_t>(pixels.size()), 4);
    putLittle(out, 0, 4);
    putLittle(out, offset, 4);
    putLittle(out, layout.infosize, 4);
    if (core) {
        putLittle(out, shape.width, 2);
        putLittle(out, shape.height, 2);
        putLittle(out, 1, 2);
        putLittle(out, bits, 2);
        return out + between + pixels;
    }
    const uint32_t height =
        shape.reordered ? static_cast<uint32_t>(-static_cast<int32_t>(shape.height)) : shape.height;
    putLittle(out, shape.width, 4);
    putLittle(out, height, 4);
    putLittle(out, 1, 2);
    putLittle(out, bits, 2);
    putLittle(out, layout.compression, 4);
    putLittle(out, static_cast<uint32_t>(pixels.size()), 4);
    putLittle(out, 2835, 4);
    putLittle(out, 2835, 4);
    // A palette named in full, as its writers name it.
    putLittle(out, colours, 4);
    putLittle(out, 0, 4);
    if (layout.infosize == 124) {
        for (int i = 0; i < 4; ++i)
            putLittle(out, masks[i], 4);
        out.append(124 - 56, '\0');
    }
    return out + between + pixels;
}

} // namespace

void writeImage(Bytes& bytes) {
    const uint8_t form = bytes.next();
    const unsigned family = form & 3;
    Shape shape;
    shape.reordered = (form & 4) != 0;
    shape.step = family == 3 ? 1 + 128 * (form >> 7) : 1 + 64 * (form >> 6);
    shape.width = bytes.next16();
    shape.height = bytes.next16();
    // Most inputs change only the file, and the image is the same for the same bytes.
    static uint64_t last = UINT64_MAX;
    const uint64_t described = static_cast<uint64_t>(form) << 32 | shape.width << 16 | shape.height;
    if (described == last)
        return;
    last = described;
    shape.rows =
        static_cast<unsigned long>(shape.width) * shape.height > IMAGE_WHOLE_PIXELS ? 1 : shape.height;
    const bool bmpfile = family == 3;
    std::remove((scratchDir() + (bmpfile ? "/image.png" : "/image.bmp")).c_str());
    const std::string image =
        bmpfile ? bmp(shape, BMP_LAYOUTS[form >> 3 & 15]) : png(shape, PNG_LAYOUTS[family][form >> 3 & 7]);
    writeScratch(bmpfile ? "image.bmp" : "image.png", reinterpret_cast<const uint8_t*>(image.data()),
                 image.size());
}

} // namespace fuzz
