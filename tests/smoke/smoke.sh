#!/usr/bin/env bash
# The built game in a real X window under Xvfb, played with the keys a player presses (xdotool, on the
# real clock): from the menu into the first easy level, out through the pause box back to the menu, then
# quit, which must end the process with status 0. A screenshot of the level must not be blank.
# It runs in a temporary folder with a copy of dat/, so nothing is written into the repository.
# Usage: smoke.sh GAME_EXECUTABLE SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")

for tool in Xvfb xdotool xwd xwdtopnm pnmtopng pngtopnm ppmhist; do
    if ! command -v "$tool" >/dev/null; then
        echo "smoke: $tool is missing (scripts/setup.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir/dat" "$work/dat"
cd "$work"

fail() {
    echo "smoke: $*"
    for log in xvfb.log game.out game.err; do
        [ ! -s "$log" ] || { echo "--- $log"; cat "$log"; }
    done
    exit 1
}

# The key of a virtual button as X names it, read from the framework's bindings (I_KB_* in
# framework/input/Input.h, by SDL's key names).
key_of() {
    local sdl
    sdl=$(sed -n "s/^ *I_KB_$1 = SDLK_\([A-Za-z0-9_]*\),\{0,1\}\$/\1/p" "$source_dir/framework/input/Input.h")
    case $sdl in
    [a-z]) echo "$sdl" ;;
    RETURN) echo Return ;;
    UP) echo Up ;;
    DOWN) echo Down ;;
    RIGHT) echo Right ;;
    *)
        echo "smoke: no X name for the key of button $1 ('$sdl')" >&2
        return 1
        ;;
    esac
}
key_b=$(key_of B)
key_start=$(key_of START)
key_down=$(key_of DOWN)
key_right=$(key_of RIGHT)

# Xvfb takes a free display and names it on the descriptor given. -noreset: by default it resets when
# its last client leaves, and SDL 1.2 opens the display, closes it and opens it again at once, so its
# second connection met the reset about one start in five ("Couldn't open X11 display").
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>display 2>xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s display ] && break
    sleep 0.1
done
[ -s display ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 display)"

# The game's window is the visible one of its size.
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 800x480'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Ten seconds to show its window.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" >game.out 2>game.err &
game_pid=$!
window=
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    window=$(find_window) && break
    sleep 0.1
done
[ -n "$window" ] || fail "the game's window never appeared"

shoot() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1.png"
}
press() {
    xdotool key "$1"
    sleep "$2"
}

# Keys go to the window under the pointer: there is no window manager to give it the focus.
xdotool mousemove --window "$window" 400 240
sleep 12 # loading and the intro's two splashes, with room for a slow (sanitizer) build
shoot menu
press "$key_b" 1 # start: the difficulty row
press "$key_b" 6 # easy: its first level's intro scene, then play
shoot level
colours=$(pngtopnm level.png | ppmhist -noheader | wc -l)
[ "$colours" -gt 16 ] || fail "the level's screenshot is blank ($colours colours)"
cmp -s menu.png level.png && fail "the level's screenshot shows the menu"
press "$key_start" 1 # the pause box
press "$key_down" 0.5 # quit highlighted
press "$key_b" 3      # the quit scene, then the menu
press "$key_right" 0.5
press "$key_right" 0.5
press "$key_b" 0 # quit

for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "smoke: menu, level ($colours colours), pause box, menu, quit"
