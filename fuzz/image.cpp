#include "fuzz/image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

namespace {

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
    unsigned step;
    // Rows written; fewer than `height` when the image is cut.
    uint32_t rows;
};

// Every pixel of a row is alike, so that even a large image is quick to make and compresses to little.
void fillRow(uint8_t* pixels, const Shape& shape, uint32_t row, unsigned channels) {
    for (unsigned c = 0; c < channels; ++c)
        pixels[c] = static_cast<uint8_t>(row * shape.step + c * 85);
    const size_t size = static_cast<size_t>(shape.width) * channels;
    for (size_t done = std::min<size_t>(channels, size); done < size; done *= 2)
        std::memcpy(pixels + done, pixels, std::min(done, size - done));
}

std::string png(const Shape& shape, unsigned kind) {
    static const uint8_t colour_types[] = {0, 2, 6};
    static const unsigned channel_counts[] = {1, 3, 4};
    const unsigned channels = channel_counts[kind];
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, shape.width);
    put32(header, shape.height);
    header += {8, static_cast<char>(colour_types[kind]), 0, 0, 0};
    putChunk(out, "IHDR", header);

    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        std::abort();
    std::vector<uint8_t> row(1 + static_cast<size_t>(shape.width) * channels);
    std::string data;
    std::vector<uint8_t> buffer(1 << 16);
    for (uint32_t y = 0; y < shape.rows; ++y) {
        if (shape.width > 0)
            fillRow(&row[1], shape, y, channels);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const bool last = y + 1 == shape.rows;
        const int flush = !last ? Z_NO_FLUSH : shape.rows == shape.height ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            data.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    putChunk(out, "IDAT", data);
    if (shape.rows == shape.height)
        putChunk(out, "IEND", "");
    return out;
}

std::string bmp(const Shape& shape, bool top_down) {
    const uint32_t stride = (shape.width * 3 + 3) & ~3u;
    const uint64_t pixels_size = static_cast<uint64_t>(stride) * shape.height;
    std::string out("BM");
    putLittle(out, static_cast<uint32_t>(54 + pixels_size), 4);
    putLittle(out, 0, 4);
    putLittle(out, 54, 4);
    putLittle(out, 40, 4);
    putLittle(out, shape.width, 4);
    putLittle(out, top_down ? static_cast<uint32_t>(-static_cast<int32_t>(shape.height)) : shape.height, 4);
    putLittle(out, 1, 2);
    putLittle(out, 24, 2);
    putLittle(out, 0, 4);
    putLittle(out, static_cast<uint32_t>(pixels_size), 4);
    putLittle(out, 2835, 4);
    putLittle(out, 2835, 4);
    putLittle(out, 0, 4);
    putLittle(out, 0, 4);
    std::vector<uint8_t> row(stride);
    for (uint32_t y = 0; y < shape.rows; ++y) {
        if (shape.width > 0)
            fillRow(row.data(), shape, y, 3);
        out.append(reinterpret_cast<const char*>(row.data()), row.size());
    }
    return out;
}

} // namespace

void writeImage(Bytes& bytes) {
    const uint8_t form = bytes.next();
    Shape shape;
    shape.step = form >> 3;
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
    const unsigned kind = form & 3;
    const std::string name = kind == 3 ? "image.bmp" : "image.png";
    std::remove((scratchDir() + (kind == 3 ? "/image.png" : "/image.bmp")).c_str());
    const std::string image = kind == 3 ? bmp(shape, form & 4) : png(shape, kind);
    writeScratch(name, reinterpret_cast<const uint8_t*>(image.data()), image.size());
}

} // namespace fuzz
