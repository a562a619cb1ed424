/*
 * Checks util::ByteReader on a five-byte string: unsigned reads of one to four bytes at an offset
 * in both byte orders, single-byte reads, and the range test `holds`, whose bounds must not wrap
 * around the u64 range.
 */
#include "framework/util/ByteReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(ByteReader, ReadsBothByteOrdersOfEveryWidth) {
    const std::string bytes("\x01\x02\xfe\xff\x80", 5);
    const util::ByteReader reader(bytes);
    struct Case {
        u64 at;
        u32 count;
        u32 big;
        u32 little;
    };
    // Each case reads `count` bytes from `at`, so {1, 2} takes 0x02 then 0xfe, giving 0x02fe
    // big-endian and 0xfe02 little-endian.
    const Case cases[] = {
        {0, 1, 0x01, 0x01},
        {1, 2, 0x02fe, 0xfe02},
        {2, 3, 0xfeff80, 0x80fffe},
        {0, 4, 0x0102feff, 0xfffe0201},
        {1, 4, 0x02feff80, 0x80fffe02},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reader.bigEndianAt(c.at, c.count), c.big) << c.at << " " << c.count;
        EXPECT_EQ(reader.littleEndianAt(c.at, c.count), c.little) << c.at << " " << c.count;
    }
    EXPECT_EQ(reader.byteAt(4), 0x80u);
}

TEST(ByteReader, HoldsOnlyWhatLiesWithinWithoutOverflow) {
    const std::string bytes(10, 'x');
    const util::ByteReader reader(bytes);
    const u64 huge = std::numeric_limits<u64>::max();
    struct Case {
        u64 at;
        u64 length;
        bool held;
    };
    // The range counts only if it ends at or before size 10, so {10, 0} is held and {11, 0} is
    // not; {1, huge} must fail even though 1 + huge wraps to 0 in u64 arithmetic.
    const Case cases[] = {
        {0, 10, true},  {10, 0, true},    {9, 1, true},     {9, 2, false},
        {11, 0, false}, {1, huge, false}, {huge, 1, false}, {huge, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader.holds(c.at, c.length), c.held) << c.at << " " << c.length;
    EXPECT_EQ(reader.size(), 10u);
}
