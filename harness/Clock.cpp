/*
 * A process-wide fake clock. SDL_GetTicks reads current_ticks, and SDL_Delay adds to both
 * current_ticks and total_delay. set() clears total_delay; advance() does not touch it.
 */
#include "harness/Clock.h"

#include <SDL.h>

namespace {
u32 current_ticks = 0;
u32 total_delay = 0;
} // namespace

namespace test {

u32 Clock::now() {
    return current_ticks;
}

void Clock::set(u32 ticks) {
    current_ticks = ticks;
    total_delay = 0;
}

void Clock::advance(u32 milliseconds) {
    current_ticks += milliseconds;
}

u32 Clock::delayed() {
    return total_delay;
}

} // namespace test

extern "C" Uint32 __wrap_SDL_GetTicks(void) {
    return current_ticks;
}

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    current_ticks += ms;
    total_delay += ms;
}
