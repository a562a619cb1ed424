#!/usr/bin/env bash
# Gathers files that real tools wrote, none of them by the data generators, into OUT/font, OUT/sound,
# OUT/music and OUT/image, for the corpus test (tests/corpus/corpus_test.cpp) to load as the game loads
# each kind. Fonts and the sound theme's tracks are copied from their Debian packages; the rest is written
# afresh on every run by sox, oggenc, vorbiscomment, libsndfile, ImageMagick, Python's wave module and PIL
# (tests/corpus/write_files.py) from a few seconds of sound and a small picture made here; ffmpeg's WAVs
# are added where ffmpeg is installed. Serials and seeds are fixed, so that a run writes what the last
# one wrote, but for the times that ImageMagick writes into its PNGs and libsndfile into a float WAV's
# peak chunk.
# Usage: tests/corpus/gather.sh OUT
set -euo pipefail
# Repeatable dither and quiet: every sox call below reads these.
export SOX_OPTS="-R -V1"
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: gather.sh OUT}

# The packages the files come from; scripts/setup.sh installs them for the test command.
font_packages=(fonts-dejavu-core fonts-freefont-ttf fonts-liberation2 fonts-crosextra-carlito fonts-noto-mono
    fonts-cantarell fonts-font-awesome)
theme_package=sound-theme-freedesktop

