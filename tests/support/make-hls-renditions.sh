#!/usr/bin/env bash
# Makes the HLS renditions the stand-in PeerTube instance serves for its HLS-only video, laid out
# as PeerTube's transcoder writes them: per resolution one fragmented MP4 file and a variant
# playlist addressing it by byte ranges (ffmpeg's hls muxer with hls_flags single_file and
# hls_segment_type fmp4), and a master playlist listing every variant with its RESOLUTION.
# Usage: make-hls-renditions.sh OUTDIR
# Idempotent: a complete folder is kept; a new one is made under a temporary name.
set -euo pipefail

out="${1:?usage: make-hls-renditions.sh OUTDIR}"
[[ -s "$out/master.m3u8" ]] && exit 0
# Every file of a rendition starts with this stem, as PeerTube names them after a fresh uuid.
stem="3f1c2b9e-7d4a-4c55-9e61-0a2b3c4d5e6f"
tmp="$out.tmp"
rm -rf "$tmp" && mkdir -p "$tmp"

# height | width | video bit rate
RENDITIONS=("144|256|150k" "240|426|300k" "480|854|600k")
master="#EXTM3U
#EXT-X-VERSION:3
#EXT-X-INDEPENDENT-SEGMENTS"
for spec in "${RENDITIONS[@]}"; do
    IFS='|' read -r height width rate <<<"$spec"
    ffmpeg -nostdin -loglevel error -y \
        -f lavfi -i "testsrc2=size=${width}x${height}:rate=25" \
        -f lavfi -i "sine=frequency=523:sample_rate=48000" -t 4 -map 0:v -map 1:a \
        -pix_fmt yuv420p -c:v libx264 -preset ultrafast -b:v "$rate" -g 25 -c:a aac -b:a 64k \
        -f hls -hls_time 2 -hls_playlist_type vod -hls_segment_type fmp4 -hls_flags single_file \
        -hls_segment_filename "$tmp/$stem-$height-fragmented.mp4" "$tmp/$stem-$height.m3u8"
    bandwidth=$((${rate%k} * 1000 + 64000))
    master+="
#EXT-X-STREAM-INF:BANDWIDTH=$bandwidth,RESOLUTION=${width}x${height},FRAME-RATE=25,CODECS=\"avc1.42c01e,mp4a.40.2\"
$stem-$height.m3u8"
done
printf '%s\n' "$master" >"$tmp/master.m3u8"
rm -rf "$out" && mv "$tmp" "$out"
echo "HLS renditions ready in $out"
