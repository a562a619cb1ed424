#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), runs
# each over its seeds and then fuzzes it for a bounded time: the first half with libFuzzer's length
# control, the second half without it on inputs of up to 1 MB, as small inputs never make large maps.
# An input that takes more than 512 MB counts as a finding. Stops at the first target that fails.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET [TARGET...]]   (default 20 s, every target; 0: seeds only)
# The targets are those the build lists (FUZZ_TARGETS in CMakeLists.txt, written to
# build-fuzz/fuzz_targets.txt). Working corpora and crash files go to build-fuzz/corpus/TARGET and
# build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-20}
shift || true

# shellcheck source=fuzz/seeds.sh
source fuzz/seeds.sh

# Installs what is missing (clang and libFuzzer among it) and builds.
build=$root/build-fuzz
bash scripts/setup.sh fuzz build-fuzz

mapfile -t known <"$build/fuzz_targets.txt"
targets=("$@")
((${#targets[@]})) || targets=("${known[@]}")
for target in "${targets[@]}" "${!seeds[@]}"; do
    [[ " ${known[*]} " == *" $target "* ]] || { echo "No fuzz target '$target' (known: ${known[*]})" >&2; exit 2; }
done

# A smaller quarantine than AddressSanitizer's 256 MB, so that the memory limit measures the input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$findings"
    fill_corpus "$target" "$corpus"
    dict=()
    [ -f fuzz/"$target".dict ] && dict=(-dict="$root/fuzz/$target.dict")
    # Leaks inside a system library that the target cannot mend, each named with the library's version.
    unset LSAN_OPTIONS
    [ -f fuzz/"$target".supp ] && export LSAN_OPTIONS=suppressions=$root/fuzz/$target.supp
    echo "== $target: seeds, then ${seconds} s"
    "$build/fuzz_$target" -runs=0 -rss_limit_mb=512 -artifact_prefix="$findings/" "$corpus" 2>"$findings/seeds.log" || { cat "$findings/seeds.log"; exit 1; }
    ((seconds > 0)) || continue
    half=$(((seconds + 1) / 2))
    for phase in "short -max_len=65536" "long -len_control=0 -max_len=1048576"; do
        read -r name limits <<<"$phase"
        log=$findings/fuzz_$name.log
        # shellcheck disable=SC2086 # the limits are separate options
        "$build/fuzz_$target" "${dict[@]}" -max_total_time="$half" -timeout=10 -rss_limit_mb=512 $limits \
            -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" \
            >"$log" 2>&1 || { tail -60 "$log"; exit 1; }
        echo "   $name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions," \
            "$(grep -oE 'cov: [0-9]+' "$log" | tail -1)"
    done
done
