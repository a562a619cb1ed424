#include "harness/scenario/Tour.h"

#include "framework/audio/MusicPlayer.h"
#include "harness/scenario/Driver.h"
#include "src/main.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace scenario {

namespace {

const char* const LEVEL_FILE = "easy_1.tmx";
const char* const CONFIG_FILE = "config.conf";

// Five columns, the ship in the middle one: a lone tile there that the first shot joins into a block of
// two rows and clears, and one in the first column, which keeps the level from being won and lies far
// above the ship's way in the time the tour plays. The background is the particle sheet, a small image,
// as a level's load looks at every pixel of its background.
std::string tourLevel() {
    std::ostringstream map;
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"5\" height=\"16\" tilewidth=\"32\" "
           "tileheight=\"32\">\n"
           " <properties>\n"
           "  <property name=\"speed\" value=\"0.3\"/>\n"
           "  <property name=\"background\" value=\"../particle.bmp\"/>\n"
           " </properties>\n"
           " <tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"32\" tileheight=\"32\">\n"
           "  <image source=\"tiles_easy.png\" trans=\"ff0080\" width=\"224\" height=\"192\"/>\n"
           " </tileset>\n"
           " <layer name=\"tiles\" width=\"5\" height=\"16\">\n"
           "  <data encoding=\"csv\">\n";
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool tile = (row == 3 && column == 0) || (row == 10 && column == 2);
            map << (tile ? "21" : "0") << (row < 15 || column < 4 ? "," : "");
        }
        map << "\n";
    }
    map << "</data>\n </layer>\n</map>\n";
    return map.str();
}

// Long frames wherever the game waits by itself, the game's own in the level's play, so that nothing but
// a shot and the pause box meets the level there. An until that waits for more than two screens of a
// minute each has lost its way. The difficulty row takes its keys as it slides in, and is known by the
// accept sound of its opening: where it rests over the main row (MAINMENU_BLOCK_OFFSET 0), the screen
// shows the main menu.
std::string tourScript() {
    return R"(
patience 600
pace 500
until menu start
tap right
until menu howto
tap b
until howto 0
tap b
until howto 1
tap b
until menu howto
tap left
until menu start
tap b
until sound accept
tap right
wait 1
tap left
wait 1
tap b
until level
pace 0
tap b
wait 30
tap start
until pause continue
tap down
until pause quit
tap up
until pause continue
tap b
until level
wait 5
score )" + std::to_string(TOUR_SCORE) +
           R"(
tap start
until pause continue
tap down
until pause quit
tap b
until scene quit
pace 500
until menu start
wait 20
tap right
until menu howto
tap right
until menu quit
tap b
)";
}

void linkEntries(const fs::path& from, const fs::path& to, const char* own) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path name = entry.path().filename();
        if (name != own && name != "level" && !fs::exists(fs::symlink_status(to / name)))
            fs::create_symlink(fs::absolute(entry.path()), to / name);
    }
}

// Nothing of one play reaches the next: SDL_mixer's thread starts no track while the next play loads
// its own.
void endMusic() {
    audio::MusicPlayer::setTrackFinishedCallback(nullptr);
    audio::MusicPlayer::halt();
}

} // namespace

void prepareTour(const std::string& data) {
    linkEntries(data, "dat", CONFIG_FILE);
    linkEntries(fs::path(data) / "level", fs::path("dat") / "level", LEVEL_FILE);
    std::ofstream(fs::path("dat") / "level" / LEVEL_FILE, std::ios::binary) << tourLevel();
}

std::vector<std::string> playTour(const std::string& config) {
    std::ofstream(fs::path("dat") / CONFIG_FILE, std::ios::binary | std::ios::trunc) << config;
    fs::remove("hs.xml");
    restart(tourScript());
    try {
        run();
    } catch (...) {
        endMusic();
        throw;
    }
    endMusic();
    return recorded();
}

} // namespace scenario
