#ifndef BENCH_SUPPORT_H
#define BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <vector>

// What the game's benchmarks share. Each runs from the repository root, which holds dat/, on SDL's dummy
// drivers unless the environment names others; this file's main runs them.
namespace bench {

// The framework open, the configuration read and every media file loaded, as the game has them.
void openGame();
void closeGame();

// What a frame is measured against: one colour-keyed blit of a display-format surface that fills the screen.
void FullScreenKeyedBlit(benchmark::State& state);

// On a shared machine the fastest repetition is the one least disturbed by others.
double fastest(const std::vector<double>& times);

} // namespace bench

#endif
