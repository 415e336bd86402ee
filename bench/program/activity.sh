#!/usr/bin/env bash
# What a player costs while it runs, for scripts/bench.sh: the CPU time of its whole process tree
# per minute and its threads' wake-ups per second, idle on each page with a search's results
# shown and playing a video in the pane and full screen; and the tree's memory across many
# "Player" clicks. The program is driven as a user would (xdotool, the places of lib.sh); mpv
# plays the address the program played, in a window of the pane's size and full screen.
# Runs inside scripts/with-x.sh, the demo service named by QUORLIN_FEED_ENDPOINT and friends.
#
#   activity.sh program PROGRAM FIGURES [idle] [playback] [videos]
#   activity.sh mpv ADDRESS FIGURES
#
# TOOLS names the folder of tree-activity and tree-memory, DEMO_LOG the service's request log;
# IDLE_SECONDS (60), PLAY_SECONDS (30) and VIDEOS (50) how long and how many.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
kind="$1" subject="$2" figures="$3"
shift 3
idle_seconds="${IDLE_SECONDS:-60}" play_seconds="${PLAY_SECONDS:-30}" videos="${VIDEOS:-50}"
# Videos after which the memory is read.
memory_points=" 1 2 5 10 20 30 50 "
work="$(mktemp -d)"
trap 'end_processes "${player_pid:-}"; rm -rf "$work"' EXIT

activity() { "$TOOLS/tree-activity" "$player_pid" "$1" "$2" >>"$figures"; } # SECONDS NAME
videos_asked() { grep -ac $'^/v/' "$DEMO_LOG" || true; }
last_video() { awk -F'\t' '$1 ~ "^/v/" { v = $1 } END { print v }' "$DEMO_LOG"; }
# The next "Player" click has made its request to the service.
click_player() { # X Y
    local before
    before="$(videos_asked)"
    click "$@"
    wait_until 20 test_more_videos "$before" >&2
}
test_more_videos() { (($(videos_asked) > $1)); }

if [[ "$kind" == mpv ]]; then
    mpv_run() { # NAME [ARGS...]
        mpv --no-config --vo=x11 --ao=null --keep-open=yes "${@:2}" "$subject" >/dev/null 2>&1 &
        player_pid=$!
        sleep 3
        activity "$play_seconds" "$1"
        end_processes "$player_pid"
        player_pid=
    }
    mpv_run mpv_pane --geometry=270x198+0+60
    mpv_run mpv_fullscreen --fs
    exit 0
fi

# A fresh copy with its web page module, as the bench starts the program for its start figure.
copy="$work/program"
mkdir -p "$copy"
cp "$subject" "$copy/"
[[ ! -f "$(dirname "$subject")/quorlin-webpage-engine.so" ]] ||
    cp "$(dirname "$subject")/quorlin-webpage-engine.so" "$copy/"
player="$copy/$(basename "$subject")"
HOME="$copy" "$player" >"$work/player.out" 2>&1 &
player_pid=$!
wait_until 30 bar_window >/dev/null
click "${tab_search[@]}"
sleep 2
click "${keyword_box[@]}"
xdotool type --delay 40 "demo"
xdotool key Return
sleep 4 # the results and their thumbnails

for what in "$@"; do
    case "$what" in
    idle)
        for page in dvd config search; do
            tab="tab_${page}[@]"
            click "${!tab}"
            # On the search page the keyword box has the keys, its caret blinking.
            [[ "$page" != search ]] || click "${keyword_box[@]}"
            sleep 3
            activity "$idle_seconds" "idle_$page"
        done
        ;;
    playback)
        click "${tab_search[@]}"
        click_player "${second_player_link[@]}"
        sleep 3
        activity "$play_seconds" playback_pane
        last_video >"$figures.address" # what mpv is to play
        xdotool key f
        sleep 3
        [[ -z "${SHOTS:-}" ]] || import -window root "$SHOTS/fullscreen.png"
        activity "$play_seconds" playback_fullscreen
        xdotool key Escape
        sleep 1
        ;;
    videos)
        click "${tab_search[@]}"
        for i in $(seq "$videos"); do
            click_player "${first_player_link[@]}"
            sleep 1
            if [[ "$memory_points" == *" $i "* ]]; then
                sleep 1.5 # the control replaced goes a second after
                "$TOOLS/tree-memory" "$player_pid" "videos_$i" >>"$figures"
            fi
        done
        ;;
    esac
done
