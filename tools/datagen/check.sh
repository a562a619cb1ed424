#!/usr/bin/env bash
# Fails when the committed dat/ is not exactly what the generators write. Usage: check.sh [LEVELBOT]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -gt 0 ]; then
    export LEVELBOT=$1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$root/tools/datagen/generate.sh" "$scratch" >/dev/null
diff -r "$root/dat" "$scratch/dat"
echo "dat/ is reproduced byte for byte"
