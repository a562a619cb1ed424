#!/usr/bin/env bash
# Installs what is missing, then checks the tree: its C++ files follow .clang-format, their includes go one
# way through the framework's layers (scripts/check_layers.sh); clang-tidy finds nothing under .clang-tidy;
# the whole test suite passes in a plain build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; every benchmark runs once, briefly; the audio tests run clean under
# ThreadSanitizer, as SDL_mixer's thread runs the music hook; every fuzz target runs over its seeds and then
# fuzzes for a short while. Any failure fails the run; the last line says that everything passed, or which
# stage failed.
# Builds and tests run CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, else one a processor.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# A hung test fails on its own instead of holding up the run; a build that lost its tests fails too.
ctest_options=(--output-on-failure -j"$jobs" --timeout 300 --no-tests=error --no-label-summary)

stage=
stage() {
    stage=$1
    echo "== $stage"
}
closing_line() {
    local status=$?
    if ((status == 0)); then
        echo "== all passed"
    else
        echo "== FAILED in the stage \"$stage\" (status $status)" >&2
    fi
}
trap closing_line EXIT

stage "packages"
bash scripts/setup.sh test

# Before the build, so that a layout slip fails in seconds.
stage "format"
if ! git ls-files -z -- '*.cpp' '*.h' '*.tpp' | xargs -0 clang-format --dry-run -Werror; then
    echo "Files above deviate from .clang-format (clang-format -i FILE mends them)" >&2
    exit 1
fi

stage "include layers"
bash scripts/check_layers.sh

stage "plain build"
bash scripts/setup.sh test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_WERROR=ON -DORVEX_BENCHMARKS=ON

# The plain build's compile_commands.json gives each file its flags; the fuzz targets are built only by
# clang, so their flags come from configuring (not building) the fuzz build's folder.
stage "clang-tidy"
run-clang-tidy -quiet -p build -j"$jobs" "^$root/(framework|src|harness|tools|bench|tests)/" \
    >build/clang-tidy.log 2>&1 || tidy_failed=true
bash scripts/setup.sh --configure-only fuzz build-fuzz
run-clang-tidy -quiet -p build-fuzz -j"$jobs" "^$root/fuzz/" >>build/clang-tidy.log 2>&1 || tidy_failed=true
if ${tidy_failed:-false}; then
    # run-clang-tidy colours its output even into a file, between the compiler's counts of what it hid.
    sed 's/\x1b\[[0-9;]*m//g' build/clang-tidy.log | grep -v ' generated\.$' |
        grep -E -A2 '(error|warning): ' >&2 || tail -n 40 build/clang-tidy.log >&2
    echo "clang-tidy found the faults above (log: build/clang-tidy.log)" >&2
    exit 1
fi

stage "plain tests"
ctest --test-dir build "${ctest_options[@]}"

stage "benchmarks, once each"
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

stage "sanitizer build"
bash scripts/setup.sh test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
stage "sanitizer tests"
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-sanitize "${ctest_options[@]}"
)

stage "thread sanitizer build (audio tests)"
bash scripts/setup.sh tsan build-tsan
stage "thread sanitizer tests (audio tests)"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan -L '^framework_audio$' \
    "${ctest_options[@]}"

stage "fuzz targets: seeds, then ${ORVEX_FUZZ_SECONDS:=20} s each"
bash fuzz/run.sh "$ORVEX_FUZZ_SECONDS"
