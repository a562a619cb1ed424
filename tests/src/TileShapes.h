#ifndef TESTS_SRC_TILESHAPES_H
#define TESTS_SRC_TILESHAPES_H

// The cells the tile tests state their grids in: a few shapes by what they join, as gids.

#include "framework/etc/int.h"

#include <vector>

// Rows of cells, top first.
typedef std::vector<std::vector<u32>> Grid;

namespace tile_test {

// Cells hold a shape id plus one.
constexpr u32 gid(unsigned shape) {
    return shape + 1;
}
// Closed on all sides.
constexpr u32 LONE = gid(20);
// The two halves of a pair joined vertically (open at the bottom, open at the top) ...
constexpr u32 PAIR_TOP = gid(12);
constexpr u32 PAIR_FOOT = gid(13);
// ... and of a pair joined side by side (open to the right, open to the left).
constexpr u32 PAIR_LEFT = gid(26);
constexpr u32 PAIR_RIGHT = gid(27);
// Joined on all four sides.
constexpr u32 OPEN = gid(40);

// A grid of `width` x `height` empty cells.
inline Grid empty(u32 width, u32 height) {
    return Grid(height, std::vector<u32>(width, 0));
}

} // namespace tile_test

#endif