for tool in sox oggenc vorbiscomment sndfile-convert sndfile-metadata-set convert /usr/bin/python3; do
    command -v "$tool" >/dev/null ||
        { echo "gather.sh: '$tool' is missing (bash scripts/setup.sh test installs it)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"/{font,sound,music,image}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Copies a package's regular files of the given extensions into a folder, each name once: a package may
# ship a file twice, or under a second name as a link.
copy_from_package() { # PACKAGE, an extended regular expression, the folder
    local listed files
    listed=$(dpkg-query -L "$1" 2>/dev/null) || { echo "gather.sh: package $1 is not installed" >&2; exit 1; }
    mapfile -t files < <(grep -E "$2" <<<"$listed")
    # A link given on its command line is no regular file to find.
    find "${files[@]}" -maxdepth 0 -type f -print0 | xargs -0 cp -n -t "$3"
}

# ---- fonts: every outline font file the packages ship, of whatever kind
for package in "${font_packages[@]}"; do
    copy_from_package "$package" '\.(ttf|otf|woff2?|eot|svg)$' "$out/font"
done

# ---- music: the sound theme's Ogg Vorbis files, and tracks from oggenc
copy_from_package "$theme_package" '\.oga$' "$out/music"

# A few seconds of a chord that moves: every band of a codebook gets something to code.
sox -n -r 48000 -c 2 -b 16 "$work/source.wav" synth 3 sine 220-880 sine 330 tremolo 5 40 fade 0.05 3 0.2

# oggenc: rate, channels, quality, then comments (each a NAME=value; none for oggenc's own alone).
tracks=(
    "8000 1 -1" "8000 2 4" "11025 1 2" "16000 2 0" "22050 1 5" "22050 2 3" "32000 2 7" "44100 1 8"
    "44100 2 -1" "44100 2 6" "44100 2 10" "48000 1 10" "48000 2 1" "48000 2 9"
    "44100 2 3 TITLE=Music" "22050 1 5 TITLE=Music ARTIST=Blocrise GENRE=Game"
    "48000 2 5 TITLE=Music ALBUM=Blocrise TRACKNUMBER=1 DATE=2024 COMMENT=Made_by_oggenc_for_the_corpus"
)
serial=1
for track in "${tracks[@]}"; do
    read -r rate channels quality comments <<<"$track"
    name="oggenc-${rate}hz-${channels}ch-q${quality}"
    args=()
    for comment in $comments; do
        args+=(-c "$comment")
        name+="-${comment%%=*}"
    done
    [ "$channels" = 2 ] || args+=(--downmix)
    oggenc -Q --serial "$serial" -q "$quality" --resample "$rate" "${args[@]}" -o "$out/music/$name.ogg" \
        "$work/source.wav"
    serial=$((serial + 1))
done
# Managed bit rates, and comments rewritten by vorbiscomment: a comment header of 72 kB, which runs on
# from a full page into the next.
sox "$work/source.wav" -r 44100 "$work/track.wav"
oggenc -Q --serial 100 --managed -b 96 -m 64 -M 128 -o "$out/music/oggenc-managed-96kbps.ogg" "$work/track.wav"
oggenc -Q --serial 101 -q 4 -o "$work/plain.ogg" "$work/track.wav"
long_comment=$(printf 'Blocrise %.0s' $(seq 1 8000))
vorbiscomment -w -t "TITLE=Music" -t "DESCRIPTION=$long_comment" "$work/plain.ogg" \
    "$out/music/vorbiscomment-long-description.ogg"
# Each kind where the other is wanted: a WAV as a track.
sox "$work/source.wav" -r 22050 -b 16 -t wav "$out/music/sox-wav-as-track.ogg"

# ---- sound effects: WAVs as sox and libsndfile write them, a second of the chord each
sox "$work/source.wav" "$work/effect.wav" trim 0 1
sox "$work/effect.wav" -r 22050 -c 1 "$work/mono.wav"
sound() { # NAME, then sox's output options
    local name=$1
    shift
    sox "$work/effect.wav" "$@" "$out/sound/$name.wav"
}
for rate in 8000 11025 16000 22050 32000 44100 48000 96000 192000; do
    sound "sox-16bit-${rate}hz-2ch" -r "$rate" -c 2 -b 16
done
sound sox-8bit-1ch -r 22050 -c 1 -b 8
sound sox-8bit-2ch -r 11025 -c 2 -b 8
sound sox-16bit-1ch -r 22050 -c 1 -b 16
sound sox-4000hz -r 4000 -c 1 -b 16
sound sox-384000hz -r 384000 -c 1 -b 16
sound sox-24bit -r 22050 -c 2 -b 24
sound sox-24bit-wavpcm -r 22050 -c 2 -b 24 -t wavpcm
sound sox-32bit-float -r 22050 -c 1 -e floating-point -b 32
sound sox-ulaw -r 8000 -c 1 -e u-law
sound sox-ima-adpcm -r 22050 -c 1 -e ima-adpcm
sound sox-ms-adpcm -r 22050 -c 1 -e ms-adpcm
sound sox-4ch -r 22050 -c 4 -b 16
sound sox-4ch-wavpcm -r 22050 -c 4 -b 16 -t wavpcm
# More than the bound: 24 s of CD sound.
sox "$work/source.wav" -r 44100 -c 2 -b 16 "$out/sound/sox-24s-44100hz-2ch.wav" repeat 7

sndfile() { # NAME, the extension that tells sndfile-convert the container, then its options
    local name=$1 extension=$2
    shift 2
    sndfile-convert "$@" "$work/mono.wav" "$work/converted.$extension"
    mv "$work/converted.$extension" "$out/sound/$name.wav"
}
sndfile sndfile-pcm16 wav -pcm16
sndfile sndfile-pcmu8 wav -pcmu8
sndfile sndfile-pcm24 wav -pcm24
sndfile sndfile-float32 wav -float32
sndfile sndfile-wavex wavex -pcm16
sndfile sndfile-rf64 rf64 -pcm16
sndfile sndfile-w64 w64 -pcm16
sndfile sndfile-aiff aiff -pcm16
# Broadcast WAV (bext) and LIST/INFO, as libsndfile writes them: bext after fmt, LIST after data.
sndfile-metadata-set --bext-description "Blocrise corpus" --bext-originator corpus \
    --bext-orig-date 2024-01-01 --bext-orig-time 12:00:00 "$work/mono.wav" "$out/sound/sndfile-bext.wav"
sndfile-metadata-set --str-title Music --str-artist Blocrise --str-comment "a chord" \
    "$work/mono.wav" "$out/sound/sndfile-list-info.wav"
sndfile-metadata-set --bext-description "Blocrise corpus" --str-title Music \
    "$work/mono.wav" "$out/sound/sndfile-bext-list-info.wav"
# Each kind where the other is wanted: an Ogg Vorbis file as an effect.
cp "$out/music/oggenc-22050hz-1ch-q5.ogg" "$out/sound/oggenc-as-effect.wav"

# ffmpeg's WAV muxer writes a JUNK chunk before fmt where the file might grow to RF64, a bext chunk with
# -write_bext, and LIST/INFO from its metadata.
if command -v ffmpeg >/dev/null; then
    ffmpeg_wav() { # NAME, then ffmpeg's output options
        local name=$1
        shift
        ffmpeg -nostdin -loglevel error -bitexact -i "$work/mono.wav" "$@" "$out/sound/$name.wav"
    }
    ffmpeg_wav ffmpeg-pcm16 -c:a pcm_s16le
    ffmpeg_wav ffmpeg-list-info -c:a pcm_s16le -metadata title=Music -metadata artist=Blocrise
    ffmpeg_wav ffmpeg-junk -c:a pcm_s16le -rf64 auto
    ffmpeg_wav ffmpeg-bext -c:a pcm_s16le -write_bext 1 -metadata description="Blocrise corpus"
    ffmpeg_wav ffmpeg-pcm-u8-2ch -c:a pcm_u8 -ac 2
fi

# ---- images, from a small picture made here: PIL and Python's wave module write theirs
/usr/bin/python3 "$here/write_files.py" "$work" "$out"

# ImageMagick writes them all in one run, each from a copy of the picture with settings of its own: as many
# runs of their own would write them, in a fraction of the time.
magick_writes=()
magick() { # NAME, ImageMagick's output format, then its options
    local name=$1 format=$2
    shift 2
    magick_writes+=('(' +clone "$@" -write "$format:$out/image/$name" +delete ')')
}
magick magick-rgb.png PNG24 -alpha off
magick magick-rgba.png PNG32
magick magick-palette.png PNG8 +dither -colors 64
magick magick-grey.png PNG -alpha off -colorspace Gray
magick magick-grey-alpha.png PNG -colorspace Gray -type GrayscaleAlpha
magick magick-grey-2bit.png PNG -alpha off -colorspace Gray -depth 2
magick magick-16bit-grey.png PNG -alpha off -colorspace Gray -depth 16
magick magick-16bit-grey-alpha.png PNG -colorspace Gray -type GrayscaleAlpha -depth 16
magick magick-16bit-rgb.png PNG48 -alpha off
magick magick-16bit-rgba.png PNG64
magick magick-interlaced-rgb.png PNG24 -alpha off -interlace PNG
magick magick-interlaced-rgba.png PNG32 -interlace PNG
magick magick-interlaced-16bit-rgba.png PNG64 -interlace PNG
magick magick-interlaced-palette.png PNG8 +dither -colors 64 -interlace PNG
magick magick-1bit.bmp BMP3 -alpha off +dither -colors 2
magick magick-4bit.bmp BMP3 -alpha off +dither -colors 16 -compress None
magick magick-8bit.bmp BMP3 -alpha off +dither -colors 256 -compress None
magick magick-8bit-rle.bmp BMP3 -alpha off +dither -colors 256 -compress RLE
magick magick-16bit-rgb565.bmp BMP -alpha off -define bmp:subtype=RGB565
magick magick-16bit-argb4444.bmp BMP -define bmp:subtype=ARGB4444
magick magick-24bit.bmp BMP3 -alpha off
magick magick-24bit-v5.bmp BMP -alpha off
magick magick-32bit-v5.bmp BMP
magick magick-os2-24bit.bmp BMP2 -alpha off
magick magick-os2-8bit.bmp BMP2 -alpha off +dither -colors 256
# Kinds the game does not read, under the names of those it does.
magick magick-jpeg.png JPEG -alpha off
magick magick-gif.bmp GIF +dither -colors 64
magick magick-tiff.png TIFF
magick magick-tga.bmp TGA
magick magick-ico.bmp ICO
magick magick-ppm.png PPM -alpha off
convert -respect-parentheses "$work/picture.png" "${magick_writes[@]}" null:

# The corpus made, by kind.
for kind in font sound music image; do
    printf '%s: %s files\n' "$kind" "$(find "$out/$kind" -type f | wc -l)"
done
