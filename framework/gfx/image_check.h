#ifndef FRAMEWORK_GFX_IMAGE_CHECK_H
#define FRAMEWORK_GFX_IMAGE_CHECK_H

#include "framework/etc/int.h"

#include <optional>
#include <string>

namespace gfx {

// An image's width and height as its file states them, signed as BMP stores them: a BMP stored top-down
// states a negative height.
struct ImageSize {
    s64 width;
    s64 height;

    u64 absoluteWidth() const;
    u64 absoluteHeight() const;
};

enum class ImageType { PNG, BMP };

// What the first bytes of an image file tell: its format and the size it states; for a BMP also where its
// pixels start, their bits and how they are stored.
struct ImageHead {
    ImageType type;
    ImageSize size;
    u64 start = 0;
    // Where what the decoder reads before the pixels ends.
    u64 headerend = 0;
    u32 bits = 0;
    u32 compression = 0;
};

// The format and the size a PNG's first chunk or a BMP's header states, nothing for other content or a
// BMP layout its decoder does not read. The same bytes are then handed to that format's decoder, so the
// size checked is the size decoded.
std::optional<ImageHead> readImageHead(const std::string& bytes);

// Whether the bytes hold all that the decoder of the head's format reads: a PNG's chunks up to its end
// chunk, a BMP's headers, palette and rows, or run-length codes that end inside the file. The decoders
// would otherwise read on past the end of the bytes.
bool imageIsWhole(const std::string& bytes, const ImageHead& head);

// Why an image of `size` is not loaded, naming the bound it passes (IMAGE_SIDE_MAX, IMAGE_PIXELS_MAX), or
// nothing when it fits.
std::optional<std::string> imageSizeRefusal(const ImageSize& size);

} // namespace gfx

#endif
