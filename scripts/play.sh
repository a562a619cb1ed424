#!/usr/bin/env bash
# Installs what the game needs, builds its executable alone in build-play/ (a folder of its own, so the
# test build keeps its options), then runs the game from the repository root, where its data lives.
# Without a sound device: SDL_AUDIODRIVER=dummy bash scripts/play.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=OFF
exec ./build-play/blocrise
