#ifndef FRAMEWORK_FRAMEWORK_FRAMEWORK_H
#define FRAMEWORK_FRAMEWORK_FRAMEWORK_H

#include "framework/etc/int.h"

namespace orvex {

// Starts graphics, audio and fonts in that order; a failure passes through and leaves the earlier ones open.
void open(u32 w, u32 h, u32 bpp, bool fullscreen, bool show_cursor);
void close();

} // namespace orvex

#endif
