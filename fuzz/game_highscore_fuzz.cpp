// The game's high-score file, read as the game reads it ("hs.xml" under the working directory); a file it
// accepts must read back with the same scores once the game has saved it.
#include "fuzz/support.h"
#include "src/Highscore.h"
#include "src/config.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(fuzz::scratchDir() + "/dat");
    fuzz::copyToScratch("dat/config.conf", "dat/config.conf");
    std::filesystem::current_path(fuzz::scratchDir());
    config::load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch(HIGHSCORE_PATH, data, size);
    Highscore highscore;
    bool loaded = false;
    fuzz::expectingErrors([&] {
        highscore.load();
        loaded = true;
    });
    if (!loaded)
        return 0;
    highscore.save();
    Highscore again;
    again.load();
    for (LEVEL_DIFFICULTY difficulty : {LEVEL_EASY, LEVEL_MEDIUM, LEVEL_HARD}) {
        const util::Highscore& saved = highscore.getHighscore(difficulty);
        const util::Highscore& read = again.getHighscore(difficulty);
        if (read.getMaxEntries() != saved.getMaxEntries())
            std::abort();
        for (u32 i = 0; i < saved.getMaxEntries(); ++i)
            if (read.getEntryScore(i) != saved.getEntryScore(i))
                std::abort();
    }
    return 0;
}
