#ifndef FRAMEWORK_UTIL_FILE_BOUNDS_H
#define FRAMEWORK_UTIL_FILE_BOUNDS_H

#include "framework/etc/int.h"

namespace util {

// The most bytes a file of each kind may hold; a larger one is refused before anything of it is read.
// Each lies far above the files the game ships (the test of the shipped data has their figures), and the
// slowest file of its kind that loads at it costs the game's start seconds and tens of megabytes, not
// minutes and gigabytes (docs/benchmarks.md has the figures).
constexpr u64 CONFIG_BYTES_MAX = u64(1) << 20;
constexpr u64 CSV_BYTES_MAX = u64(1) << 20;
constexpr u64 ANIMATION_BYTES_MAX = u64(1) << 20;
constexpr u64 TMX_BYTES_MAX = u64(1) << 20;
// Every table the game accepts is saved inside it (util::Highscore bounds what a list may hold).
constexpr u64 HIGHSCORE_BYTES_MAX = u64(1) << 20;
// Any other XML document read from a file.
constexpr u64 XML_BYTES_MAX = u64(1) << 20;
// A BMP of the largest image the game takes (4096 x 4096 pixels, gfx::IMAGE_PIXELS_MAX) at 32 bits a pixel,
// with room for its headers; a PNG of that size compresses below it.
constexpr u64 IMAGE_BYTES_MAX = 4 * (u64(4096) * 4096) + (u64(1) << 20);
// SDL holds a sample converted to the mixer's format, at most 8 times its file (see audio::AUDIO_RATE_MIN),
// so that the game's effects stay within a few hundred MB even at this size.
constexpr u64 SOUND_BYTES_MAX = u64(2) << 20;
// A track is held in memory while the game runs.
constexpr u64 TRACK_BYTES_MAX = u64(32) << 20;
// Each size of a font opened holds its own copy.
constexpr u64 FONT_BYTES_MAX = u64(16) << 20;

} // namespace util

#endif
