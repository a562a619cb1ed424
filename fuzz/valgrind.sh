#!/usr/bin/env bash
# Runs fuzz targets' corpora under valgrind's memcheck, which sees what AddressSanitizer cannot: reads of
# uninitialised memory and past the end of blocks inside the uninstrumented system libraries (SDL_image,
# libpng, SDL_mixer, TinyXML, ...). valgrind cannot run sanitizer builds, so each target's code is built as
# replay_TARGET (fuzz/replay.cpp instead of libFuzzer) in a plain build of its own, build-valgrind
# (ORVEX_REPLAY). Slow: not run in CI.
# Usage: fuzz/valgrind.sh [TARGET...]   (default: every target the build lists, FUZZ_TARGETS)
# Each target runs over its seeds (fuzz/corpus/TARGET and the game's data, as fuzz/run.sh seeds it) and,
# when fuzz/run.sh has run, over its working corpus build-fuzz/corpus/TARGET too. Logs go to
# build-valgrind/TARGET.log; exits 1 when any target has an error.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=fuzz/seeds.sh
source fuzz/seeds.sh

build=$root/build-valgrind
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3} bash scripts/setup.sh valgrind "$build"
mapfile -t known <"$build/fuzz_targets.txt"
targets=("$@")
((${#targets[@]})) || targets=("${known[@]}")
for target in "${targets[@]}"; do
    [[ " ${known[*]} " == *" $target "* ]] || { echo "No fuzz target '$target' (known: ${known[*]})" >&2; exit 2; }
done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    fill_corpus "$target" "$corpus"
    corpora=("$corpus")
    [ -d build-fuzz/corpus/"$target" ] && corpora+=(build-fuzz/corpus/"$target")
    log=$build/$target.log
    status=0
    valgrind --error-exitcode=1 --leak-check=no --track-origins=yes --num-callers=30 \
        "$build/replay_$target" "${corpora[@]}" >"$log" 2>&1 || status=$?
    echo "== $target: $(grep -c '^== /' "$log") inputs, $(grep -oE 'ERROR SUMMARY: [0-9]+ errors' "$log" | tail -1)"
    ((status == 0)) || { failed=1; grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Source|Mismatched)' "$log" | sort | uniq -c || true; }
done
exit "$failed"
