#ifndef FRAMEWORK_INPUT_ASSERT_H
#define FRAMEWORK_INPUT_ASSERT_H

#include "framework/etc/int.h"

namespace input {

// Input has no opening of its own: it works once video is open.
void __assert_open(const char* file, u32 line);

} // namespace input

#endif
