#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs headless: SDL, when a test opens it, gets the dummy video and audio drivers.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
