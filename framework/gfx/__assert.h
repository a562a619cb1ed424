#ifndef FRAMEWORK_GFX_ASSERT_H
#define FRAMEWORK_GFX_ASSERT_H

#include "framework/etc/int.h"

namespace gfx {

// Aborts with a two-line message naming the calling file and line when video is not open.
void __assert_open(const char* file, u32 line);

// What every module guard does on failure: the caller's place, the module's own line, then abort().
[[noreturn]] void abortUnopened(const char* file, u32 line, const char* message);

} // namespace gfx

#endif
