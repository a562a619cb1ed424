#include "bench/support.h"
#include "framework/etc/Path.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Bmp.h"
#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/Properties.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/util/Random.h"
#include "harness/TempDir.h"
#include "src/Gui.h"
#include "src/Level.h"
#include "src/config.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// The shared baseline, registered under its plain name.
using bench::FullScreenKeyedBlit;

// The shipped level and the view that shows the most tiles, with the player standing at its bottom edge
// where play can stand: with the row the failure test looks at empty.
struct BusiestView {
    std::string path;
    double player_y = 0;
    u32 tiles = 0;
};

BusiestView findBusiestView() {
    BusiestView busiest;
    for (const char* difficulty : {"easy", "medium", "hard"})
        for (u32 number = 1;; ++number) {
            const std::string path =
                std::string("dat/level/") + difficulty + "_" + std::to_string(number) + ".tmx";
            if (!Path(path).exists())
                break;
            const tmx::base::Map map{Path(path)};
            const auto& layer = dynamic_cast<const tmx::base::TileLayer&>(map.getLayerConst(0));
            const u32 rows = MAP_RANGE_Y / map.getTileHeight();
            const auto tilesIn = [&](u32 row) {
                u32 count = 0;
                for (u32 x = 0; x < map.getWidth(); ++x)
                    count += layer.getTile(x, row) != 0;
                return count;
            };
            for (u32 top = 0; top + rows <= map.getHeight(); ++top) {
                const double player_y = top + double(MAP_RANGE_Y) / map.getTileHeight();
                if (tilesIn(static_cast<u32>(player_y - BORDER_OFFSET)) != 0)
                    continue;
                u32 tiles = 0;
                for (u32 row = top; row < top + rows; ++row)
                    tiles += tilesIn(row);
                if (tiles > busiest.tiles)
                    busiest = {path, player_y, tiles};
            }
        }
    return busiest;
}

// Frames of play of `level`, each its logic and drawing and the display over it, the player kept at
// `player_y` so that every frame shows the same view, back to back or paused between them.
void timePlayFrames(benchmark::State& state, bool paused, Level& level, double player_y) {
    level.setState(LEVEL_PLAYING);
    Gui gui;
    gui.load();
    gui.clear();
    bench::timeFrames(state, paused, [&] {
        level.getPlayer().setY(player_y);
        level.update();
        level.draw();
        gui.draw(level);
    });
    if (level.getState() != LEVEL_PLAYING)
        state.SkipWithError("the level left play");
}

// One frame of play on the shipped view that shows the most tiles, with `state.range(0)` particles standing
// in the view for the whole run.
void PlayFrame(benchmark::State& state) {
    bench::openGame();
    {
        const BusiestView busiest = findBusiestView();
        Level level;
        level.load(Path(busiest.path), LEVEL_HARD, 1);
        const double th = level.getTileHeight();
        const geo::Rect<int, int> view(0, static_cast<int>(th * (busiest.player_y) - MAP_RANGE_Y),
                                       level.getWidth() * level.getTileWidth(), MAP_RANGE_Y);
        const int forever = 1 << 30;
        level.getParticleManager().genExplosionRect(view, state.range(0), util::Random<double>(0, 0),
                                                    util::Random<int>(forever, forever), 0);
        timePlayFrames(state, state.range(1) != 0, level, busiest.player_y);
        state.counters["tiles_in_view"] = busiest.tiles;
        state.SetLabel(busiest.path);
    }
    bench::closeGame();
}

// The background a level map names, as the level finds it.
std::string backgroundOf(const std::string& level) {
    tmx::base::Map map{Path(level)};
    return Path(level).getDirectory().plus(Path(map.getProperties().getValue("background")), Path::RELATIVE);
}

// A level at the bounds of what a frame may draw of its map: Level::FRAME_TILES_MAX blits, every cell of a
// grid of 1-pixel cells 4 rows high, all of it in view, of which the 824 columns that reach across the
// screen show 3296 tiles (Level::FRAME_SHOWN_TILES_MAX is 4096) of 24 x 16 pixels, 1,265,664 pixels
// (Level::FRAME_PIXELS_MAX is 1,536,000). Its tileset holds a tile for every shape, without a transparent
// colour: SDL copies such small pieces slowest. Its background is the shipped level's. Made on first use,
// with the video open, and removed at exit.
class BusiestMap {
public:
    BusiestMap() {
        tile = {24, 16};
        SDL_Surface* image =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 7 * tile.w, 6 * tile.h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 40, 120, 200));
        SDL_SaveBMP(image, dir.file("tiles.bmp").c_str());
        SDL_FreeSurface(image);
        std::filesystem::copy_file(backgroundOf("dat/level/hard_1.tmx"), dir.file("background.png"));
        const u32 width = Level::FRAME_TILES_MAX / HEIGHT;
        std::ostringstream cells;
        for (u32 cell = 0; cell < width * HEIGHT; ++cell)
            cells << (cell == 0 ? "" : ",") << 21;
        std::ofstream(level()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" "
                                  "orientation=\"orthogonal\" width=\""
                               << width << "\" height=\"" << HEIGHT
                               << "\" tilewidth=\"1\" tileheight=\"1\"><properties><property name=\"speed\" "
                                  "value=\"0\"/><property name=\"background\" value=\"background.png\"/>"
                                  "</properties><tileset firstgid=\"1\" name=\"shapes\" tilewidth=\""
                               << tile.w << "\" tileheight=\"" << tile.h
                               << "\"><image source=\"tiles.bmp\"/></tileset><layer name=\"tiles\" width=\""
                               << width << "\" height=\"" << HEIGHT << "\"><data encoding=\"csv\">"
                               << cells.str() << "</data></layer></map>\n";
    }
    std::string level() const { return dir.file("busiest.tmx"); }

    static const u32 HEIGHT = 4;
    struct {
        u32 w, h;
    } tile;

