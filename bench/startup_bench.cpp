#include "bench/support.h"
#include "framework/gfx/gfx.h"
#include "framework/input/Input.h"
#include "src/Highscore.h"
#include "src/Mainmenu.h"
#include "src/config.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the game does before its first menu frame is on the screen, short of the intro splash: open the
// framework, read the configuration, every media file and the high scores, then one menu frame.
void StartupToFirstMenuFrame(benchmark::State& state) {
    double resident = 0;
    for (auto _ : state) {
        bench::openGame();
        auto highscore = std::make_unique<Highscore>();
        highscore->load();
        auto menu = std::make_unique<Mainmenu>();
        input::Input::update();
        menu->update();
        menu->draw(*highscore);
        gfx::flip(false);

        state.PauseTiming();
        resident = residentMegabytes();
        menu.reset();
        highscore.reset();
        bench::closeGame();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = resident;
}

// Every image file of dat/; the level art only when asked for, since the levels load it later.
std::vector<std::string> imageFiles(bool with_level_art) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("dat")) {
        const std::string extension = entry.path().extension().string();
        const bool level_art = entry.path().parent_path() == std::filesystem::path("dat/level");
        if (entry.is_regular_file() && (extension == ".png" || extension == ".bmp") &&
            (with_level_art || !level_art))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The floor under start-up: the image files decoded and converted to the screen's format once each, with
// SDL_image and SDL alone.
void DecodeImageFilesOnce(benchmark::State& state, bool with_level_art) {
    const std::vector<std::string> files = imageFiles(with_level_art);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, SDL_DOUBLEBUF);
    IMG_Init(IMG_INIT_PNG);
    for (auto _ : state) {
        for (const std::string& file : files) {
            SDL_Surface* loaded = IMG_Load(file.c_str());
            if (loaded == nullptr) {
                state.SkipWithError(("cannot decode " + file).c_str());
                break;
            }
            SDL_Surface* converted =
                loaded->format->Amask != 0 ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
            SDL_FreeSurface(converted);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    IMG_Quit();
    SDL_Quit();
}

BENCHMARK(StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", bench::fastest);
BENCHMARK_CAPTURE(DecodeImageFilesOnce, every_file_of_dat, true)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", bench::fastest);
BENCHMARK_CAPTURE(DecodeImageFilesOnce, all_but_the_level_art, false)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", bench::fastest);

} // namespace
