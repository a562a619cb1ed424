#ifndef TESTS_SUPPORT_CLOCK_H
#define TESTS_SUPPORT_CLOCK_H

#include "framework/etc/int.h"

namespace test {

// The test binaries link SDL_GetTicks and SDL_Delay to this clock (ld --wrap), so time only moves when a
// test moves it, and a delay moves it by exactly the delay asked for.
class Clock {
public:
    static u32 now();
    static void set(u32 ticks);
    static void advance(u32 milliseconds);
    // Sum of every SDL_Delay since the last set(), for checking frame pacing.
    static u32 delayed();
};

} // namespace test

#endif
