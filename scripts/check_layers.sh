#!/usr/bin/env bash
# Checks that includes go one way: foundation (framework/etc, exception, geo, util, xml) <- media
# (framework/framework, gfx, audio, font, input, particle) <- tile maps (framework/tmx) and collision
# (framework/collision), which do not include each other, <- the game (src/) <- the harness (harness/) <-
# the tools, the benchmarks and the fuzz targets (tools/, bench/, fuzz/), which include nothing of each
# other. Of SDL the foundation includes only the header of its tick counter (SDL_timer.h), and nothing
# checked includes anything of tests/. Each include is judged by the file it names, found as the compiler finds it, so that a path
# written from the including file's folder ("../../src/Level.h") is held to the same rule as one written
# from the root. The build sees a wrong direction only when a link fails, and not always then.
# Prints every offending line and exits 1; a framework folder that is in no layer fails too.
# Usage: scripts/check_layers.sh [ROOT] (the repository by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The folders the compiler searches for an include, after the including file's own folder for a quoted
# one: the include directories CMakeLists.txt gives, from the root (only the root itself).
include_roots=(.)

# The layers whose headers a layer may include, besides its own.
declare -A allowed_below=(
    [foundation]=""
    [media]="foundation"
    [tmx]="foundation media"
    [collision]="foundation media"
    [game]="foundation media tmx collision"
    [harness]="foundation media tmx collision game"
    [tools]="foundation media tmx collision game harness"
    [bench]="foundation media tmx collision game harness"
    [fuzz]="foundation media tmx collision game harness"
)

# The functions below set a variable rather than print it: a subshell per include is a process each, and
# those made the check take most of a minute.

# Sets `layer` to the layer of a path from the root; "other" for what this check leaves alone, "unknown"
# for a framework folder that is in no layer.
layer_of() {
    case $1 in
    framework/etc/* | framework/exception/* | framework/geo/* | framework/util/* | framework/xml/*)
        layer=foundation
        ;;
    framework/framework/* | framework/gfx/* | framework/audio/* | framework/font/* | framework/input/* | \
        framework/particle/*)
        layer=media
        ;;
    framework/tmx/*) layer=tmx ;;
    framework/collision/*) layer=collision ;;
    framework/*/*) layer=unknown ;;
    src/*) layer=game ;;
    harness/*) layer=harness ;;
    tools/*) layer=tools ;;
    bench/*) layer=bench ;;
    fuzz/*) layer=fuzz ;;
    tests/*) layer=tests ;;
    *) layer=other ;;
    esac
}

# Sets `normal` to the path with its "." and ".." steps taken; a path above the root keeps its "..".
normalise() {
    local IFS=/ part
    local -a parts out=()
    read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
        "" | .) ;;
        ..)
            if ((${#out[@]})) && [ "${out[-1]}" != .. ]; then
                unset 'out[-1]'
            else
                out+=(..)
            fi
            ;;
        *) out+=("$part") ;;
        esac
    done
    normal="${out[*]}"
}

# Sets `target` to the file that the include of $2 in file $1 names, $3 being its opening quote. A header
# found nowhere (a system header, or one the build does not find either) is judged as written.
resolve() {
    local root
    if [ "$3" = '"' ]; then
        normalise "${1%/*}/$2"
        if [ -f "$normal" ]; then
            target=$normal
            return
        fi
    fi
    for root in "${include_roots[@]}"; do
        normalise "$root/$2"
        if [ -f "$normal" ]; then
            target=$normal
            return
        fi
    done
    normalise "$2"
    target=$normal
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

mapfile -d '' files < <(find framework src harness tools bench fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.tpp' \) -print0 | sort -z)
checked=()
for file in "${files[@]}"; do
    layer_of "$file"
    if [ "$layer" = unknown ]; then
        fail "$file: its framework folder is in no layer (add it to scripts/check_layers.sh)"
    else
        checked+=("$file")
    fi
done

# One grep over all files (a process per file was most of the check's time); /dev/null keeps it off its
# input when no file is left.
while IFS=: read -r file line text; do
    [[ $text =~ include[[:space:]]*([\<\"])([^\>\"]*) ]] || continue
    quote=${BASH_REMATCH[1]}
    header=${BASH_REMATCH[2]}
    layer_of "$file"
    from=$layer
    # SDL's headers, as the build finds them: in its own folder or through the system's (<SDL/SDL.h>).
    if [ "$from" = foundation ] && [[ $header =~ ^(SDL/|SDL[_.]) ]] && [[ ! $header =~ ^(SDL/)?SDL_timer\.h$ ]]; then
        fail "$file:$line: the foundation includes SDL beyond its tick counter (SDL_timer.h): $header"
        continue
    fi
    resolve "$file" "$header" "$quote"
    layer_of "$target"
    case $layer in
    other | "$from") continue ;;
    unknown)
        fail "$file:$line: $header is in a framework folder that is in no layer"
        continue
        ;;
    esac
    if [[ " ${allowed_below[$from]} " != *" $layer "* ]]; then
        named=$header
        [ "$target" = "$header" ] || named="$header ($target)"
        fail "$file:$line: $from includes $layer: $named"
    fi
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' -- /dev/null "${checked[@]}" || true)

if ((failures)); then
    echo "$failures include(s) against the layers above (scripts/check_layers.sh)" >&2
    exit 1
fi
echo "Includes follow the layers"
