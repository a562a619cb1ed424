/*
 * Ends the program through gfx, naming the caller's file and line, when input is used before gfx
 * is open.
 */
#include "framework/input/__assert.h"

#include "framework/gfx/__assert.h"
#include "framework/gfx/gfx.h"

namespace input {

void __assert_open(const char* file, u32 line) {
    if (!gfx::isOpen())
        gfx::abortUnopened(
            file, line,
            "Input call before subsystem 'input' was opened via gfx::open(...) or orvx::open(...). "
            "Terminating.");
}

} // namespace input
