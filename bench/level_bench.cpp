#include "bench/support.h"
#include "framework/etc/Path.h"
#include "framework/geo/Rect.h"
#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/util/Random.h"
#include "src/Gui.h"
#include "src/Level.h"
#include "src/config.h"

#include <benchmark/benchmark.h>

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

// One frame of play: the level's logic and drawing and the display over it, with `state.range(0)` particles
// standing in the view for the whole run.
void PlayFrame(benchmark::State& state) {
    bench::openGame();
    {
        const BusiestView busiest = findBusiestView();
        Level level;
        level.load(Path(busiest.path), LEVEL_HARD, 1);
        level.setState(LEVEL_PLAYING);
        Gui gui;
        gui.load();
        gui.clear();
        const double th = level.getTileHeight();
        const geo::Rect<int, int> view(0, static_cast<int>(th * (busiest.player_y) - MAP_RANGE_Y),
                                       level.getWidth() * level.getTileWidth(), MAP_RANGE_Y);
        const int forever = 1 << 30;
        level.getParticleManager().genExplosionRect(view, state.range(0), util::Random<double>(0, 0),
                                                    util::Random<int>(forever, forever), 0);
        for (auto _ : state) {
            // The advance of the frame before is undone, so that every frame shows the same view.
            level.getPlayer().setY(busiest.player_y);
            level.update();
            level.draw();
            gui.draw(level);
        }
        if (level.getState() != LEVEL_PLAYING)
            state.SkipWithError("the level left play");
        state.counters["tiles_in_view"] = busiest.tiles;
        state.SetLabel(busiest.path);
    }
    bench::closeGame();
}

BENCHMARK(PlayFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullScreenKeyedBlit)->Unit(benchmark::kMicrosecond);

} // namespace
