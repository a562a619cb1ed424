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

} // namespace util

#endif
