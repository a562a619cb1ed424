#!/usr/bin/env bash
# Installs, only where missing, the Debian packages that one command needs, then configures and builds.
#   play: the compilers and the game's libraries, nothing else; builds the game's executable alone and
#         shows the build's progress.
#   fuzz: those and clang with libFuzzer; builds the fuzz targets (clang, -DORVEX_FUZZ=ON, no tests).
#   valgrind: those and valgrind, for the fuzz targets' replays (fuzz/valgrind.sh).
#   tsan: as test; builds the audio tests under ThreadSanitizer.
#   test: everything the tests, benchmarks, fuzz targets, data generators, format check and clang-tidy
#         use (the default).
# Each build but play's is quiet; its log is shown only on failure. The CMAKE_OPTIONs come after a
# command's own, so they can override them. --configure-only stops after configuring (its log is
# BUILD_DIR/configure.log), as clang-tidy needs of a build only its compile_commands.json.
# Without BUILD_DIR after a command word it only installs.
# Usage: scripts/setup.sh [--configure-only] [play|fuzz|valgrind|tsan|test] [BUILD_DIR [CMAKE_OPTION...]]
# cmake --build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, else one a processor.
set -euo pipefail
cd "$(dirname "$0")/.."

configure_only=false
if [ "${1:-}" = --configure-only ]; then
    configure_only=true
    shift
fi
command=test
install_only=false
case ${1:-} in
play | fuzz | valgrind | tsan | test)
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
tsan | test)
    packages+=(
        zlib1g-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        clang libclang-rt-dev
        python3 python3-pil python3-numpy fonts-dejavu-core
        vorbis-tools
        sox sndfile-programs imagemagick
        fonts-freefont-ttf fonts-liberation2 fonts-crosextra-carlito fonts-noto-mono fonts-cantarell
        fonts-font-awesome sound-theme-freedesktop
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

# Each command's own options and target (all targets when empty).
options=()
target=()
case $command in
play) target=(--target blocrise) ;;
fuzz)
    # The compilers count only at a folder's first configuring, as for any build.
    export CC=clang CXX=clang++
    options=(-DORVEX_FUZZ=ON -DORVEX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
valgrind) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=OFF -DORVEX_REPLAY=ON) ;;
tsan)
    options=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_TSAN=ON)
    target=(--target test_framework_audio)
    ;;
esac

configure() {
    if ! cmake -S . -B "$build_dir" "${options[@]}" "$@" >"$build_dir/configure.log" 2>&1; then
        # The game's folder is configured only when it has no cache: a failed one must not leave one.
        [ "$command" != play ] || rm -f "$build_dir/CMakeCache.txt"
        cat "$build_dir/configure.log"
        echo "Configuring failed (log: $build_dir/configure.log)" >&2
        exit 1
    fi
}

if $configure_only; then
    configure "$@"
    exit 0
fi

if [ "$command" = play ]; then
    # Once configured, the build files re-run cmake themselves when a CMakeLists.txt changes.
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        echo "Building the game in $build_dir/ (the first time compiles for a minute or two)"
        configure "$@"
    fi
    # The lines of what is compiled, so that a long first build shows its progress; a start with
    # nothing to build prints nothing.
    if ! cmake --build "$build_dir" -j"$jobs" "${target[@]}" 2>&1 | tee "$log" |
        { grep --line-buffered -v -e '^\[[ 0-9]*%\] Built target' -e '^g\?make\[[0-9]*\]: ' || true; }; then
        echo "Build failed (log: $log)" >&2
        exit 1
    fi
    exit 0
fi

if ! { cmake -S . -B "$build_dir" "${options[@]}" "$@" && cmake --build "$build_dir" -j"$jobs" "${target[@]}"; } \
    >"$log" 2>&1; then
    cat "$log"
    echo "Build failed (log: $log)" >&2
    exit 1
fi
