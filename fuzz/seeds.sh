# shellcheck shell=bash
# Sourced by fuzz/run.sh and fuzz/valgrind.sh: `fill_corpus TARGET FOLDER` copies into FOLDER the target's
# own fixtures (fuzz/corpus/TARGET) and its seeds from the game's data, keeping files already there.

# Seeds from the game's data, beside each target's own fixtures in fuzz/corpus/TARGET; a target with no
# entry has only its fixtures.
declare -A seeds=(
    [config]="dat/config.conf"
    [game_config]="dat/config.conf"
    [csv]=""
    [xml]="dat/*.ani dat/*/*.ani dat/highscore.xml dat/level/*.tmx"
    [highscore]="dat/highscore.xml"
    [animation]="dat/*.ani dat/*/*.ani"
    [tmx]="dat/level/*.tmx"
    [game_highscore]="dat/highscore.xml"
    [level]="dat/level/*.tmx"
    [image]="dat/*.png dat/*/*.png dat/*.bmp"
    [sound]="dat/sfx/*.wav"
    [music]="dat/music/*.ogg"
    [font]="dat/font/*.ttf"
)

fill_corpus() {
    local target=$1 corpus=$2 seed level
    mkdir -p "$corpus"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    for seed in ${seeds[$target]-}; do
        cp -n "$seed" "$corpus/$(echo "$seed" | tr / _)"
    done
    # The game's CSV is the data of its levels' layers; the first byte "(" picks the separator ",".
    if [ "$target" = csv ]; then
        for level in dat/level/*.tmx; do
            { printf '('; sed -n '/<data encoding="csv">/,/<\/data>/p' "$level" | sed '1d;$d'; } \
                >"$corpus/$(basename "$level" .tmx).csv"
        done
    fi
}
