/*
 * Death tests for font::__assert_open. Without SDL_ttf started, it aborts and prints the caller's
 * file and line and the 'font' module. Once font::_open has run, it returns and the process goes
 * on.
 */
#include "framework/font/__assert.h"

#include "framework/font/font.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

TEST(FontGuardDeathTest, UnstartedSdlTtfAbortsNamingTheCallerAndTheModule) {
    // 4294967295 is the largest 32-bit unsigned value, and the message must show it in full.
    EXPECT_EXIT(font::__assert_open("framework/some/File.cpp", 4294967295u), testing::KilledBySignal(SIGABRT),
                "^" +
                    test::literally("Error: in 'framework/some/File.cpp' line '4294967295'\n"
                                    "Font call before subsystem 'font' was opened via font::open(...) or "
                                    "orvx::open(...). Terminating.\n") +
                    "$");
}

TEST(FontGuardDeathTest, SdlTtfAloneIsEnough) {
    // The child opens only fonts, not video or audio, and exiting with 0 shows that the guard
    // returned.
    EXPECT_EXIT(
        {
            font::_open();
            font::__assert_open(__FILE__, __LINE__);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
