#!/usr/bin/env bash
# Writes the whole of dat/ under OUTPUT_ROOT with every generator, and the digests of the music's samples
# (tools/datagen/music.sha256); with the repository root as OUTPUT_ROOT it refreshes the committed data.
# Usage: tools/datagen/generate.sh OUTPUT_ROOT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: generate.sh OUTPUT_ROOT}
export PYTHONDONTWRITEBYTECODE=1
# Debian's python: the generators rely on its python3-pil and python3-numpy.
for generator in gen_art gen_levels gen_config gen_audio; do
    /usr/bin/python3 "$here/$generator.py" "$out"
done
