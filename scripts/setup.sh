#!/usr/bin/env bash
# Installs, only where missing, the Debian packages that one command needs, then configures and builds.
#   play: the compilers and the game's libraries, nothing else; builds the game's executable alone and
#         shows the build's progress.
#   fuzz: those and clang with libFuzzer.
#   valgrind: those and valgrind, for the fuzz targets' replays (fuzz/valgrind.sh).
#   test: everything the tests, benchmarks, fuzz targets, data generators, format check and clang-tidy
#         use (the default). The build is quiet; its log is shown only on failure.
# Without BUILD_DIR after a command word it only installs.
# Usage: scripts/setup.sh [play|fuzz|valgrind|test] [BUILD_DIR [CMAKE_OPTION...]]
# cmake --build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, else one a processor.
set -euo pipefail
cd "$(dirname "$0")/.."

command=test
install_only=false
case ${1:-} in
play | fuzz | valgrind | test)
    command=$1
    shift
    (($#)) || install_only=true
    ;;
esac

packages=(
    cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
    libtinyxml-dev
)
case $command in
fuzz) packages+=(zlib1g-dev clang libclang-rt-dev) ;;
valgrind) packages+=(zlib1g-dev valgrind) ;;
test)
    packages+=(
        zlib1g-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        clang libclang-rt-dev
        python3 python3-pil python3-numpy fonts-dejavu-core
        vorbis-tools
        xvfb xdotool x11-apps netpbm
        clang-format clang-tidy
    )
    ;;
esac

# One query for all: a start with everything in place stays quick.
mapfile -t missing < <(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
    awk '$3 == "installed" { print $4 }' | sort | comm -13 - <(printf '%s\n' "${packages[@]}" | sort))
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Installing needs root or sudo: install ${missing[*]}" >&2; exit 1; }
        as_root=(sudo)
    fi
    apt_log=$(mktemp)
    trap 'rm -f "$apt_log"' EXIT
    if ! { "${as_root[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"; } >"$apt_log" 2>&1; then
        cat "$apt_log" >&2
        echo "apt-get failed (its output above): install ${missing[*]}" >&2
        exit 1
    fi
fi
! $install_only || exit 0

build_dir=${1:-build}
shift || true
mkdir -p "$build_dir"
log="$build_dir/build.log"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

if [ "$command" = play ]; then
    # Once configured, the build files re-run cmake themselves when a CMakeLists.txt changes.
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        echo "Building the game in $build_dir/ (the first time compiles for a minute or two)"
        if ! cmake -S . -B "$build_dir" "$@" >"$build_dir/configure.log" 2>&1; then
            rm -f "$build_dir/CMakeCache.txt" # so that the next start configures again
            cat "$build_dir/configure.log"
            echo "Configuring failed (log: $build_dir/configure.log)" >&2
            exit 1
        fi
    fi
    # The lines of what is compiled, so that a long first build shows its progress; a start with
    # nothing to build prints nothing.
    if ! cmake --build "$build_dir" -j"$jobs" --target blocrise 2>&1 | tee "$log" |
        { grep --line-buffered -v -e '^\[[ 0-9]*%\] Built target' -e '^g\?make\[[0-9]*\]: ' || true; }; then
        echo "Build failed (log: $log)" >&2
        exit 1
    fi
    exit 0
fi

if ! { cmake -S . -B "$build_dir" "$@" && cmake --build "$build_dir" -j"$jobs"; } >"$log" 2>&1; then
    cat "$log"
    echo "Build failed (log: $log)" >&2
    exit 1
fi
