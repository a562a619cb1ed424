#ifndef FRAMEWORK_UTIL_BYTEREADER_H
#define FRAMEWORK_UTIL_BYTEREADER_H

#include "framework/etc/int.h"

#include <string>

namespace util {

// Numbers read out of a file's bytes, for the checks that walk a file before a library decodes it. Every
// read is of bytes that `holds` has confirmed; the reader keeps a reference to bytes its caller owns.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes);

    u64 size() const;
    // Whether `length` bytes from `at` lie within the bytes, without overflow for any `at` and `length`.
    bool holds(u64 at, u64 length) const;

    u32 byteAt(u64 at) const;
    // `count` bytes (1 to 4) from `at`, most significant first or last.
    u32 bigEndianAt(u64 at, u32 count) const;
    u32 littleEndianAt(u64 at, u32 count) const;

private:
    const std::string& bytes;
};

} // namespace util

#endif
