#!/usr/bin/env bash
# Runs fuzz targets' corpora under valgrind's memcheck, which sees what AddressSanitizer cannot: reads of
# uninitialised memory and past the end of blocks inside the uninstrumented system libraries (SDL_image,
# libpng, SDL_mixer, ...). valgrind cannot run sanitizer builds, so each target's code is linked with
# fuzz/replay.cpp against a plain build of the game (build-valgrind). Slow: not run in CI.
# Usage: fuzz/valgrind.sh [TARGET...]   (default: the targets below)
# Each target runs over its working corpus, build-fuzz/corpus/TARGET (fuzz/run.sh fills it with the seeds,
# the fixtures and what fuzzing found; it is made with `fuzz/run.sh 0 TARGET` when missing). Logs go to
# build-valgrind/TARGET.log; exits 1 when any target has an error.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=("$@")
((${#targets[@]})) || targets=(tmx animation image sound music font)

build=$root/build-valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=OFF >/dev/null
cmake --build "$build" -j3 --target game >/dev/null
libraries=("$build"/libgame.a "$build"/libframework_tmx.a "$build"/libframework_collision.a
    "$build"/libframework_media.a "$build"/libframework_foundation.a)
# shellcheck disable=SC2207 # pkg-config's words are separate options
flags=($(pkg-config --cflags --libs sdl SDL_image SDL_mixer SDL_ttf SDL_gfx tinyxml zlib))

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
for target in "${targets[@]}"; do
    [ -f fuzz/"$target"_fuzz.cpp ] || { echo "No fuzz target '$target'" >&2; exit 2; }
    [ -d build-fuzz/corpus/"$target" ] || bash fuzz/run.sh 0 "$target"
    binary=$build/replay_$target
    g++ -std=c++17 -O1 -g -I. -DORVEX_SOURCE_DIR="\"$root\"" fuzz/"$target"_fuzz.cpp fuzz/replay.cpp \
        fuzz/support.cpp fuzz/image.cpp fuzz/audio.cpp harness/TempDir.cpp "${libraries[@]}" "${flags[@]}" \
        -o "$binary"
    log=$build/$target.log
    status=0
    valgrind --error-exitcode=1 --leak-check=no --track-origins=yes --num-callers=30 \
        "$binary" build-fuzz/corpus/"$target" >"$log" 2>&1 || status=$?
    echo "== $target: $(grep -c '^== /' "$log") inputs, $(grep -oE 'ERROR SUMMARY: [0-9]+ errors' "$log" | tail -1)"
    ((status == 0)) || { failed=1; grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Source|Mismatched)' "$log" | sort | uniq -c || true; }
done
exit "$failed"
