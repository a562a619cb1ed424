#!/usr/bin/env bash
# Sets up and builds everything, then runs the whole test suite twice: a plain build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Both runs must pass.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

echo "== plain build"
bash scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_WERROR=ON -DORVEX_BENCHMARKS=ON
(cd build && ctest --output-on-failure -j"$jobs")

echo "== sanitizer build"
bash scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-sanitize && ctest --output-on-failure -j"$jobs")
