/*
 * Stops the program through gfx::abortUnopened, naming the caller's file and line, when SDL_ttf is
 * not initialised.
 */
#include "framework/font/__assert.h"

#include "framework/gfx/__assert.h"

#include <SDL_ttf.h>

namespace font {

void __assert_open(const char* file, u32 line) {
    if (TTF_WasInit() == 0)
        gfx::abortUnopened(
            file, line,
            "Font call before subsystem 'font' was opened via font::open(...) or orvx::open(...). "
            "Terminating.");
}

} // namespace font
