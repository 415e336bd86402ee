#!/usr/bin/env bash
# The video pane's own controls, used as a person would with the mouse and the keyboard (xdotool)
# on the real program: a video chosen with "Player" pauses and resumes on a click, seeks with
# the keys, and goes full screen and back while the bar stays docked. Runs inside
# scripts/with-x.sh (1280 x 800 screen). Every wait re-evaluates its condition; every picture
# check reads pixels. Screenshots go to the artefact folder.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2" library="$3" artefacts="$4"

screen_width=1280
screen_height=800
bar_width=270
mkdir -p "$artefacts"
work="$(mktemp -d)"
pixels="$work"
player="$player_binary"

cleanup() {
    end_processes "${player_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

docked() { test "$(work_area)" = "$bar_width, 0, $((screen_width - bar_width)), $screen_height"; }

# The share of a grab's pixels that are not near black, in percent.
lit_percent() {
    convert "$pixels/$1.png" -colorspace Gray -threshold 15% -format '%[fx:int(100*mean)]' info:
}
brightness() { convert "$pixels/$1.png" -colorspace Gray -format '%[fx:int(100*mean)]' info:; }

# Places on the bar (x from the bar's left edge, y from the screen's top).
picture=(135 130)
# The pane's picture above its control strip, and the strip over the bottom of the picture.
pane_picture=(5 62 260 150) control_strip=(2 232 266 24)

start_service web
start_service feed --web-endpoint "$web_url"
export QUORLIN_FEED_ENDPOINT="$feed_url" QUORLIN_WEB_ENDPOINT="$web_url" QUORLIN_MPV_AO=null
# The maker's page from the video site, so that the screenshots show the bar as people see it.
export QUORLIN_MAKER_HOST="${web_url#http://}"
start_player

echo "# 1. a video chosen with Player takes the keys at once"
play_the_demo_video
check "the video plays" wait_until 20 moving playing "${pane_picture[@]}"
# The pointer rests over the list, so the strip is hidden: the picture's own bottom, for later.
grab strip-hidden "${control_strip[@]}"
xdotool key space
check "Space right after the click pauses" wait_until 10 still at-once "${pane_picture[@]}"
xdotool key space
check "and Space again resumes" wait_until 10 moving at-once-resumed "${pane_picture[@]}"

echo "# 2. a click pauses and resumes"
click "${picture[@]}"
check "paused: the picture stays still" wait_until 10 still paused "${pane_picture[@]}"
# Longer than the strip waits for a still pointer: paused, it stays. Its dark band makes the
# strip's place darker than the picture's bottom was without it.
sleep 3
# Seen: about 13 points darker with the strip, at most 4 without it.
darker_than() { (($(brightness "$1") + 8 < $(brightness "$2"))); } # A B
strip_kept() { still strip "${control_strip[@]}" && darker_than strip strip-hidden; }
check "the paused picture keeps the control strip" strip_kept
screenshot pane-controls
grab bar-top 0 0 "$bar_width" 260
cp "$pixels/bar-top.png" "$artefacts/pane-controls-bar.png"
strip_moved() { grab "$1" "${control_strip[@]}" && differ "$2" "$1" 20; } # NAME BEFORE
xdotool key Right
check "Right seeks: the strip's time and bar move" wait_until 10 strip_moved strip-right strip
grab paused-seeked "${pane_picture[@]}"
check "the picture shows the new place" differ paused-later paused-seeked 500
check "still paused after the seek" still paused-after-seek "${pane_picture[@]}"
xdotool key Left
check "Left seeks back" wait_until 10 strip_moved strip-left strip-right
xdotool key space
check "Space resumes" wait_until 10 moving resumed "${pane_picture[@]}"

# The video lasts 30 s, which a busy machine can spend on the checks below: back to its start.
rewind() { xdotool key Left Left Left Left Left Left Left; }

echo "# 3. full screen and back"
rewind
xdotool key f
full_screen() { grab_screen full && (($(lit_percent full) > 40)); }
check "F: the video covers the screen, over the bar's strip too" wait_until 20 full_screen
screenshot full-screen
check "the bar's strip stays reserved in full screen" docked
screen_moving() { grab_screen full-a && sleep 1 && grab_screen full-b && differ full-a full-b 2000; }
check "the video plays in full screen" wait_until 10 screen_moving
xdotool key Escape
back_home() { grab_screen home && (($(lit_percent home) < 40)); }
check "Escape: the screen is the desktop again" wait_until 20 back_home
check "the bar is still docked on the left" test "$(bar_x)" -eq 0
check "the work area still leaves the strip to the bar" docked
check "the video plays on in the pane" wait_until 20 moving back "${pane_picture[@]}"

echo "# 4. a double click goes full screen and back"
rewind
xdotool mousemove "$(($(bar_x) + picture[0]))" "${picture[1]}" click --repeat 2 --delay 80 1
check "double click: full screen" wait_until 20 full_screen
xdotool click --repeat 2 --delay 80 1
check "double click again: back in the pane" wait_until 20 back_home
check "still playing after the double clicks" wait_until 20 moving after-double "${pane_picture[@]}"
check "still docked" docked

echo "# 5. by keyboard: Return on a Player link gives the pane the keys; Tab leads back"
# The keyword box, Search, then the list at its link. Each key once the one before has landed:
# a slow build handles the click's activation after keys sent at once.
videos_asked="$(count_logged web "/v/")"
click "${keyword_box[@]}"
sleep 0.5
for key in Tab Tab Return; do
    xdotool key "$key"
    sleep 0.5
done
another_video() { test "$(count_logged web "/v/")" -gt "$videos_asked"; }
check "Return on the link plays its video" wait_until 20 another_video
returned="$(requests_for web "/v/" | tail -1)"
check "which moves" wait_until 20 moving by-return "${pane_picture[@]}"
xdotool key space
check "Space right after Return pauses" wait_until 10 still by-return-paused "${pane_picture[@]}"
for back in shift+Tab Tab; do
    before="$(count_logged web "$returned")"
    xdotool key "$back"
    sleep 0.5
    xdotool key Return
    asked_again() { test "$(count_logged web "$returned")" -gt "$before"; }
    check "$back leads back to the same link in the list (Return plays it again)" \
        wait_until 20 asked_again
done

finish
