#!/usr/bin/env bash
# The include check on trees of one file each, beside the headers a case names for its include to find:
# every wrong direction is refused and named by its file and line, however the path is written, and the
# right ones pass. Usage: check_layers_test.sh CHECK_SCRIPT
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | its one line | the check's status | the headers beside it, from the root
cases=(
    'framework/etc/A.h|#include "framework/geo/Point.h"|0'
    'framework/etc/A.h|#include "framework/gfx/Bmp.h"|1'
    # Of SDL the foundation has only its tick counter, however the header's path is written.
    'framework/etc/A.cpp|#include <SDL_timer.h>|0'
    'framework/etc/A.cpp|#include <SDL/SDL_timer.h>|0'
    'framework/etc/A.cpp|#include <SDL.h>|1'
    'framework/xml/A.cpp|#include <SDL_mixer.h>|1'
    'framework/xml/A.cpp|#include <SDL/SDL_mixer.h>|1'
    'framework/util/A.h|#include "SDL_video.h"|1'
    'framework/geo/A.cpp|#include <SDL/SDL.h>|1'
    'framework/util/A.cpp|#include <SDL_gfxPrimitives.h>|1'
    'framework/gfx/A.cpp|#include <SDL/SDL_mixer.h>|0'
    'framework/util/A.tpp|#include "framework/input/Input.h"|1'
    'framework/gfx/A.cpp|#include "framework/util/Random.h"|0'
    'framework/gfx/A.cpp|#include "framework/tmx/base/Map.h"|1'
    'framework/gfx/A.cpp|  #  include   "framework/collision/PixelMap.h"|1'
    'framework/audio/A.cpp|#include "src/Level.h"|1'
    'framework/tmx/base/A.cpp|#include "framework/gfx/Bmp.h"|0'
    'framework/tmx/base/A.cpp|#include "framework/collision/PixelMap.h"|1'
    'framework/collision/A.tpp|#include "framework/tmx/base/Map.h"|1'
    'framework/collision/A.h|#include "harness/Clock.h"|1'
    'framework/net/A.cpp|#include <string>|1'
    'src/A.cpp|#include "framework/net/Socket.h"|1'
    'src/A.cpp|#include "framework/collision/PixelMap.h"|0'
    'src/A.cpp|#include "harness/Clock.h"|1'
    'src/A.cpp|#include "tests/support/Media.h"|1'
    'harness/A.cpp|#include "src/Level.h"|0'
    'harness/A.cpp|#include "tests/support/Media.h"|1'
    'tools/x/A.cpp|#include "harness/Keys.h"|0'
    'tools/x/A.cpp|#include "tests/support/Clock.h"|1'
    'tools/x/A.cpp|#include "bench/support.h"|1'
    # Written from the including file's folder: judged by the file found there, as the compiler finds it.
    'framework/gfx/A.cpp|#include "../tmx/base/Map.h"|1|framework/tmx/base/Map.h'
    'framework/gfx/A.cpp|#include "../../src/Level.h"|1|src/Level.h'
    'framework/gfx/A.cpp|#include "./../.././src/Level.h"|1|src/Level.h'
    'framework/etc/A.cpp|#include "../gfx/Bmp.h"|1|framework/gfx/Bmp.h'
    'src/A.cpp|#include "../tests/support/Media.h"|1|tests/support/Media.h'
    'framework/gfx/A.cpp|#include "Bmp.h"|0|framework/gfx/Bmp.h'
    'framework/gfx/A.cpp|#include "../util/Random.h"|0|framework/util/Random.h'
    'framework/tmx/render/A.cpp|#include "../base/Map.h"|0|framework/tmx/base/Map.h'
    'src/A.cpp|#include "Level.h"|0|src/Level.h'
    # Beside the file first, then from the root; angle brackets from the root only.
    'framework/gfx/A.cpp|#include "src/Level.h"|0|framework/gfx/src/Level.h'
    'framework/gfx/A.cpp|#include <src/Level.h>|1|framework/gfx/src/Level.h src/Level.h'
    # Benchmarks and fuzz targets: the framework, the game and the harness, nothing of the tests or of
    # each other.
    'bench/A.cpp|#include "harness/LevelProbe.h"|0'
    'bench/A.cpp|#include "src/Level.h"|0'
    'bench/A.cpp|#include "support.h"|0|bench/support.h'
    'bench/A.cpp|#include "tests/src/LevelProbe.h"|1'
    'bench/A.cpp|#include "../tests/src/LevelProbe.h"|1|tests/src/LevelProbe.h'
    'bench/A.cpp|#include "fuzz/support.h"|1'
    'fuzz/A.cpp|#include "framework/tmx/base/Map.h"|0'
    'fuzz/A.cpp|#include "harness/Clock.h"|0'
    'fuzz/A.cpp|#include "tests/support/Media.h"|1'
    'fuzz/A.cpp|#include "../bench/support.h"|1|bench/support.h'
    'fuzz/A.cpp|#include "tools/levelbot/LevelBot.h"|1'
    'src/A.cpp|#include "fuzz/support.h"|1'
    'harness/A.cpp|#include "bench/support.h"|1'
)

# A tree per case, and no more processes than the check's own: the table runs the check some fifty times.
failures=0
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected beside <<<"$entry"
    root=$work/$((n += 1))
    folders=("$root"/{framework,src,harness,tools,bench,fuzz} "$root/${file%/*}")
    for header in $beside; do
        folders+=("$root/${header%/*}")
    done
    mkdir -p "${folders[@]}"
    for header in $beside; do
        : >"$root/$header"
    done
    printf '%s\n' "$line" >"$root/$file"
    status=0
    out=$(bash "$check" "$root" 2>&1) || status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL: $file with '$line' beside '$beside': status $status, expected $expected; output: $out" >&2
        failures=$((failures + 1))
    elif [ "$expected" = 1 ] && [[ $'\n'$out != *$'\n'"$file:"* ]]; then
        echo "FAIL: $file with '$line' refused without naming the file; output: $out" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "All cases as expected"
