#include "bench/support.h"
#include "src/Highscore.h"
#include "src/Mainmenu.h"
#include "src/config.h"

#include <benchmark/benchmark.h>

namespace {

// The shared baseline, registered under its plain name.
using bench::FullScreenKeyedBlit;

// One frame of the main menu at rest, with the high-score bar always between two difficulties; with
// `state.range(0)` 1, paused between frames.
void MenuFrame(benchmark::State& state) {
    bench::openGame();
    HIGHSCORE_BAR_HALT_TIME = 0;
    {
        Highscore highscore;
        highscore.load();
        Mainmenu menu;
        bench::timeFrames(state, state.range(0) != 0, [&] {
            menu.update();
            menu.draw(highscore);
        });
    }
    bench::closeGame();
}

BENCHMARK(MenuFrame)->ArgName("paused")->Arg(0)->Apply(bench::backToBack);
BENCHMARK(MenuFrame)->ArgName("paused")->Arg(1)->Apply(bench::paused);
BENCHMARK(FullScreenKeyedBlit)->ArgName("paused")->Arg(0)->Apply(bench::backToBack);
BENCHMARK(FullScreenKeyedBlit)->ArgName("paused")->Arg(1)->Apply(bench::paused);

} // namespace
