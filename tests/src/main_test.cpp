#include "src/main.h"

#include "framework/exception/Exception.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

class Game;

namespace {

// What the game's run throws, in place of playing.
std::function<void()> thrown;

} // namespace

// The game's constructor is its whole run (by its linker name, taking the object first).
extern "C" void __wrap__ZN4GameC1Ev(Game*) {
    thrown();
}

// Each case in a process of its own: the error paths leave the framework open.
TEST(EntryDeathTest, AnErrorEndsTheProgramWithItsReport) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string report;
    };
    const Case cases[] = {
        {"the game's own error", [] { throw exception::Exception() << "No such file x"; },
         "Error: No such file x\n"},
        // Memory can run out anywhere; the report says so, not that the cause is unknown.
        {"memory running out", [] { throw std::bad_alloc(); }, "Error: Out of memory\n"},
        {"anything else", [] { throw 42; }, "Unknown error\n"},
    };
    for (const Case& c : cases) {
        thrown = c.run;
        EXPECT_EXIT(std::exit(SDL_main(0, nullptr)), testing::ExitedWithCode(1),
                    "^" + test::literally(c.report) + "$")
            << c.what;
    }
}
