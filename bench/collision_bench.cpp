#include "framework/collision/PixelMap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace {

using collision::PixelMap;

const int SIZE = 1024;

// Alternate columns: the two maps overlap entirely without one common pixel, so every test scans it all.
PixelMap columns(int parity) {
    PixelMap map(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = parity; x < SIZE; x += 2)
            map.setPixel(geo::Point<int>(x, y), true);
    return map;
}

const PixelMap& evenColumns() {
    static const PixelMap map = columns(0);
    return map;
}

const PixelMap& oddColumns() {
    static const PixelMap map = columns(1);
    return map;
}

// What the word-wise scan replaces: one pixel of each map at a time.
bool collidesBitByBit(const PixelMap& a, const PixelMap& b) {
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (a.isPixel(geo::Point<int>(x, y)) && b.isPixel(geo::Point<int>(x, y)))
                return true;
    return false;
}

void WordWise(benchmark::State& state) {
    const PixelMap& a = evenColumns();
    const PixelMap& b = oddColumns();
    for (auto _ : state) {
        const bool hit = a.isCollisionByCorner(geo::Point<int>(0, 0), b, geo::Point<int>(0, 0));
        benchmark::DoNotOptimize(hit);
        if (hit)
            state.SkipWithError("the maps share no pixel");
    }
}

void BitByBit(benchmark::State& state) {
    const PixelMap& a = evenColumns();
    const PixelMap& b = oddColumns();
    for (auto _ : state) {
        const bool hit = collidesBitByBit(a, b);
        benchmark::DoNotOptimize(hit);
        if (hit)
            state.SkipWithError("the maps share no pixel");
    }
}

// One column over, so that every word of the second map is read across a word boundary.
void WordWiseUnaligned(benchmark::State& state) {
    const PixelMap& a = evenColumns();
    const PixelMap& b = evenColumns();
    for (auto _ : state) {
        const bool hit = a.isCollisionByCorner(geo::Point<int>(0, 0), b, geo::Point<int>(1, 0));
        benchmark::DoNotOptimize(hit);
        if (hit)
            state.SkipWithError("the maps share no pixel");
    }
}

BENCHMARK(WordWise)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordWiseUnaligned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitByBit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
