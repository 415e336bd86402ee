#!/usr/bin/env bash
# Captions in the real program: the demo video with a caption file plays in the pane, C shows
# its caption and C again hides it. Read from the pixels of the paused picture (the same frame
# each time): the caption's white letters above the control strip, absent with captions off.
# Runs inside scripts/with-x.sh. Screenshots go to the artefact folder.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2" library="$3" artefacts="$4"

mkdir -p "$artefacts"
work="$(mktemp -d)"
pixels="$work"
player="$player_binary"
trap 'end_processes "${player_pid:-}"; rm -rf "$work"' EXIT

bar_width=270
# The pane's picture above the control strip, where the caption is drawn.
pane_picture=(5 62 260 150) caption_band=(0 196 270 30)

# Pixels near white: the caption's letters (the test picture has few of them there).
white_pixels() {
    convert "$pixels/$1.png" -colorspace RGB -fuzz 12% -fill black +opaque white \
        -fill white -opaque white -colorspace Gray -format '%[fx:int(w*h*mean)]' info:
}
grab_band() { grab "$1" "${caption_band[@]}"; }
captioned() { grab_band "$1" && (($(white_pixels "$1") > $(white_pixels off) + 150)); }
uncaptioned() { grab_band "$1" && same off "$1" 50; }

start_service web
start_service feed --web-endpoint "$web_url"
export QUORLIN_FEED_ENDPOINT="$feed_url" QUORLIN_WEB_ENDPOINT="$web_url" QUORLIN_MPV_AO=null
export QUORLIN_MAKER_HOST="${web_url#http://}"
start_player

play_the_demo_video
check "the video plays" wait_until 20 moving playing "${pane_picture[@]}"
check "the pane asks the video's source for its captions" \
    wait_until 20 logged web "/captions?v=XwmX8yHR47T	GET"
check "and mpv fetches the caption file" wait_until 20 logged web "/captions/XwmX8yHR47T.vtt	GET"
xdotool key space
check "Space pauses" wait_until 10 still paused "${pane_picture[@]}"
grab_band off
echo "  white pixels with captions off: $(white_pixels off)"
xdotool key c
check "C: the caption's white letters are drawn over the picture" wait_until 10 captioned on
echo "  white pixels with captions on: $(white_pixels on)"
screenshot captions-on
xdotool key c
check "C again: the caption is gone, the picture as before" wait_until 10 uncaptioned off-again
finish
