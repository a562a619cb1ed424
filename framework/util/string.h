#ifndef FRAMEWORK_UTIL_STRING_H
#define FRAMEWORK_UTIL_STRING_H

#include "framework/etc/int.h"

#include <list>
#include <string>
#include <vector>

namespace util {

// A text is a number only when the C library's conversion consumes all of it: leading white space and a
// sign are fine, anything after the number is not, and the empty text reads as 0.
bool string_is_integer(const std::string& string);
bool string_is_float(const std::string& string);
// Integers beyond the range of s32 read as the nearer limit.
s32 string_to_integer(const std::string& string);
double string_to_float(const std::string& string);
// The same rules for the `length` bytes at `text`, read in place: true and the value when they are one
// whole number, false otherwise. A NUL must follow somewhere after them; they may be followed by more
// digits, which are no part of the number.
bool string_read_integer(const char* text, std::size_t length, s32& integer);
bool string_read_float(const char* text, std::size_t length, double& _float);
// The same rules for an unsigned 32-bit value, such as a tile number with its flip bits: every value from
// the s32 minimum to the u32 maximum reads as written, a negative one wrapping; beyond, the nearer limit.
bool string_read_unsigned(const char* text, std::size_t length, u32& integer);

std::string integer_to_string(s32 integer);
std::string float_to_string(double _float);

// Pieces between whole occurrences of `seperator`; a separator at the very end adds no empty piece, and
// an empty separator leaves the text as one piece.
std::list<std::string> string_split_to_list(const std::string& string, const std::string& seperator);
std::vector<std::string> string_split_to_vector(const std::string& string, const std::string& seperator);

std::string operator+(const std::string& string, s32 integer);
std::string& operator+=(std::string& string, s32 integer);

} // namespace util

#endif
