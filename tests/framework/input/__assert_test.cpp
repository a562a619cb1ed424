/*
 * Checks the input guard: before video is opened it aborts naming the caller's file and line and
 * the input subsystem, and once media is open it returns.
 */
#include "framework/input/__assert.h"

#include "tests/support/Media.h"

#include <gtest/gtest.h>

TEST(InputGuardDeathTest, UnopenedVideoAbortsNamingTheCallerAndTheModule) {
    // The largest u32 as the line shows that the line is printed in full as an unsigned number.
    EXPECT_EXIT(input::__assert_open("framework/some/File.cpp", 4294967295u),
                testing::KilledBySignal(SIGABRT),
                "^" +
                    test::literally("Error: in 'framework/some/File.cpp' line '4294967295'\n"
                                    "Input call before subsystem 'input' was opened via gfx::open(...) or "
                                    "orvx::open(...). Terminating.\n") +
                    "$");
}

TEST(InputGuard, OpenVideoLetsTheCallThrough) {
    test::openMedia();
    input::__assert_open(__FILE__, __LINE__);
}
