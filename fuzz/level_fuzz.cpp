// A level map, loaded as the game loads it and then played and drawn for a few frames, so that whatever
// the checks of the load let through meets the level's rules.
#include "framework/etc/Path.h"
#include "framework/framework/framework.h"
#include "fuzz/support.h"
#include "src/Level.h"
#include "src/config.h"
#include "src/media.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Enough to run every per-frame rule over what the load let through.
const int FRAMES = 3;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's configuration and media are read from the repository, as the game reads them.
    std::filesystem::current_path(fuzz::sourceDir());
    orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, false, false);
    config::load();
    media::load();
    for (const char* difficulty : {"easy", "medium", "hard"})
        for (const char* image : {"tiles_", "background_"})
            fuzz::copyToScratch(std::string("dat/level/") + image + difficulty + ".png",
                                std::string(image) + difficulty + ".png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("level.tmx", data, size));
    Level level;
    fuzz::expectingErrors([&] {
        level.load(file, LEVEL_EASY, 1);
        level.setState(LEVEL_PLAYING);
        for (int frame = 0; frame < FRAMES; ++frame) {
            level.update();
            level.draw();
        }
    });
    return 0;
}
