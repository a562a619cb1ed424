#!/usr/bin/env bash
# Sets up and builds everything, then checks the tree: its C++ files follow .clang-format; the whole test
# suite passes in a plain build and in a build with AddressSanitizer and UndefinedBehaviorSanitizer; every
# benchmark runs once, briefly; the audio tests run clean under ThreadSanitizer, as SDL_mixer's thread runs
# the music hook; every fuzz target runs over its seeds and then fuzzes for a short while. Any failure
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
# A hung test fails on its own instead of holding up the run; a build that lost its tests fails too.
ctest_options=(--output-on-failure -j"$jobs" --timeout 300 --no-tests=error --no-label-summary)

echo "== plain build"
bash scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_WERROR=ON -DORVEX_BENCHMARKS=ON

echo "== format"
if ! git ls-files -z -- '*.cpp' '*.h' '*.tpp' | xargs -0 clang-format --dry-run -Werror; then
    echo "Files above deviate from .clang-format (clang-format -i FILE mends them)" >&2
    exit 1
fi

echo "== plain tests"
ctest --test-dir build "${ctest_options[@]}"

echo "== benchmarks, once each"
mapfile -t benchmarks < <(find build -maxdepth 1 -type f -name '*_bench' -perm -u+x | sort)
if ((${#benchmarks[@]} == 0)); then
    echo "No benchmark found in build/" >&2
    exit 1
fi
for benchmark in "${benchmarks[@]}"; do
    log=$benchmark.log
    "$benchmark" --benchmark_min_time=0.01 | tee "$log"
    # A benchmark that skips with an error still exits 0.
    if grep -q 'ERROR OCCURRED' "$log"; then
        echo "$benchmark reported an error (log: $log)" >&2
        exit 1
    fi
done

echo "== sanitizer build"
bash scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-sanitize "${ctest_options[@]}"
)

echo "== thread sanitizer build (audio tests)"
mkdir -p build-tsan
if ! { cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_TSAN=ON &&
    cmake --build build-tsan -j"$jobs" --target test_framework_audio; } >build-tsan/build.log 2>&1; then
    cat build-tsan/build.log
    echo "Build failed (log: build-tsan/build.log)" >&2
    exit 1
fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan -L '^framework_audio$' \
    "${ctest_options[@]}"

echo "== fuzz targets: seeds, then ${ORVEX_FUZZ_SECONDS:=20} s each"
bash fuzz/run.sh "$ORVEX_FUZZ_SECONDS"
