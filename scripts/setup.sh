#!/usr/bin/env bash
# Installs, only where missing, every Debian package that the build, the tests and the game need, then
# configures and builds. Quiet when everything is already there; the build log is shown only on failure.
# Usage: scripts/setup.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
    libtinyxml-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev
    python3 python3-pil python3-numpy fonts-dejavu-core
    vorbis-tools
    xvfb xdotool x11-apps netpbm
    clang-format
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir=${1:-build}
shift || true
mkdir -p "$build_dir"
log="$build_dir/build.log"
if ! { cmake -S . -B "$build_dir" "$@" && cmake --build "$build_dir" -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log"
    echo "Build failed (log: $log)" >&2
    exit 1
fi
