#ifndef BENCH_SUPPORT_H
#define BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// What the game's benchmarks share. Each runs from the repository root, which holds dat/, on SDL's dummy
// drivers unless the environment names others; this file's main runs them.
namespace bench {

// The framework open, the configuration read and every media file loaded, as the game has them.
void openGame();
void closeGame();

// Times one `frame` an iteration, on the benchmark's manual clock. Back to back, a frame finds the caches
// as the frame before left them; `paused`, each waits a frame period first, as the game's flip does, and
// finds them as the rest of the machine left them.
void timeFrames(benchmark::State& state, bool paused, const std::function<void()>& frame);
// The settings of the two paces, for a frame benchmark's `->Apply`, the fastest repetition reported too. A
// run of paused frames is bound by its pauses, not by the time it measures, so it is given a second's worth
// of frames, not a minimum time.
void backToBack(benchmark::internal::Benchmark* frames);
void paused(benchmark::internal::Benchmark* frames);

// What a frame is measured against: one colour-keyed blit of a display-format surface that fills the
// screen; `state.range(0)` 1 pauses between blits as `timeFrames` does.
void FullScreenKeyedBlit(benchmark::State& state);

// On a shared machine the fastest repetition is the one least disturbed by others.
double fastest(const std::vector<double>& times);

} // namespace bench

#endif
