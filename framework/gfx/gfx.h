#ifndef FRAMEWORK_GFX_GFX_H
#define FRAMEWORK_GFX_GFX_H

#include "framework/etc/int.h"

namespace gfx {

void _open(u32 w, u32 h, u32 bpp, bool fullscreen, bool showcursor);
void _close();
bool isOpen();

// Presents the frame, then clears the screen to black when asked, then sleeps away whatever is left of the
// frame time since the previous flip returned.
void flip(bool clear);

u32 getScreenWidth();
u32 getScreenHeight();

} // namespace gfx

#endif
