#include "bench/support.h"
#include "src/Highscore.h"
#include "src/Mainmenu.h"
#include "src/config.h"

#include <benchmark/benchmark.h>

namespace {

// The shared baseline, registered under its plain name.
using bench::FullScreenKeyedBlit;

// One frame of the main menu at rest, with the high-score bar always between two difficulties.
void MenuFrame(benchmark::State& state) {
    bench::openGame();
    HIGHSCORE_BAR_HALT_TIME = 0;
    {
        Highscore highscore;
        highscore.load();
        Mainmenu menu;
        for (auto _ : state) {
            menu.update();
            menu.draw(highscore);
        }
    }
    bench::closeGame();
}

BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::fastest);
BENCHMARK(FullScreenKeyedBlit)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::fastest);

} // namespace
