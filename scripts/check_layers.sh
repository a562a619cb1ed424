#!/usr/bin/env bash
# Checks that includes go one way: foundation (framework/etc, exception, geo, util, xml) <- media
# (framework/framework, gfx, audio, font, input, particle) <- tile maps (framework/tmx) and collision
# (framework/collision), which do not include each other, <- the game (src/). The foundation includes none
# of SDL's media libraries, and neither the game nor the harness nor the tools include anything of tests/.
# The build sees a wrong direction only when a link fails, and not always then.
# Prints every offending line and exits 1; a framework folder that is in no layer fails too.
# Usage: scripts/check_layers.sh [ROOT] (the repository by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layer_of_module() {
    case $1 in
    etc | exception | geo | util | xml) echo foundation ;;
    framework | gfx | audio | font | input | particle) echo media ;;
    tmx) echo tmx ;;
    collision) echo collision ;;
    *) echo unknown ;;
    esac
}

# The layer of a file or header by its path from the root; "other" for what this check leaves alone.
layer_of_path() {
    case $1 in
    framework/*/*)
        local rest=${1#framework/}
        layer_of_module "${rest%%/*}"
        ;;
    src/*) echo game ;;
    harness/*) echo harness ;;
    tools/*) echo tools ;;
    tests/*) echo tests ;;
    *) echo other ;;
    esac
}

# The layers whose headers a layer may include, besides its own.
allowed_below() {
    case $1 in
    foundation) echo "" ;;
    media) echo "foundation" ;;
    tmx | collision) echo "foundation media" ;;
    game) echo "foundation media tmx collision" ;;
    harness) echo "foundation media tmx collision game" ;;
    tools) echo "foundation media tmx collision game harness" ;;
    esac
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
    from=$(layer_of_path "$file")
    if [ "$from" = unknown ]; then
        fail "$file: its framework folder is in no layer (add it to scripts/check_layers.sh)"
        continue
    fi
    while IFS=: read -r line text; do
        [[ $text =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
        header=${BASH_REMATCH[1]}
        if [ "$from" = foundation ] && [[ $header =~ ^SDL_(image|mixer|ttf|gfx) ]]; then
            fail "$file:$line: the foundation includes a media library: $header"
            continue
        fi
        to=$(layer_of_path "$header")
        case $to in
        other | "$from") continue ;;
        unknown)
            fail "$file:$line: $header is in a framework folder that is in no layer"
            continue
            ;;
        esac
        if [[ " $(allowed_below "$from") " != *" $to "* ]]; then
            fail "$file:$line: $from includes $to: $header"
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
done < <(find framework src harness tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.tpp' \) \
    -print0 | sort -z)

if ((failures)); then
    echo "$failures include(s) against the layers above (scripts/check_layers.sh)" >&2
    exit 1
fi
echo "Includes follow the layers"
