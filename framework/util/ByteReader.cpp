/*
 * Reads single bytes and unsigned numbers of up to four bytes from a string held by reference, so
 * that string must outlive the reader.
 */
#include "framework/util/ByteReader.h"

namespace util {

ByteReader::ByteReader(const std::string& bytes) : bytes(bytes) {}

u64 ByteReader::size() const {
    return bytes.size();
}

bool ByteReader::holds(u64 at, u64 length) const {
    // Tests at first, so size - at cannot wrap, and then subtracts rather than adding at + length.
    return at <= bytes.size() && length <= bytes.size() - at;
}

u32 ByteReader::byteAt(u64 at) const {
    return static_cast<u8>(bytes[at]);
}

u32 ByteReader::bigEndianAt(u64 at, u32 count) const {
    u32 value = 0;
    for (u32 i = 0; i < count; ++i)
        value = value << 8 | byteAt(at + i);
    return value;
}

u32 ByteReader::littleEndianAt(u64 at, u32 count) const {
    u32 value = 0;
    for (u32 i = count; i-- > 0;)
        value = value << 8 | byteAt(at + i);
    return value;
}

} // namespace util
