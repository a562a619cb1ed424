/*
 * Guards video calls: __assert_open checks gfx::isOpen. When it is false, abortUnopened writes the
 * caller's file and line and the message to standard error, then aborts.
 */
#include "framework/gfx/__assert.h"

#include "framework/gfx/gfx.h"

#include <cstdlib>
#include <iostream>

namespace gfx {

void __assert_open(const char* file, u32 line) {
    if (!isOpen())
        abortUnopened(file, line,
                      "Video call before subsystem 'gfx' was opened via gfx::open(...) or orvx::open(...). "
                      "Terminating.");
}

void abortUnopened(const char* file, u32 line, const char* message) {
    std::cerr << "Error: in '" << file << "' line '" << line << "'" << std::endl;
    std::cerr << message << std::endl;
    std::abort();
}

} // namespace gfx
