/*
 * Shared benchmark support: opening and closing the game around a run, timing single frames by
 * manual time, either back to back or after sleeping one frame period, and the registration
 * settings and fastest-of statistic the benches apply. openGame must come before anything that
 * loads media, and closeGame undoes it in reverse order.
 */
#include "bench/support.h"

#include "framework/etc/Path.h"
#include "framework/framework/framework.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Bmp.h"
#include "src/config.h"
#include "src/media.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// What the flip waits out at the framework's 60 frames a second, when a frame takes no time.
const std::chrono::milliseconds FRAME_PERIOD(1000 / 60);
// Paused runs are fixed at this many iterations, about one second of sleeps in all.
const int PAUSED_FRAMES = 60;

} // namespace

namespace bench {

void openGame() {
    orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, FULLSCREEN, false);
    config::load();
    media::load();
}

void closeGame() {
    media::free();
    orvex::close();
}

void FullScreenKeyedBlit(benchmark::State& state) {
    openGame();
    {
        const gfx::Bmp background(Path("dat/mainmenu/background.png"));
        if (!background.isTransparencyActive() || background.getWidth() != SCREEN_WIDTH ||
            background.getHeight() != SCREEN_HEIGHT)
            state.SkipWithError("the blit is not a colour-keyed full screen");
        timeFrames(state, state.range(0) != 0,
                   [&] { background.drawByCorner(geo::Point<int>(0, 0), nullptr); });
    }
    closeGame();
}

void timeFrames(benchmark::State& state, bool paused, const std::function<void()>& frame) {
    for (auto _ : state) {
        if (paused)
            std::this_thread::sleep_for(FRAME_PERIOD);
        // The sleep comes before the start mark, so only frame() is timed; 1000 / 60 truncates to
        // 16 ms.
        const auto start = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void backToBack(benchmark::internal::Benchmark* frames) {
    // With manual time, only what each iteration sets is reported.
    frames->UseManualTime()->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
}

void paused(benchmark::internal::Benchmark* frames) {
    backToBack(frames);
    frames->Iterations(PAUSED_FRAMES);
}

double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

} // namespace bench

int main(int argc, char** argv) {
    // Passing 0 keeps any driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
