#ifndef HARNESS_CLOCK_H
#define HARNESS_CLOCK_H

#include "framework/etc/int.h"

namespace test {

// The binaries that link this clock (the tests, the scenario driver, the level bot, the fuzz targets that
// play) wrap SDL_GetTicks and SDL_Delay to it (ld --wrap), so time only moves when their code moves it, and
// a delay moves it by exactly the delay asked for.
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
