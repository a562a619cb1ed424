#!/usr/bin/env bash
# Sets up and builds everything, then runs the game from the repository root, where its data lives.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
echo "The game itself is not built yet: so far there are the framework and its tests."
