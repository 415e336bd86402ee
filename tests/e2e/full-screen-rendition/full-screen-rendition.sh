#!/usr/bin/env bash
# Full screen in full quality: a video played through the feed bridge from the stand-in PeerTube
# instance comes as the rendition that fits the pane (240p); F asks the instance for the one that
# fills the 1280 x 800 screen (720p), from the same moment, and Escape for the pane's again.
# Runs inside scripts/with-x.sh. Screenshots go to the artefact folder.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player="$1" bridge_binary="$2" instance_binary="$3" library="$4" artefacts="$5"
work="$(mktemp -d)" && pixels="$work" && bar_width=270 && mkdir -p "$artefacts"
trap 'end_processes "${player_pid:-}"; rm -rf "$work"' EXIT

# The stand-in instance and the bridge over it, as services of lib.sh.
service_binary="$instance_binary" start_service instance
service_binary="$bridge_binary" start_service bridge --instance "$instance_url"
export QUORLIN_FEED_ENDPOINT="$bridge_url" QUORLIN_WEB_ENDPOINT="$bridge_url"
export QUORLIN_MAKER_HOST="${bridge_url#http://}" QUORLIN_MPV_AO=null

pane_picture=(5 62 260 150)
# The web video files of the stand-in's first video, by height.
file() { echo "/static/web-videos/9c9de5e8-0a1e-484a-b099-000000000001-$1.webm	GET"; }
asked() { test "$(count_logged instance "$(file "$1")")" -ge "$2"; } # HEIGHT TIMES
now_ms() { date +%s%3N; }

start_player
click "${tab_search[@]}"
click "${keyword_box[@]}"
xdotool type --delay 40 "autumn"
xdotool key Return
check "results come" wait_until 20 logged bridge "/feeds/api/videos?vq=autumn&start-index=1"
sleep 1
click "${first_player_link[@]}"
check "the pane plays the 240p file" wait_until 20 asked 240 1
check "the video plays" wait_until 20 moving playing "${pane_picture[@]}"
check "nothing larger is asked in the pane" test "$(count_logged instance "$(file 720)")" -eq 0

xdotool key f
started="$(now_ms)"
check "F: the bridge is asked for the screen's rendition" \
    wait_until 20 logged bridge "&width=1280&height=800	GET"
check "and the instance for the 720p file" wait_until 20 asked 720 1
# The clip lasts 5 seconds: the picture, not its motion, shows the file was taken up.
lit_percent() {
    convert "$pixels/$1.png" -colorspace Gray -threshold 15% -format '%[fx:int(100*mean)]' info:
}
full_screen() { grab_screen full && (($(lit_percent full) > 40)); }
check "the video covers the screen" wait_until 20 full_screen
echo "  F to the 720p file asked: $(($(now_ms) - started)) ms (with the checks' own time)"
screenshot full-screen
larger="$(count_logged instance "$(file 720)")"
xdotool key Escape
check "Escape: the pane's 240p file again" wait_until 20 asked 240 2
check "the pane shows the video" wait_until 20 grab_colourful back "${pane_picture[@]}" 200
check "and no more of the 720p file" test "$(count_logged instance "$(file 720)")" -eq "$larger"
finish
