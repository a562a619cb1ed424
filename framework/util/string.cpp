/*
 * Converts text to numbers with strtol and strtod, accepting a text only when the conversion
 * consumes exactly the given length, and converts numbers back to text. Every reader goes through
 * convertWhole, which takes a pointer and a length so that a number can be read inside a larger
 * buffer; the std::string forms pass the whole string. Integers are then clamped to s32, or to the
 * range from the s32 minimum to the u32 maximum. split serves both the list and the vector
 * splitting.
 */
#include "framework/util/string.h"

#include "framework/exception/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace util {

namespace {

// Converts with `convert` (strtol or strtod); true when it consumed the whole text. A conversion that
// runs on past the text into what follows it is repeated on a copy that ends where the text does.
template <typename T, typename Convert>
bool convertWhole(const char* begin, std::size_t length, Convert convert, T& value) {
    char* end = nullptr;
    // The `length` bytes need not end at a NUL, so the conversion may run on into what follows.
    // Example: length 2 at "1234" makes strtol read 1234 and end 4 bytes in, so the copy "12" is
    // converted again, giving 12 and true. A copy is made only in that case. An empty text
    // consumes nothing and ends where it began, so it reads as 0 and true.
    value = convert(begin, &end);
    if (end > begin + length) {
        const std::string alone(begin, length);
        value = convert(alone.c_str(), &end);
        return end == alone.c_str() + length;
    }
    return end == begin + length;
}

bool toLong(const char* text, std::size_t length, long& value) {
    return convertWhole(
        text, length, [](const char* t, char** end) { return std::strtol(t, end, 10); }, value);
}

bool toDouble(const char* text, std::size_t length, double& value) {
    return convertWhole(
        text, length, [](const char* t, char** end) { return std::strtod(t, end); }, value);
}

// long is wider than s32 on 64-bit Linux, so strtol's own clamping does not reach these limits.
s32 clampedToS32(long value) {
    // A value such as 3000000000 returns 2147483647, because strtol itself clamps only at the
    // limits of long.
    if (value > std::numeric_limits<s32>::max())
        return std::numeric_limits<s32>::max();
    if (value < std::numeric_limits<s32>::min())
        return std::numeric_limits<s32>::min();
    return static_cast<s32>(value);
}

// Splitting stops when begin reaches the end, so an empty text gives no pieces and a trailing
// separator adds none. A leading or doubled separator does give an empty piece. Example: "a,,b,"
// split on "," gives "a", "", "b".
template <typename Container> Container split(const std::string& string, const std::string& seperator) {
    Container pieces;
    std::string::size_type begin = 0;
    while (begin < string.size()) {
        const std::string::size_type found =
            seperator.empty() ? std::string::npos : string.find(seperator, begin);
        pieces.push_back(
            string.substr(begin, found == std::string::npos ? std::string::npos : found - begin));
        if (found == std::string::npos)
            break;
        begin = found + seperator.size();
    }
    return pieces;
}

} // namespace

bool string_is_integer(const std::string& string) {
    // The value is discarded; only whether the text reads as a number matters.
    s32 value;
    return string_read_integer(string.c_str(), string.size(), value);
}

bool string_is_float(const std::string& string) {
    double value;
    return string_read_float(string.c_str(), string.size(), value);
}

s32 string_to_integer(const std::string& string) {
    s32 value;
    if (!string_read_integer(string.c_str(), string.size(), value))
        throw exception::Exception() << "Couldn't convert '" << string << "' to integer";
    return value;
}

double string_to_float(const std::string& string) {
    double value;
    if (!string_read_float(string.c_str(), string.size(), value))
        throw exception::Exception() << "Couldn't convert '" << string << "' to float";
    return value;
}

bool string_read_integer(const char* text, std::size_t length, s32& integer) {
    long value;
    if (!toLong(text, length, value))
        return false;
    integer = clampedToS32(value);
    return true;
}

bool string_read_unsigned(const char* text, std::size_t length, u32& integer) {
    long value;
    if (!toLong(text, length, value))
        return false;
    // Clamps to the range from the s32 minimum to the u32 maximum, then casts. "-1" gives
    // 4294967295, "5000000000" clamps to 4294967295, and "-3000000000" clamps to -2147483648,
    // which casts to 2147483648.
    integer = static_cast<u32>(
        std::clamp<long>(value, std::numeric_limits<s32>::min(), std::numeric_limits<u32>::max()));
    return true;
}

bool string_read_float(const char* text, std::size_t length, double& _float) {
    double value;
    // The caller's variable is written only on success; on failure it keeps its old value.
    if (!toDouble(text, length, value))
        return false;
    _float = value;
    return true;
}

std::string integer_to_string(s32 integer) {
    return std::to_string(integer);
}

std::string float_to_string(double _float) {
    // Default stream formatting keeps six significant digits. 3.14159265 becomes "3.14159" and
    // 1234567.0 becomes "1.23457e+06", so the text may not read back as the same value.
    std::ostringstream out;
    out << _float;
    return out.str();
}

std::list<std::string> string_split_to_list(const std::string& string, const std::string& seperator) {
    return split<std::list<std::string>>(string, seperator);
}

std::vector<std::string> string_split_to_vector(const std::string& string, const std::string& seperator) {
    return split<std::vector<std::string>>(string, seperator);
}

std::string operator+(const std::string& string, s32 integer) {
    return string + integer_to_string(integer);
}

std::string& operator+=(std::string& string, s32 integer) {
    return string += integer_to_string(integer);
}

} // namespace util
