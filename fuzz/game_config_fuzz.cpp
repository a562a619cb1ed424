// The game's configuration, read as the game reads it: "dat/config.conf" under the working directory.
#include "fuzz/support.h"
#include "src/config.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(fuzz::scratchDir() + "/dat");
    std::filesystem::current_path(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("dat/config.conf", data, size);
    fuzz::expectingErrors([] { config::load(); });
    return 0;
}
