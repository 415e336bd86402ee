#!/usr/bin/env bash
# Makes the disc images the emulated drives are loaded with: a DVD-Video disc of the test clip
# (a DVD-Video folder that make-test-media.sh authors, as a UDF/ISO 9660 bridge image) and a
# data CD. Usage: make-discs.sh OUTDIR DVD_VIDEO_FOLDER (the folder holding VIDEO_TS).
set -euo pipefail

out="${1:?usage: make-discs.sh OUTDIR DVD_VIDEO_FOLDER}"
video="${2:?usage: make-discs.sh OUTDIR DVD_VIDEO_FOLDER}"
mkdir -p "$out"
[[ -s "$video/VIDEO_TS/VIDEO_TS.IFO" ]] || { echo "make-discs: no VIDEO_TS in $video" >&2; exit 1; }
iso=(genisoimage -quiet -input-charset utf-8)

# An emulated drive takes an image for a DVD only when it is larger than a CD can be (80
# minutes, 360000 sectors): the DVD is padded to 1 GiB, sparsely, so it costs no disk space.
readonly dvd_size=$((1024 * 1024 * 1024))

"${iso[@]}" -dvd-video -udf -V QUORLIN_DVD -o "$out/.dvd.part" "$video"
truncate -s "$dvd_size" "$out/.dvd.part"
mv "$out/.dvd.part" "$out/dvd-video.iso"

data="$out/.cd-data"
rm -rf "$data"
mkdir -p "$data"
echo "A data CD: no video here." > "$data/README.TXT"
"${iso[@]}" -r -J -V QUORLIN_CD -o "$out/.cd.part" "$data"
rm -rf "$data"
mv "$out/.cd.part" "$out/data-cd.iso"
