#!/usr/bin/env bash
# Fails when the committed dat/ is not exactly what the generators write.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$root/tools/datagen/generate.sh" "$scratch" >/dev/null
diff -r "$root/dat" "$scratch/dat"
echo "dat/ is reproduced byte for byte"
