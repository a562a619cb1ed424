/*
 * Wraps Mix_Init so a test can choose which decoders it reports, kept in one file-scope setting.
 */
#include "tests/framework/audio/Decoders.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

test::Decoders available = test::Decoders::ALL;

} // namespace

extern "C" int __real_Mix_Init(int flags);
extern "C" int __wrap_Mix_Init(int flags) {
    switch (available) {
    case test::Decoders::WITHOUT_OGG:
        // The real call still runs; only the Ogg flag is cleared from its result.
        return __real_Mix_Init(flags) & ~MIX_INIT_OGG;
    case test::Decoders::NONE:
        SDL_SetError("No decoder here");
        return 0;
    case test::Decoders::ALL:
        break;
    }
    return __real_Mix_Init(flags);
}

namespace test {

void setDecoders(Decoders decoders) {
    available = decoders;
}

} // namespace test
