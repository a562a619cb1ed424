#ifndef FUZZ_IMAGE_H
#define FUZZ_IMAGE_H

#include "fuzz/support.h"

namespace fuzz {

// Writes the image that the next five bytes describe into the scratch folder, so that a target's file can
// name an image of any size and layout in a few bytes:
//   byte 0, bits 0-1: the family: 0, 1 and 2 a PNG ("image.png"), 3 a BMP ("image.bmp"); the image of the
//           other name is removed, so no input sees an earlier one's;
//   byte 0, bit 2: a PNG interlaced, a BMP with a 40- or 124-byte header stored top row first;
//   byte 0, bits 3-5 for a PNG, its layout in the family (PNG_LAYOUTS in fuzz/image.cpp):
//           0 grey: 8 or 16 bits, 1, 2 or 4 bits, a palette of 8, 4 or 2 bits;
//           1 colour: RGB of 8 or 16 bits, with or without a transparent colour, palettes of 8 or 4 bits
//             with one transparent entry or translucent;
//           2 alpha: RGBA or grey and alpha of 8 or 16 bits, some with the chunks writers add;
//         and bits 6-7 how fast the colour changes from row to row;
//   byte 0, bits 3-6 for a BMP, its layout (BMP_LAYOUTS): 1, 4, 8, 24 bits with a 40-byte or a core header,
//           16 and 32 bits plain or with channel masks, runs of 8 or 4 bits; bit 7 how fast its colour
//           changes;
//   bytes 1-2 and 3-4: the width and the height, big-endian.
// Every pixel of a row is alike (but for a short run of its own at the start of each run-length row). An
// image of more than IMAGE_WHOLE_PIXELS pixels is cut after its first row: a reader that checks the size
// in the header refuses it just the same, and writing gigabytes would stall the fuzzing.
void writeImage(Bytes& bytes);

const unsigned long IMAGE_WHOLE_PIXELS = 2048ul * 2048;

} // namespace fuzz

#endif
