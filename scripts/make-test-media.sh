#!/usr/bin/env bash
# Makes the small media files the player tests use: two 3-second clips, a 30-second one to seek
# in, and a PAL DVD-Video
# folder. Usage: make-test-media.sh OUTDIR. Files already made are kept, so a second run is quick.
set -euo pipefail

out="${1:?usage: make-test-media.sh OUTDIR}"
mkdir -p "$out"
ff=(ffmpeg -hide_banner -loglevel error -nostdin -y)

# Written under a temporary name and renamed, so an interrupted run never leaves a half file.
make_clip() {
    local name="$1" pattern="$2" tone="$3" seconds="${4:-3}"
    [[ -s "$out/$name" ]] && return
    "${ff[@]}" -f lavfi -i "$pattern=size=270x198:rate=25" \
        -f lavfi -i "sine=frequency=$tone:sample_rate=48000" -t "$seconds" \
        -pix_fmt yuv420p -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 200k \
        -c:a libopus -f webm "$out/.$name.part"
    mv "$out/.$name.part" "$out/$name"
}

make_dvd() {
    [[ -s "$out/DVD/VIDEO_TS/VIDEO_TS.IFO" ]] && return
    local work="$out/.dvd-work"
    rm -rf "$work" "$out/DVD"
    mkdir -p "$work"
    "${ff[@]}" -f lavfi -i "testsrc=size=720x576:rate=25" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000" -t 3 \
        -target pal-dvd -aspect 4:3 "$work/title.mpg"
    VIDEO_FORMAT=PAL dvdauthor -o "$work/DVD" -t "$work/title.mpg" >/dev/null 2>&1
    VIDEO_FORMAT=PAL dvdauthor -o "$work/DVD" -T >/dev/null 2>&1
    mv "$work/DVD" "$out/DVD"
    rm -rf "$work"
}

make_clip clip.webm testsrc 440
make_clip clip2.webm smptebars 880
make_clip long.webm testsrc 660 30
make_dvd
