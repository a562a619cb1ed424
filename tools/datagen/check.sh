#!/usr/bin/env bash
# Fails when the committed dat/ is not what the generators write (see compare.py for how files compare).
# Usage: check.sh [LEVELBOT]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -gt 0 ]; then
    export LEVELBOT=$1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$root/tools/datagen/generate.sh" "$scratch" >/dev/null
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$root/tools/datagen/compare.py" "$root" "$scratch"
