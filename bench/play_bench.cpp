// Play's per-frame rules on maps far wider or taller than any shipped level, on the controlled clock of
// harness/Clock.h so that every frame lasts what the case says: the rows near the player that the test
// for tiles in view and the failure test read, the advance of one long frame, a tile at a time, and the
// frame that reaches a failure row full of tiles, one explosion sound for each.

#include "bench/support.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/etc/Path.h"
#include "harness/Clock.h"
#include "harness/TempDir.h"
#include "src/Level.h"
#include "src/config.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

// A lone tile, closed on all sides.
const u32 LONE = 21;

// A map of `width` x `height` tiles of 1 x 1 pixels, lone tiles in the last `row_tiles` cells of row
// `tile_row`, at `speed` tiles a second. Its tileset and background are made here, as small as they can be.
class OneTileMap {
public:
    OneTileMap(u32 width, u32 height, u32 tile_row, const char* speed, u32 row_tiles = 1) {
        SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_SaveBMP(image, dir.file("tiles.bmp").c_str());
        SDL_SaveBMP(image, dir.file("background.bmp").c_str());
        SDL_FreeSurface(image);
        std::ostringstream cells;
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x)
                cells << (x + y == 0 ? "" : ",") << (y == tile_row && x + row_tiles >= width ? LONE : 0);
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        path = dir.write("level.tmx",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" "
                         "orientation=\"orthogonal\" width=\"" +
                             w + "\" height=\"" + h +
                             "\" tilewidth=\"1\" tileheight=\"1\"><properties><property name=\"speed\" "
                             "value=\"" +
                             speed +
                             "\"/><property name=\"background\" value=\"background.bmp\"/></properties>"
                             "<tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"1\" tileheight=\"1\">"
                             "<image source=\"tiles.bmp\"/></tileset><layer name=\"tiles\" width=\"" +
                             w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + cells.str() +
                             "</data></layer></map>\n");
    }

    // Loaded into `level`, in play, its clocks started at a fixed time.
    void playIn(Level& level) const {
        test::Clock::set(1000);
        level.load(Path(path), LEVEL_HARD, 1);
        level.setState(LEVEL_PLAYING);
        level.update();
    }

private:
    test::TempDir dir;
    std::string path;
};

// `frames` frames of `ms` milliseconds of a fresh load of `map`, timed together; the rules of play only,
// as drawing costs the same on every map.
void timePlay(benchmark::State& state, const OneTileMap& map, u32 frames, u32 ms) {
    Level level;
    double seconds = 0;
    for (auto _ : state) {
        map.playIn(level);
        const auto start = std::chrono::steady_clock::now();
        for (u32 f = 0; f < frames; ++f) {
            test::Clock::advance(ms);
            level.update();
        }
        const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(played);
        seconds += played;
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(seconds * 1000 / frames, benchmark::Counter::kAvgIterations);
}

// The level stands (speed 0) with its one tile in view: every frame tests the view's rows for tiles, on a
// map 200 tiles wide and 500 high, or, for comparison, on one of 1 x 2.
void StandingBesideOneTile(benchmark::State& state) {
    bench::openGame();
    {
        const u32 width = static_cast<u32>(state.range(0));
        const u32 height = static_cast<u32>(state.range(1));
        const OneTileMap map(width, height, height - 1, "0");
        timePlay(state, map, 4096, 17);
    }
    bench::closeGame();
}

// One frame of a second at 1000 tiles a second on a map 160,000 tiles wide and 3 high, as wide as a map
// file within its bound holds: the advance takes 1000 steps of a tile, each testing its row for tiles,
// and passes the tile in row 0.
void OneLongFrameOnAWideMap(benchmark::State& state) {
    bench::openGame();
    {
        const OneTileMap map(160000, 3, 0, "1000");
        timePlay(state, map, 1, 1000);
    }
    bench::closeGame();
}

// The frame of a second at 1000 tiles a second in which the player reaches row 1 of a map `width` tiles
// wide and 4 high, every cell of that row a tile: each plays the player's explosion. The sound pool starts
// at the 16 channels the framework opens with, every channel free, as a level's start finds it.
void FailureRowFrame(benchmark::State& state) {
    bench::openGame();
    {
        const u32 width = static_cast<u32>(state.range(0));
        const OneTileMap map(width, 4, 1, "1000", width);
        Level level;
        for (auto _ : state) {
            map.playIn(level);
            audio::SoundPlayer::halt();
            Mix_AllocateChannels(16);
            const auto start = std::chrono::steady_clock::now();
            test::Clock::advance(1000);
            level.update();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["channels"] = audio::SoundPlayer::getChannelCount();
        audio::SoundPlayer::halt();
        Mix_AllocateChannels(16);
    }
    bench::closeGame();
}

BENCHMARK(StandingBesideOneTile)
    ->ArgNames({"width", "height"})
    ->Args({200, 500})
    ->Args({1, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(OneLongFrameOnAWideMap)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(FailureRowFrame)
    ->ArgName("width")
    ->Arg(12)
    ->Arg(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

} // namespace
