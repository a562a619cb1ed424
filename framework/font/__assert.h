#ifndef FRAMEWORK_FONT_ASSERT_H
#define FRAMEWORK_FONT_ASSERT_H

#include "framework/etc/int.h"

namespace font {

// Aborts with a two-line message naming the calling file and line when SDL_ttf is not running.
void __assert_open(const char* file, u32 line);

} // namespace font

#endif
