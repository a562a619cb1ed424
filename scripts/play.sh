#!/usr/bin/env bash
# Sets up and builds everything, then runs the game from the repository root, where its data lives.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
exec ./build/blocrise
