// The game's configuration, read as the game reads it: "dat/config.conf" under the working directory. The
// input is that file's end: its lines follow the shipped file's, where each replaces the shipped line of
// its key, so that a short input, one value changed, reaches the game as a whole file would; an input that
// breaks a line is refused with the line. A configuration the game accepts is then played with twice.
// First the whole game as the player meets it, through the tour of every screen (harness/scenario/Tour.h):
// the media loaded with its font sizes (again only where these change, harness/scenario/MediaReuse.cpp), the
// intro's splashes, the menu with its high-score bar, its how-to
// pages and its difficulty row, a level's intro and play, the pause box, the quit scene and the new high
// score. Then a small level alone, played through its intro, a few seconds of its clock with shots that
// clear blocks, every item used and the display drawn, the scenes that end a level, and the run's end: its
// score offered to tables of zeros, where it ranks, and the new high score's screen. So a value the reader
// let through but the game cannot live with shows.
//
// The tables are the target's own, whatever files the input names (the shipped ones for the tour, tables
// of zeros for the small level): read from the scratch folder and saved there as "hs.xml", or, for an input
// of odd length, into a folder that is not there, so that the save fails and the screen says so.
#include "framework/etc/Path.h"
#include "framework/framework/framework.h"
#include "framework/util/std.h"
#include "fuzz/image.h"
#include "fuzz/play.h"
#include "fuzz/support.h"
#include "harness/scenario/Driver.h"
#include "harness/scenario/Tour.h"
#include "src/Highscore.h"
#include "src/Level.h"
#include "src/config.h"
#include "src/media.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Single tiles that one shot clears, in three columns, and above them a pair the bomb takes. The
// background is small, as the level's load looks at every pixel of it.
const char LEVEL[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="5" height="20" tilewidth="32" tileheight="32">
 <properties>
  <property name="speed" value="0.2"/>
  <property name="background" value="image.png"/>
 </properties>
 <tileset firstgid="1" name="shapes" tilewidth="32" tileheight="32">
  <image source="tiles_easy.png" trans="ff0080" width="224" height="192"/>
 </tileset>
 <layer name="tiles" width="5" height="20">
  <data encoding="csv">
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,13,0,0,
0,0,14,0,0,
0,21,0,21,0,
0,0,0,0,0,
0,0,21,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0,
0,0,0,0,0
</data>
 </layer>
</map>
)";

// In the script format of fuzz/play.h: the view down to the tiles in three long frames, a shot under
// the middle, a column left and a shot, two columns right and a shot, then every item, the down and up
// buttons held a while, and frames drawn.
const uint8_t SCRIPT[] = {
    0xf0, 0xf0, 0xf0, 0x45, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x4a,
    0x41, 0x41, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x45, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    0x40, 0x40, 0x40, 0x4a, 0x42, 0x42, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x42, 0x42, 0x40,
    0x40, 0x40, 0x40, 0x40, 0x40, 0x45, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x4a,
    0x49, 0x45, 0x40, 0x48, 0x40, 0x40, 0x40, 0x40, 0x47, 0x40, 0x40, 0x46, 0x40, 0x40, 0x4a,
    0x44, 0xd0, 0xd0, 0x44, 0x43, 0xd0, 0xd0, 0x43, 0xe0, 0xe0, 0xf0, 0x4a, 0x4a,
};

// Tables of zeros, in which any score above 0 ranks.
const char TABLES[] = R"(<highscores>
<highscore><entry score="0" name="a"/><entry score="0" name="b"/><entry score="0" name="c"/></highscore>
<highscore><entry score="0" name="a"/><entry score="0" name="b"/><entry score="0" name="c"/></highscore>
<highscore><entry score="0" name="a"/><entry score="0" name="b"/><entry score="0" name="c"/></highscore>
</highscores>
)";
const char* const TABLES_FILE = "tables.xml";
const char* const SAVED_FILE = "hs.xml";
const char* const UNSAVED_FILE = "missing/hs.xml";

// The shipped configuration, which every input continues.
std::string shipped;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's data beside the configuration under test, which takes the place of its own.
    const std::string data = fuzz::sourceDir() + "/dat";
    shipped = util::file_to_string(Path(data + "/config.conf"), util::CONFIG_BYTES_MAX) + "\n";
    std::filesystem::current_path(fuzz::scratchDir());
    scenario::prepareTour(data);
    fuzz::copyToScratch("dat/level/tiles_easy.png", "tiles_easy.png");
    const uint8_t background[] = {0x19, 0, 64, 0, 48};
    fuzz::Bytes image(background, sizeof background);
    fuzz::writeImage(image);
    fuzz::writeScratch("level.tmx", reinterpret_cast<const uint8_t*>(LEVEL), sizeof LEVEL - 1);
    fuzz::writeScratch(TABLES_FILE, reinterpret_cast<const uint8_t*>(TABLES), sizeof TABLES - 1);
    orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = shipped + std::string(reinterpret_cast<const char*>(data), size);
    const char* const saved_to = size % 2 == 0 ? SAVED_FILE : UNSAVED_FILE;
    // The failed save's report is an expected answer, kept from the fuzzer's log.
    std::stringbuf told;
    std::streambuf* const err = std::cerr.rdbuf(&told);
    // The whole game, from the shipped tables; the input's last line may lack its end.
    const std::string tables =
        std::string("\nDEFAULT_HIGHSCORE_PATH = dat/highscore.xml\nHIGHSCORE_PATH = ") + saved_to + "\n";
    fuzz::startPlay();
    try {
        fuzz::expectingErrors([&] { scenario::playTour(file + tables); });
    } catch (const scenario::Stopped&) {
        // The game left the tour's way, as a level lost before its pause does: no fault of the game's.
    }
    // Then the small level, from the target's own tables.
    bool loaded = false;
    fuzz::expectingErrors([&] {
        config::load();
        media::load();
        loaded = true;
    });
    if (loaded) {
        DEFAULT_HIGHSCORE_PATH = TABLES_FILE;
        HIGHSCORE_PATH = saved_to;
        std::filesystem::remove(SAVED_FILE);
        fuzz::startPlay();
        Level level;
        Highscore highscore;
        fuzz::expectingErrors([&] {
            highscore.load();
            level.load(Path("level.tmx"), LEVEL_EASY, 1);
            fuzz::giveItems(level, 0x55);
            fuzz::Bytes script(SCRIPT, sizeof SCRIPT);
            fuzz::play(level, script, &highscore);
        });
    }
    std::cerr.rdbuf(err);
    return 0;
}
