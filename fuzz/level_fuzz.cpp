// A level map, loaded as the game loads it and then played on the controlled clock as a run of the game
// plays its levels: the map loaded again into one level for each level of the run, each played through
// its intro, a script and the one scene that ends it, so that whatever the checks of the load let through
// meets the level's rules, the pause and the next load: the scenes' motion, shots and joins, cleared
// blocks, scoring, falling items and their pick-up, the bomb, the stop, rockets, rapid fire and particles.
//
// The input: the TMX file up to the first NUL (a map alone is an input as it is), then
//   1 byte:  the items the player starts with (fuzz/play.h, giveItems);
//   5 bytes: the image "image.png" or "image.bmp" beside the map, for its background or its tilesets
//            (fuzz/image.h);
//   1 byte:  the run's difficulty and how many levels it holds (fuzz/play.h, Run);
//   the rest: the script, one byte a frame (fuzz/play.h, play).
// Missing bytes read as 0: no items, an image of no pixels, an easy run of one level, no scripted frames.
#include "framework/etc/Path.h"
#include "framework/framework/framework.h"
#include "fuzz/image.h"
#include "fuzz/play.h"
#include "fuzz/support.h"
#include "src/Level.h"
#include "src/config.h"
#include "src/media.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's configuration and media are read from the repository, as the game reads them.
    std::filesystem::current_path(fuzz::sourceDir());
    orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, false, false);
    config::load();
    media::load();
    // The tilesets the shipped levels name; their backgrounds stood in by the tileset's smaller picture,
    // as the load looks at every pixel of a background, which would be most of each run. The generated
    // image reaches backgrounds of every size.
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        const std::string tiles = std::string("tiles_") + difficulty + ".png";
        fuzz::copyToScratch("dat/level/" + tiles, tiles);
        fuzz::copyToScratch("dat/level/" + tiles, std::string("background_") + difficulty + ".png");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const Path file(fuzz::writeScratch("level.tmx", input.file, input.file_size));
    const uint8_t items = input.tail.next();
    fuzz::writeImage(input.tail);
    const fuzz::Run run(input.tail.next());
    fuzz::startPlay();
    Level level;
    fuzz::giveItems(level, items);
    fuzz::expectingErrors([&] { fuzz::playRun(level, file, run, input.tail); });
    return 0;
}
