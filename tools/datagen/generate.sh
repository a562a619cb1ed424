#!/usr/bin/env bash
# Writes the whole of dat/ under OUTPUT_ROOT with every generator, and the digests of the music's samples
# (tools/datagen/music.sha256); with the repository root as OUTPUT_ROOT it refreshes the committed data.
# Usage: [LEVELBOT=PATH] tools/datagen/generate.sh OUTPUT_ROOT
#
# The level generator proves each level with the level bot, which plays the game's own rules: LEVELBOT
# names the built bot, by default build/levelbot of the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: [LEVELBOT=PATH] generate.sh OUTPUT_ROOT}
export LEVELBOT=${LEVELBOT:-$here/../../build/levelbot}
if [ ! -x "$LEVELBOT" ]; then
    echo "generate.sh: no level bot at $LEVELBOT: build it with 'bash scripts/setup.sh build' (or" \
        "'cmake --build build --target levelbot'), or name a built one in LEVELBOT" >&2
    exit 1
fi
export PYTHONDONTWRITEBYTECODE=1
# Debian's python: the generators rely on its python3-pil and python3-numpy. The levels come last: the
# bot plays them with the configuration and media written before them.
for generator in gen_art gen_config gen_audio gen_levels; do
    /usr/bin/python3 "$here/$generator.py" "$out"
done
