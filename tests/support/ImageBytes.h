#ifndef TESTS_SUPPORT_IMAGEBYTES_H
#define TESTS_SUPPORT_IMAGEBYTES_H

#include "framework/etc/int.h"

#include <string>
#include <vector>

namespace test {

// Image files byte by byte, every field as given, so that a test can build the layout a writer makes or
// the edge a check draws.

// The big-endian `value` in four bytes, as PNG holds numbers.
std::string bigEndian(u32 value);
// A PNG chunk: its length, type, data and checksum.
std::string pngChunk(const std::string& type, const std::string& data);
// A zlib stream of stored (uncompressed) blocks: all a PNG decoder needs, and no library to link.
std::string zlibStored(const std::string& raw);

// The header fields of a PNG.
struct PngLayout {
    u32 width = 1;
    u32 height = 1;
    u32 depth = 8;
    u32 colourtype = 2;
    bool interlaced = false;
};
// The signature and the header chunk of `layout`, then `chunks` as given.
std::string pngFile(const PngLayout& layout, const std::string& chunks);
// The rows of `layout` as its pixel data holds them before compression, each with its filter byte, every
// sample 0; interlaced, the rows of each of the seven passes.
std::string pngZeroRows(const PngLayout& layout);
// A whole PNG of `layout`: `before` (a palette, a transparency chunk, any other), its rows of zeros in one
// pixel chunk, and the end chunk.
std::string pngOfZeros(const PngLayout& layout, const std::string& before = "");

// A BMP file header and an information header of `infosize` bytes (12: the core header, which holds the
// sides in 16 bits and neither compression nor colour count), then `between` (channel masks, a palette)
// and `pixels`; the pixels' offset points right after `between`.
std::string bmpFile(u32 infosize, s32 width, s32 height, u32 bits, u32 compression, u32 colours,
                    const std::string& between, const std::string& pixels);
// A BMP palette of the colours, packed 0xRRGGBBAA: blue, green, red, and a fourth byte 0 for entries of
// 4 bytes.
std::string bmpPalette(const std::vector<u32>& colours, u32 entrybytes);

} // namespace test

#endif
