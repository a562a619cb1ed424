#ifndef FRAMEWORK_ETC_INT_H
#define FRAMEWORK_ETC_INT_H

#include <cstdint>

typedef std::uint8_t u8;
typedef std::uint16_t u16;
typedef std::uint32_t u32;
typedef std::uint64_t u64;
typedef std::int8_t s8;
typedef std::int16_t s16;
typedef std::int32_t s32;
typedef std::int64_t s64;

// The length of the integer's decimal text, its minus sign included.
u32 integer_get_digitcount(s32 integer);

#endif
