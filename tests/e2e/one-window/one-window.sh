#!/usr/bin/env bash
# The bar's native window is made once and kept: its id is taken at the start, then a video
# plays in the pane, the disc plays on the DVD page and the pages change, and the same window
# stays mapped throughout, with its strip reserved once. The first video widget of a window made
# for raster painting makes the toolkit replace the native window (unmapped, a new id, the strut
# taken away and set again), which tools holding the id and every maximised window notice.
# Runs inside scripts/with-x.sh (1280 x 800 screen).
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"

bar_width=270
pixels="$artefacts/pixels"
mkdir -p "$artefacts" "$pixels"
work="$(mktemp -d)"

cleanup() {
    end_processes "${watch_pid:-}" "${player_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

video_pane=(5 60 260 186) disc_picture=(5 60 260 182)

start_service web
start_service feed --web-endpoint "$web_url"
export QUORLIN_FEED_ENDPOINT="$feed_url" QUORLIN_WEB_ENDPOINT="$web_url"
export QUORLIN_MAKER_HOST="${web_url#http://}"
export QUORLIN_SIMULATED_DVD="$media/DVD" QUORLIN_MPV_AO=null

player="$player_binary"
start_player
window="$(bar_window)"
strut_at_start="$(xprop -id "$window" _NET_WM_STRUT_PARTIAL)"
# Everything the window manager and other clients can see of the window from now on: its
# unmapping or destruction, and each change of its properties.
xev -id "$window" -event structure -event property >"$work/events.log" 2>&1 &
watch_pid=$!
sleep 0.5

same_window() { test "$(bar_window)" = "$window"; }
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; }

echo "# a video in the pane"
play_the_demo_video
check "the video plays in the pane" wait_until 20 moving pane "${video_pane[@]}" 0.5

echo "# the disc, and the pages changing"
click "${tab_dvd[@]}"
check "the disc plays" wait_until 30 moving disc "${disc_picture[@]}" 0.5
click "${tab_config[@]}"
sleep 1
click "${tab_search[@]}"
sleep 1
click "${second_player_link[@]}" # a new movie control, with a video widget of its own
asked_twice() { (($(count_logged web "/v/XwmX8yHR47T&autoplay=1") >= 2)); }
check "the video is asked for again" wait_until 20 asked_twice
check "and plays in the pane" wait_until 20 moving pane-again "${video_pane[@]}" 0.5

echo "# one window throughout"
check "the window from the start is the bar" same_window
check "and is mapped" mapped
check "it was never unmapped nor destroyed" \
    test "$(grep -cE '^(UnmapNotify|DestroyNotify|ReparentNotify)' "$work/events.log")" -eq 0
check "its strut was set once, before it was first shown" \
    test "$(grep -c '_NET_WM_STRUT' "$work/events.log")" -eq 0
check "and is as it was" test "$(xprop -id "$window" _NET_WM_STRUT_PARTIAL)" = "$strut_at_start"
check "one bar window" test_count 1 bar_windows
finish
