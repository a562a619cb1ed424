/*
 * Opens graphics, audio and fonts in that order, and closes them in that same order rather than in
 * reverse.
 */
#include "framework/framework/framework.h"

#include "framework/audio/audio.h"
#include "framework/font/font.h"
#include "framework/gfx/gfx.h"

namespace orvex {

void open(u32 w, u32 h, u32 bpp, bool fullscreen, bool show_cursor) {
    gfx::_open(w, h, bpp, fullscreen, show_cursor);
    audio::_open();
    font::_open();
}

void close() {
    gfx::_close();
    audio::_close();
    font::_close();
}

} // namespace orvex
