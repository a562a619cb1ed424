#include "framework/etc/Path.h"
#include "framework/framework/framework.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Bmp.h"
#include "src/Highscore.h"
#include "src/Mainmenu.h"
#include "src/config.h"
#include "src/media.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Run from the repository root, which holds dat/.
namespace {

void openGame() {
    orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, FULLSCREEN, false);
    config::load();
    media::load();
}

void closeGame() {
    media::free();
    orvex::close();
}

// One frame of the main menu at rest, with the high-score bar always between two difficulties.
void MenuFrame(benchmark::State& state) {
    openGame();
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
    closeGame();
}

// What a frame of the menu is measured against: one colour-keyed blit that fills the screen.
void FullScreenKeyedBlit(benchmark::State& state) {
    openGame();
    {
        const gfx::Bmp background(Path("dat/mainmenu/background.png"));
        if (!background.isTransparencyActive())
            state.SkipWithError("the blit is not colour-keyed");
        for (auto _ : state)
            background.drawByCorner(geo::Point<int>(0, 0), nullptr);
    }
    closeGame();
}

// On a shared machine the fastest repetition is the one least disturbed by others.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(FullScreenKeyedBlit)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
