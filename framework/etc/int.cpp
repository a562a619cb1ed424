#include "framework/etc/int.h"

u32 integer_get_digitcount(s32 integer) {
    // The magnitude is taken unsigned so that the lowest s32 has one; the powers of ten outgrow u32.
    const u32 magnitude = integer < 0 ? 0u - static_cast<u32>(integer) : static_cast<u32>(integer);
    u32 digits = 1;
    for (u64 power = 10; magnitude / power != 0; power *= 10)
        ++digits;
    return integer < 0 ? digits + 1 : digits;
}
