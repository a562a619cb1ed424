#!/usr/bin/env bash
# The include check on trees of one file each: every wrong direction is refused and named by its file and
# line, the right ones pass. Usage: check_layers_test.sh CHECK_SCRIPT
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | its one line | the check's status
cases=(
    'framework/etc/A.h|#include "framework/geo/Point.h"|0'
    'framework/etc/A.cpp|#include <SDL.h>|0'
    'framework/etc/A.h|#include "framework/gfx/Bmp.h"|1'
    'framework/xml/A.cpp|#include <SDL_mixer.h>|1'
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
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    root=$work/tree
    rm -rf "$root"
    mkdir -p "$root"/{framework,src,harness,tools} "$root/$(dirname "$file")"
    printf '%s\n' "$line" >"$root/$file"
    status=0
    out=$(bash "$check" "$root" 2>&1) || status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL: $file with '$line': status $status, expected $expected; output: $out" >&2
        failures=$((failures + 1))
    elif [ "$expected" = 1 ] && ! grep -q -- "^$file" <<<"$out"; then
        echo "FAIL: $file with '$line' refused without naming the file; output: $out" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "All cases as expected"
