#ifndef FRAMEWORK_GFX_ROWS_H
#define FRAMEWORK_GFX_ROWS_H

#include "framework/etc/int.h"

#include <cstddef>
#include <cstring>

namespace gfx {

// Eight 16-bit pixels, compared at once where the machine can.
typedef u16 EightPixels __attribute__((vector_size(16)));

// Whether one of the `count` 16-bit pixels from `row` on has `value` in the bits of `mask`. Without an exit
// before the row's end, so that the compares stay eight wide.
inline bool rowHolds16(const void* row, int count, u16 mask, u16 value) {
    const unsigned char* at = static_cast<const unsigned char*>(row);
    const EightPixels masks = EightPixels{} + mask;
    const EightPixels values = EightPixels{} + value;
    EightPixels hits{};
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        EightPixels eight;
        std::memcpy(&eight, at + std::size_t(x) * 2, sizeof eight);
        hits |= reinterpret_cast<EightPixels>((eight & masks) == values);
    }
    u64 halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    bool hit = (halves[0] | halves[1]) != 0;
    for (; x < count; ++x) {
        u16 pixel = 0;
        std::memcpy(&pixel, at + std::size_t(x) * 2, sizeof pixel);
        hit |= (pixel & mask) == value;
    }
    return hit;
}

} // namespace gfx

#endif
