#ifndef FUZZ_IMAGE_H
#define FUZZ_IMAGE_H

#include "fuzz/support.h"

namespace fuzz {

// Writes the image that the next five bytes describe into the scratch folder, so that a target's file can
// name an image of any size in a few bytes:
//   byte 0, bits 0-1: the kind: 0 PNG grey, 1 PNG RGB, 2 PNG RGBA, 3 BMP of 24 bits ("image.bmp", the
//           others "image.png"; the image of the other name is removed, so no input sees an earlier one's);
//   byte 0, bit 2: a BMP stored top row first (negative height);
//   byte 0, bits 3-7: how fast the colour changes from row to row;
//   bytes 1-2 and 3-4: the width and the height, big-endian.
// An image of more than IMAGE_WHOLE_PIXELS pixels is cut after its first row: a reader that checks the
// size in the header refuses it just the same, and writing gigabytes would stall the fuzzing.
void writeImage(Bytes& bytes);

const unsigned long IMAGE_WHOLE_PIXELS = 2048ul * 2048;

} // namespace fuzz

#endif
