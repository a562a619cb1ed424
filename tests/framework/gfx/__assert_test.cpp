/*
 * Checks the video guard: called before video is opened it aborts with a message naming the
 * caller's file and line, and once media is open it returns.
 */
#include "framework/gfx/__assert.h"

#include "tests/support/Media.h"

#include <gtest/gtest.h>

TEST(GfxGuardDeathTest, UnopenedVideoAbortsNamingTheCallerAndTheModule) {
    // The largest u32 as the line shows that the line is printed in full as an unsigned number.
    EXPECT_EXIT(gfx::__assert_open("framework/some/File.cpp", 4294967295u), testing::KilledBySignal(SIGABRT),
                "^" +
                    test::literally("Error: in 'framework/some/File.cpp' line '4294967295'\n"
                                    "Video call before subsystem 'gfx' was opened via gfx::open(...) or "
                                    "orvx::open(...). Terminating.\n") +
                    "$");
}

TEST(GfxGuard, OpenVideoLetsTheCallThrough) {
    test::openMedia();
    gfx::__assert_open(__FILE__, __LINE__);
}