private:
    test::TempDir dir;
};

// One frame of play on that map, without particles.
void BusiestMapFrame(benchmark::State& state) {
    bench::openGame();
    {
        static const BusiestMap map;
        Level level;
        level.load(Path(map.level()), LEVEL_HARD, 1);
        timePlayFrames(state, state.range(0) != 0, level, level.getPlayer().getY());
        state.counters["blits"] = Level::FRAME_TILES_MAX;
        state.counters["shown"] = (SCREEN_WIDTH + map.tile.w) * BusiestMap::HEIGHT;
    }
    bench::closeGame();
}

// The path of a level map, asked for once the game is open (a made one may need the video to be made).
typedef std::function<std::string()> LevelFile;

LevelFile shipped(const std::string& path) {
    return [path] { return path; };
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A level loaded again and again into one `Level`, as a run loads its levels; with `first_frame`, up to its
// first frame drawn, which is when SDL run-length encodes the background. Each load is followed by what it
// cannot do without, its background decoded into the screen's format, timed apart: `per_decode` is the
// load's time over the decode's, both taken under the same load of the machine.
void LevelLoad(benchmark::State& state, const LevelFile& file, bool first_frame) {
    bench::openGame();
    {
        const std::string path = file();
        const Path background(backgroundOf(path));
        Level level;
        double loads = 0;
        double decodes = 0;
        for (auto _ : state) {
            const double load = secondsOf([&] {
                level.load(Path(path), LEVEL_EASY, 1);
                if (first_frame)
                    level.draw();
            });
            state.SetIterationTime(load);
            loads += load;
            decodes += secondsOf([&] { benchmark::DoNotOptimize(gfx::Bmp(background).getWidth()); });
        }
        state.counters["decode_ms"] = benchmark::Counter(decodes * 1000, benchmark::Counter::kAvgIterations);
        state.counters["per_decode"] = loads / decodes;
        state.SetLabel(path);
    }
    bench::closeGame();
}

// A shipped level whose background is 4096 x 4096 pixels of its own art repeated, as a 24-bit BMP that SDL
// writes itself; made on first use, with the video open, and removed at exit.
class LargeBackground {
public:
    LargeBackground() {
        tmx::base::Map shipped{Path(SHIPPED)};
        std::ifstream in(SHIPPED);
        std::stringstream text;
        text << in.rdbuf();
        std::string map = text.str();
        const std::string named = "\"" + shipped.getProperties().getValue("background") + "\"";
        map.replace(map.find(named), named.size(), "\"large.bmp\"");
        std::ofstream(level()) << map;
        const std::filesystem::path tiles = std::string(shipped.getTilesetConst(0).getImagePath());
        std::filesystem::copy_file(tiles, dir.file(tiles.filename()));

        SDL_Surface* art = IMG_Load(backgroundOf(SHIPPED).c_str());
        SDL_Surface* large = SDL_CreateRGBSurface(SDL_SWSURFACE, SIZE, SIZE, 24, 0xFF0000, 0xFF00, 0xFF, 0);
        for (int y = 0; y < SIZE; y += art->h)
            for (int x = 0; x < SIZE; x += art->w) {
                SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
                SDL_BlitSurface(art, nullptr, large, &at);
            }
        SDL_SaveBMP(large, dir.file("large.bmp").c_str());
        SDL_FreeSurface(large);
        SDL_FreeSurface(art);
    }
    std::string level() const { return dir.file("large.tmx"); }

private:
    static constexpr const char* SHIPPED = "dat/level/hard_1.tmx";
    static const int SIZE = 4096;
    test::TempDir dir;
};

std::string largeBackgroundLevel() {
    static const LargeBackground large;
    return large.level();
}

void LargeBackgroundLoad(benchmark::State& state) {
    LevelLoad(state, largeBackgroundLevel, state.range(0) != 0);
}

// A full pool of particles is the most a frame draws of them.
const long POOL = particle::ParticleManager::PARTICLES_MAX;
BENCHMARK(PlayFrame)
    ->ArgsProduct({{0, 2000, POOL}, {0}})
    ->ArgNames({"particles", "paused"})
    ->Apply(bench::backToBack);
BENCHMARK(PlayFrame)
    ->ArgsProduct({{0, 2000, POOL}, {1}})
    ->ArgNames({"particles", "paused"})
    ->Apply(bench::paused);
BENCHMARK(BusiestMapFrame)->ArgName("paused")->Arg(0)->Apply(bench::backToBack);
BENCHMARK(BusiestMapFrame)->ArgName("paused")->Arg(1)->Apply(bench::paused);
BENCHMARK(FullScreenKeyedBlit)->ArgName("paused")->Arg(0)->Apply(bench::backToBack);
BENCHMARK(FullScreenKeyedBlit)->ArgName("paused")->Arg(1)->Apply(bench::paused);
BENCHMARK_CAPTURE(LevelLoad, easy_1, shipped("dat/level/easy_1.tmx"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelLoad, easy_1_to_first_frame, shipped("dat/level/easy_1.tmx"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelLoad, medium_1, shipped("dat/level/medium_1.tmx"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelLoad, medium_1_to_first_frame, shipped("dat/level/medium_1.tmx"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelLoad, hard_1, shipped("dat/level/hard_1.tmx"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelLoad, hard_1_to_first_frame, shipped("dat/level/hard_1.tmx"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LargeBackgroundLoad)
    ->ArgName("to_first_frame")
    ->UseManualTime()
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
