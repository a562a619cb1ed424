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
# What each generator writes, in the order they run. The levels come last: the bot plays them with the
# configuration and media written before them.
generators=(
    "gen_art|the images, animations and fonts"
    "gen_config|dat/config.conf"
    "gen_audio|the sound effects, the music and tools/datagen/music.sha256"
    "gen_levels|dat/level/*.tmx, each proved by the level bot"
)
echo "generate.sh: writing under $out"
for entry in "${generators[@]}"; do
    IFS='|' read -r generator what <<<"$entry"
    echo "  $generator: $what"
    start=$SECONDS
    # Debian's python: the generators rely on its python3-pil and python3-numpy.
    /usr/bin/python3 "$here/$generator.py" "$out"
    echo "  $generator: done in $((SECONDS - start)) s"
done
