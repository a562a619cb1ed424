#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), runs
# each over its seeds and then fuzzes it for a bounded time. Stops at the first target that fails.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET [TARGET...]]   (default 20 s, every target; 0: seeds only)
# Working corpora and crash files go to build-fuzz/corpus/TARGET and build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-20}
shift || true

# Each target's seeds from the game's data, beside its own fixtures in fuzz/corpus/TARGET.
declare -A seeds=(
    [config]="dat/config.conf"
    [game_config]="dat/config.conf"
    [csv]=""
    [xml]="dat/*.ani dat/*/*.ani dat/highscore.xml dat/level/*.tmx"
    [highscore]="dat/highscore.xml"
    [animation]="dat/*.ani dat/*/*.ani"
    [tmx]="dat/level/*.tmx"
    [game_highscore]="dat/highscore.xml"
    [level]="dat/level/*.tmx"
)
targets=("$@")
((${#targets[@]})) || targets=(config game_config csv xml highscore game_highscore animation tmx level)

# Installs what is missing (clang and libFuzzer among it) and builds.
build=$root/build-fuzz
CC=clang CXX=clang++ bash scripts/setup.sh build-fuzz -DORVEX_FUZZ=ON -DORVEX_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    for seed in ${seeds[$target]}; do
        cp -n "$seed" "$corpus/$(echo "$seed" | tr / _)"
    done
    # The game's CSV is the data of its levels' layers; the first byte "(" picks the separator ",".
    if [ "$target" = csv ]; then
        for level in dat/level/*.tmx; do
            { printf '('; sed -n '/<data encoding="csv">/,/<\/data>/p' "$level" | sed '1d;$d'; } \
                >"$corpus/$(basename "$level" .tmx).csv"
        done
    fi
    dict=()
    [ -f fuzz/"$target".dict ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "== $target: seeds, then ${seconds} s"
    "$build/fuzz_$target" -runs=0 -artifact_prefix="$findings/" "$corpus" 2>"$findings/seeds.log" || { cat "$findings/seeds.log"; exit 1; }
    ((seconds > 0)) || continue
    "$build/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" \
        >"$findings/fuzz.log" 2>&1 || { tail -60 "$findings/fuzz.log"; exit 1; }
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$findings/fuzz.log" | tail -2
done
