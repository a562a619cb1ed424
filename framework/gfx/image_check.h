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
// pixels start, their bits and how they are stored; for a PNG the bits of a sample, its colour type,
// whether it is interlaced, whether a transparency chunk that its decoder takes comes before its pixels,
// and whether that chunk makes a palette translucent (more than one colour key), which the decoder
// widens to RGBA.
struct ImageHead {
    ImageType type;
    ImageSize size;
    u64 start = 0;
    // Where what the decoder reads before the pixels ends.
    u64 headerend = 0;
    u32 bits = 0;
    u32 compression = 0;
    // Where the channel masks that a BMP's layout places after its header end; 0 without such masks.
    u64 masksend = 0;
    u32 colourtype = 0;
    bool interlaced = false;
    bool transparency = false;
    bool translucent = false;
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

// Why an image whose head is `head` would not decode as its file says, naming what its decoder misreads,
// or nothing when it decodes right: a grey PNG with a transparent shade comes out in false colours, and a
// BMP whose pixels start inside its channel masks has them taken from its pixels.
std::optional<std::string> imageLayoutRefusal(const ImageHead& head);

// What loading an image holds in memory, in bytes: at the peak, the file's bytes, the decoder's surface
// and its own buffers beside the copy converted to the screen's format; after the load, that copy alone.
// An upper estimate: a 32-bit BMP is taken to have alpha, and the decoder's own buffers at their largest.
struct ImageCost {
    u64 peak_bytes;
    u64 held_bytes;
};

// The cost of loading the image file of `filebytes` bytes whose head is `head`, on a screen of
// `screenbytes` bytes a pixel. The head's sides must be within IMAGE_SIDE_MAX.
ImageCost imageCost(const ImageHead& head, u64 filebytes, u32 screenbytes);

} // namespace gfx

#endif
