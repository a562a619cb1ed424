// Takes the game's screenshots by playing the real game from a script (harness/scenario/Driver.h) on
// the controlled clock, so every picture is a frame the game itself drew: the splash screens, the main menu
// with its high-score bar, the difficulty row, the how-to pages, the first easy level just after two
// shots have cleared a block (its particles still flying), the pause box over it and the new-high-score
// screen. The run's score is set for that last one: the shipped tables need more than a scripted run
// earns. The game plays in a temporary folder whose dat/ links to the shipped one, so its high-score file
// goes there.
//
// Run from the repository root: screenshots <output folder>

#include "framework/etc/int.h"
#include "harness/TempDir.h"
#include "src/main.h"

#include <SDL.h>
#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const SHOTS[] = {"splash_0", "splash_1", "mainmenu", "mainmenu_difficulty", "howto_0",
                             "howto_1",  "level",    "pause",    "new_highscore"};

// Frame counts are of the shipped configuration: 16 ms a frame.
const char* const SCRIPT = R"(until intro
wait 60               # the first splash at rest
shot splash_0
wait 140              # the second one
shot splash_1
until menu start
wait 40
shot mainmenu
tap b
until difficulty easy
shot mainmenu_difficulty
tap x
until menu start
tap right
until menu howto
tap b
until howto 0
shot howto_0
tap b
until howto 1
shot howto_1
tap b
until menu howto
tap left
until menu start
tap b
until difficulty easy
tap b
until level
aim 8                 # under the lowest block, then beside the first shot: a block of three rows closes
tap b
aim 9
tap b
until sound block_explosion_1
wait 6
shot level
tap start
until pause continue
wait 10
shot pause
score 123456
tap down
until pause quit
tap b
until highscore 123456
wait 10
shot new_highscore
until menu start
tap right
until menu howto
tap right
until menu quit
tap b
)";

void put(std::string& out, u32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

void chunk(std::string& png, const std::string& type, const std::string& data) {
    put(png, static_cast<u32>(data.size()));
    const std::string body = type + data;
    png += body;
    put(png, static_cast<u32>(
                 crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit RGB PNG of the bitmap.
void writePng(SDL_Surface* image, const fs::path& file) {
    std::string raw;
    SDL_LockSurface(image);
    const int bytes = image->format->BytesPerPixel;
    for (std::ptrdiff_t y = 0; y < image->h; ++y) {
        raw += '\0';
        for (std::ptrdiff_t x = 0; x < image->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * bytes,
                        bytes);
            Uint8 rgb[3];
            SDL_GetRGB(pixel, image->format, &rgb[0], &rgb[1], &rgb[2]);
            raw.append(reinterpret_cast<const char*>(rgb), 3);
        }
    }
    SDL_UnlockSurface(image);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress " + file.string());
    std::string header;
    put(header, static_cast<u32>(image->w));
    put(header, static_cast<u32>(image->h));
    header += std::string{8, 2, 0, 0, 0}; // 8 bits per channel, RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), size));
    chunk(png, "IEND", "");
    std::ofstream(file, std::ios::binary) << png;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " <output folder>" << std::endl;
        return 2;
    }
    try {
        const fs::path output = fs::absolute(argv[1]);
        const fs::path data = fs::absolute("dat");
        if (!fs::exists(data / "config.conf"))
            throw std::runtime_error("no dat/config.conf here: run from the repository root");
        fs::create_directories(output);
        const test::TempDir folder;
        const fs::path work = folder.path();
        fs::create_directory_symlink(data, work / "dat");
        std::ofstream(work / "script") << SCRIPT;
        setenv("SCENARIO_SCRIPT", (work / "script").c_str(), 1);
        setenv("SCENARIO_RECORD", (work / "record").c_str(), 1);
        setenv("SCENARIO_SHOTS", work.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);

        const fs::path home = fs::current_path();
        fs::current_path(work);
        const int status = SDL_main(argc, argv);
        fs::current_path(home);
        if (status != 0)
            return status;
        for (const char* name : SHOTS) {
            SDL_Surface* image = SDL_LoadBMP((work / (std::string(name) + ".bmp")).c_str());
            if (image == nullptr)
                throw std::runtime_error(std::string("no shot ") + name + ": " + SDL_GetError());
            writePng(image, output / (std::string(name) + ".png"));
            SDL_FreeSurface(image);
            std::cout << (output / (std::string(name) + ".png")).string() << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
