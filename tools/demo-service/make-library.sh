#!/usr/bin/env bash
# Makes the demo service's media library: a dozen short clips and a long one drawn by ffmpeg's
# test sources, four JPEG thumbnails of each, a WebVTT caption for one, and the placeholder movie.
# Usage: make-library.sh OUTDIR
# Idempotent: files already present are kept; each file is written under a temporary name and
# renamed when complete, so an interrupted run never leaves a half-made clip behind.
set -euo pipefail

out="${1:?usage: make-library.sh OUTDIR}"
mkdir -p "$out/clips" "$out/thumbs"

# name | lavfi video source | seconds | tone frequency
# The service's catalogue (Catalogue.cpp) refers to these names.
CLIPS=(
  "testsrc|testsrc=size=270x198:rate=25|4|440"
  "testsrc2|testsrc2=size=270x198:rate=25|4|523"
  "smptebars|smptebars=size=270x198:rate=25|3|1000"
  "smptehdbars|smptehdbars=size=270x198:rate=25|3|660"
  "pal75bars|pal75bars=size=270x198:rate=25|3|330"
  "mandelbrot|mandelbrot=size=270x198:rate=25|5|220"
  "life|life=size=270x198:rate=25:mold=10:ratio=0.2:death_color=#202040:life_color=#40e070|5|294"
  "cellauto|cellauto=size=270x198:rate=25:rule=110|4|349"
  "rgbtest|rgbtestsrc=size=270x198:rate=25|3|392"
  "yuvtest|yuvtestsrc=size=270x198:rate=25|3|587"
  "gradients|gradients=size=270x198:rate=25:speed=0.05|6|698"
  "mptest|mptestsrc=rate=25,scale=270:198|4|784"
  # Long enough to be still playing when the end-to-end test turns the page; a low frame rate
  # keeps it cheap to make.
  "midnight|testsrc2=size=270x198:rate=10|30|349"
)

encode() { # OUTFILE SECONDS FREQ VIDEO_SOURCE [extra filter]
    local file="$1" seconds="$2" freq="$3" source="$4" tmp
    [[ -s "$file" ]] && return 0
    tmp="$(dirname "$file")/.tmp-$(basename "$file")"
    ffmpeg -nostdin -loglevel error -y \
        -f lavfi -i "$source" -f lavfi -i "sine=frequency=$freq:sample_rate=48000" \
        -t "$seconds" -map 0:v -map 1:a -pix_fmt yuv420p \
        -c:v libvpx -deadline realtime -cpu-used 8 -b:v 400k -c:a libvorbis -q:a 1 \
        -f webm "$tmp"
    mv "$tmp" "$file"
}

thumbnails() { # CLIPFILE THUMBDIR : 0.jpg (the default) to 3.jpg, frames from across the clip
    local clip="$1" dir="$2" tmp
    [[ -s "$dir/3.jpg" ]] && return 0
    tmp="$dir.tmp"
    rm -rf "$tmp" && mkdir -p "$tmp"
    ffmpeg -nostdin -loglevel error -y -i "$clip" -vf "fps=1,scale=120:90" -frames:v 4 \
        -q:v 4 -start_number 0 "$tmp/%d.jpg"
    rm -rf "$dir" && mv "$tmp" "$dir"
}

for spec in "${CLIPS[@]}"; do
    IFS='|' read -r name source seconds freq <<<"$spec"
    encode "$out/clips/$name.webm" "$seconds" "$freq" "$source"
    thumbnails "$out/clips/$name.webm" "$out/thumbs/$name"
done

# A caption for the long clip, large and white over its whole length, so that a screenshot shows
# whether it is drawn.
mkdir -p "$out/captions"
if [[ ! -s "$out/captions/midnight.vtt" ]]; then
    printf 'WEBVTT\n\n00:00:00.000 --> 01:00:00.000\n<b>CAPTIONS ON</b>\n' \
        >"$out/captions/.tmp-midnight.vtt"
    mv "$out/captions/.tmp-midnight.vtt" "$out/captions/midnight.vtt"
fi

# The placeholder movie: a dark slate with the program's name when a font is at hand.
font=""
for f in /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
    [[ -f "$f" ]] && font="$f" && break
done
slate="color=c=#1b1d2a:size=270x198:rate=25"
if [[ -n "$font" ]]; then
    slate+=",drawtext=fontfile=$font:text=Quorlin:fontcolor=#d8dcf0:fontsize=36:x=(w-tw)/2:y=(h-th)/2"
fi
encode "$out/placeholder.webm" 3 0 "$slate"
echo "demo library ready in $out"
