// The tile rules at sizes no shipped level has: the block search under a very wide run, and the frame in
// which a very large block is cleared or a bomb destroys a very large figure; each map as large as a map
// file within its bound (util::TMX_BYTES_MAX) holds.

#include "bench/support.h"
#include "framework/etc/Path.h"
#include "framework/input/Input.h"
#include "harness/Keys.h"
#include "harness/LevelProbe.h"
#include "harness/TempDir.h"
#include "src/Level.h"
#include "src/config.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Cells hold a shape id plus one: closed on all sides, open at the top only, joined on all sides.
const u32 LONE = 21;
const u32 OPEN_TOP = 14;
const u32 OPEN = 41;

const u32 EMPTY = 0;

// A level of `width` x `height` cells, the shipped easy art copied beside it, loaded and in play.
class GeneratedLevel {
public:
    template <typename CellOf> GeneratedLevel(u32 width, u32 height, CellOf cellOf) : probe(level) {
        for (const char* art : {"tiles_easy.png", "background_easy.png"})
            std::filesystem::copy_file(std::string("dat/level/") + art, dir.file(art));
        std::ostringstream cells;
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x)
                cells << (x + y == 0 ? "" : ",") << cellOf(x, y);
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        const std::string path = dir.write(
            "level.tmx",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" "
            "width=\"" +
                w + "\" height=\"" + h +
                "\" tilewidth=\"32\" tileheight=\"32\">"
                "<properties><property name=\"speed\" value=\"0\"/><property name=\"background\" "
                "value=\"background_easy.png\"/></properties><tileset firstgid=\"1\" name=\"shapes\" "
                "tilewidth=\"32\" tileheight=\"32\"><image source=\"tiles_easy.png\" "
                "trans=\"ff0080\"/></tileset>"
                "<layer name=\"tiles\" width=\"" +
                w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + cells.str() +
                "</data></layer></map>\n");
        level.load(Path(path), LEVEL_HARD, 1);
        level.setState(LEVEL_PLAYING);
    }

    // The player at the bottom edge of the view, with row `bottom` the last the view shows.
    void standBelow(u32 bottom) {
        const double y = bottom + 1 + BORDER_OFFSET;
        level.getPlayer().setY(y);
        level.getCamera().setPosition(geo::Point<double>(0, y - MAP_RANGE_Y / double(level.getTileHeight())));
    }

    // Deletes the particles one at a time: the manager's own clear would delete the profile too.
    void dropParticles() {
        particle::ParticleManager& particles = level.getParticleManager();
        while (particles.getParticleCount() > 0)
            particles.removeParticle(0u);
    }

    test::TempDir dir;
    Level level;
    LevelProbe probe;
};

double peakMegabytes() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One shot into the middle of the last of 16 rows of `state.range(0)` columns, hitting the tile above;
// `cellOf(x, y, gap)` gives every other cell, `gap` being the shot's column. The cells the shot changes are
// restored after it.
void shotIntoTheLastRow(benchmark::State& state, u32 (*cellOf)(u32 x, u32 y, u32 gap)) {
    bench::openGame();
    {
        const u32 width = state.range(0);
        const u32 gap = width / 2;
        GeneratedLevel generated(
            width, 16, [&](u32 x, u32 y) { return y == 15 && x == gap ? EMPTY : cellOf(x, y, gap); });
        for (auto _ : state) {
            if (!generated.probe.hit(gap, 14))
                state.SkipWithError("the shot did not attach");
            state.PauseTiming();
            generated.probe.setTile(gap, 15, EMPTY);
            generated.probe.setTile(gap, 14, cellOf(gap, 14, gap));
            state.ResumeTiming();
        }
    }
    bench::closeGame();
}

// Under a run of closed tiles with nothing above it but the tile hit: every window of the run is tried,
// and none climbs.
void ShotUnderAClosedRow(benchmark::State& state) {
    shotIntoTheLastRow(state,
                       [](u32 x, u32 y, u32 gap) { return y == 15 || (y == 14 && x == gap) ? LONE : EMPTY; });
}

// Under 16 rows of tiles closed but for their tops: every column climbs to the top, and no row closes.
void ShotUnderOpenTops(benchmark::State& state) {
    shotIntoTheLastRow(state, [](u32, u32, u32) { return OPEN_TOP; });
}

// The frame in which a shot clears a block of `state.range(0)` x `state.range(0)` closed tiles: the
// shot, then the rest of the frame's logic and its drawing with the block's particles.
void ClearABlock(benchmark::State& state) {
    bench::openGame();
    {
        const u32 side = state.range(0);
        const u32 gap = side / 2;
        GeneratedLevel generated(side, side + 1, [&](u32 x, u32 y) {
            return y == side || (y == side - 1 && x == gap) ? EMPTY : LONE;
        });
        generated.standBelow(side);
        double particles = 0;
        for (auto _ : state) {
            if (!generated.probe.hit(gap, side - 2))
                state.SkipWithError("the shot did not attach");
            generated.level.update();
            generated.level.draw();
            state.PauseTiming();
            particles = generated.level.getParticleManager().getParticleCount();
            generated.dropParticles();
            generated.level.setState(LEVEL_PLAYING);
            for (u32 y = 0; y < side; ++y)
                for (u32 x = 0; x < side; ++x)
                    generated.probe.setTile(x, y, y == side - 1 && x == gap ? EMPTY : LONE);
            state.ResumeTiming();
        }
        state.counters["particles"] = particles;
        state.counters["peak_MB"] = peakMegabytes();
    }
    bench::closeGame();
}

// The frame in which a bomb destroys a figure of `state.range(0)` x `state.range(0)` tiles joined on all
// sides, with its particles drawn.
void BombAFigure(benchmark::State& state) {
    bench::openGame();
    {
        const u32 side = state.range(0);
        GeneratedLevel generated(side, side + 1, [&](u32, u32 y) { return y == side ? EMPTY : OPEN; });
        generated.standBelow(side);
        double particles = 0;
        for (auto _ : state) {
            generated.level.getPlayer().addItem(ITEM_BOMB);
            test::tapKey(test::keyOf(input::BUTTON_L));
            input::Input::update();
            generated.level.update();
            generated.level.draw();
            state.PauseTiming();
            if (generated.probe.isTile(0, 0))
                state.SkipWithError("the bomb left the figure");
            particles = generated.level.getParticleManager().getParticleCount();
            generated.dropParticles();
            generated.level.setState(LEVEL_PLAYING);
            for (u32 y = 0; y < side; ++y)
                for (u32 x = 0; x < side; ++x)
                    generated.probe.setTile(x, y, OPEN);
            state.ResumeTiming();
        }
        state.counters["particles"] = particles;
        state.counters["peak_MB"] = peakMegabytes();
    }
    bench::closeGame();
}

BENCHMARK(ShotUnderAClosedRow)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
// 16 full rows as wide as a level's frame may blit them.
BENCHMARK(ShotUnderOpenTops)->Arg(Level::FRAME_TILES_MAX / 16)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearABlock)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BombAFigure)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
