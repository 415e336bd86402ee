#!/usr/bin/env bash
# The desktop's view of Quorlin Player, with real clients: playerctl drives the program through
# its MPRIS interface on a private session bus (one dbus-run-session per test), and a stand-in
# screensaver service on the same bus records what the program holds. Then the same without a
# screensaver service and without any bus, where the X server's own screensaver is watched.
# Runs inside scripts/with-x.sh. Every wait re-evaluates its condition; picture checks read
# pixels.
#
# Usage: media-controls.sh PLAYER SERVICE LIBRARY MEDIA ARTEFACTS STAND_IN X_SCREENSAVER_STATE
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
on_private_bus "$0" "$@"
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"
stand_in="$6" x_screensaver_state="$7"

bar_width=270
pixels="$artefacts/pixels"
mkdir -p "$artefacts" "$pixels"
work="$(mktemp -d)"
app="$work/app"
mkdir -p "$app"
cp "$player_binary" "$app/quorlin-player"
player="$app/quorlin-player"

cleanup() {
    end_processes "${player_pid:-}" "${stand_in_pid:-}" "${monitor_pid:-}"
    xset s off 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# --- The program and its MPRIS interface ----------------------------------------------------
mpris_name=org.mpris.MediaPlayer2.quorlin_player
close_player() {
    click $((bar_width - 14)) 12
    wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"
}
ctl() { playerctl --player=quorlin_player "$@" 2>/dev/null; }
reads() { test "$(ctl "${@:2}")" = "$1"; } # EXPECTED PLAYERCTL_ARGS...
on_the_bus() { playerctl --list-all 2>/dev/null | grep -qx quorlin_player; }
root_property() { # NAME: the value as gdbus prints it
    gdbus call --session --dest "$mpris_name" --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2 "$1"
}
# The position playerctl reads is within 0.4 s of SECONDS.
position_near() { awk -v p="$(ctl position)" -v want="$1" 'BEGIN { exit !(p != "" && p - want < 0.4 && want - p < 0.4) }'; }

# --- The stand-in screensaver service -------------------------------------------------------
saver_log="$work/screensaver.log"
: >"$saver_log"
# How many inhibitions the program holds now: given, less those released.
held() {
    local given released
    given="$(grep -c '^inhibit ' "$saver_log" || true)"
    released="$(grep -cE '^(uninhibit|gone) ' "$saver_log" || true)"
    echo $((given - released))
}
holds() { test "$(held)" -eq "$1"; }
inhibitions() { grep -c '^inhibit ' "$saver_log" || true; }
last_cookie() { grep '^inhibit ' "$saver_log" | tail -1 | cut -d' ' -f2; }

# --- Places on the bar (x from the bar's left edge, y from the screen's top) ----------------
video_pane=(5 60 260 150) disc_picture=(5 60 260 170)

# On the search page: search, then choose the second entry's video with "Player". Each step
# waits for what the services see.
more_than() { test "$("${@:2}")" -gt "$1"; } # N COMMAND...: it prints a number above N
thumbnails() { requests_for web /vi/ | wc -l; }
search_and_play() {
    local thumbs videos
    thumbs="$(thumbnails)" videos="$(count_logged web "/v/XwmX8yHR47T&autoplay=1")"
    click "${keyword_box[@]}"
    xdotool type --delay 40 "demo &"
    xdotool key Return
    wait_until 20 more_than $((thumbs + 1)) thumbnails
    click "${second_player_link[@]}"
    wait_until 20 more_than "$videos" count_logged web "/v/XwmX8yHR47T&autoplay=1"
}

start_demo_services

"$stand_in" "$saver_log" >"$work/stand-in.out" 2>&1 &
stand_in_pid=$!
wait_until 10 grep -q ready "$work/stand-in.out"
dbus-monitor --session "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'" \
    >"$work/seeked.log" 2>&1 &
monitor_pid=$!

echo "# 1. the program on the bus, nothing playing"
start_player
check "playerctl finds the program" wait_until 20 on_the_bus
check "Identity" grep -qF "'Quorlin Player'" <<<"$(root_property Identity)"
check "DesktopEntry" grep -qF "'quorlin-player'" <<<"$(root_property DesktopEntry)"
check "nothing plays: Stopped" reads Stopped status
click "${tab_search[@]}"
check "the placeholder movie shows" wait_until 20 logged web "/p.swf	GET"
sleep 2 # the placeholder plays meanwhile
check "the placeholder is no track: still Stopped" reads Stopped status
check "and no title" reads "" metadata title
check "nothing held while only the placeholder plays" holds 0

echo "# 2. a video chosen with Player"
click "${keyword_box[@]}"
xdotool type --delay 40 "demo &"
xdotool key Return
check "results shown" wait_until 20 test_count 2 requests_for web /vi/
click "${second_player_link[@]}"
check "the video is asked for" wait_until 20 logged web "/v/XwmX8yHR47T&autoplay=1	GET"
check "Playing" wait_until 20 reads Playing status
check "title: the clicked entry's, as the list shows it" reads "Bars & Tone at Midnight" metadata title
art="$(ctl metadata mpris:artUrl || true)"
check "picture: the entry's thumbnail, as the list asked for it ($art)" \
    bash -c '[[ "$1" == "$2"/vi/* ]] && grep -aqF -- "${1#"$2"}	GET" "$3"' _ "$art" "$web_url" "$work/web.log"
# The clip is 30 s long.
length_near_30s() { awk -v us="$(ctl metadata mpris:length)" 'BEGIN { exit !(us > 29.5e6 && us < 30.5e6) }'; }
check "length: the clip's 30 s" wait_until 10 length_near_30s
check "the picture moves" wait_until 10 moving playing "${video_pane[@]}"
check "the screen is kept on: one inhibition held" wait_until 10 holds 1
check "asked for by the program's name" grep -q "^inhibit [0-9]* quorlin-player " "$saver_log"

echo "# 3. play-pause"
ctl play-pause
check "Paused" wait_until 10 reads Paused status
check "the picture stands still" wait_until 10 still paused "${video_pane[@]}"
check "released while paused" wait_until 10 holds 0
ctl play-pause
check "Playing again" wait_until 10 reads Playing status
check "the picture moves again" wait_until 10 moving resumed "${video_pane[@]}"
check "held again" wait_until 10 holds 1

echo "# 4. position and seek"
ctl pause
wait_until 10 reads Paused status
ctl position 10
check "SetPosition: playerctl reads 10 s" wait_until 10 position_near 10
check "Seeked told the desktop where it landed" \
    wait_until 10 grep -qE 'int64 (9[6-9]|10[0-4])[0-9]{5}$' "$work/seeked.log"
wait_until 10 still at-10 "${video_pane[@]}"
ctl position 20
check "to 20 s" wait_until 10 position_near 20
wait_until 10 still at-20 "${video_pane[@]}"
check "mpv shows another picture at 20 s" differ at-10-later at-20-later 500
ctl position 5-
check "Seek 5 s back: 15 s" wait_until 10 position_near 15
ctl position 10
wait_until 10 position_near 10
check "back at 10 s, mpv shows the 10 s picture again" wait_until 10 grab_same again-10 at-10-later "${video_pane[@]}" 300
ctl play

echo "# 5. the DVD page: the video is parked, the disc speaks"
click "${tab_dvd[@]}"
check "the disc's title: its volume name" wait_until 20 reads DVD metadata title
check "the disc plays" wait_until 20 reads Playing status
check "its picture moves" wait_until 20 moving disc "${disc_picture[@]}"
check "one inhibition held for the disc" wait_until 10 holds 1
ctl pause
check "the disc pauses" wait_until 10 reads Paused status
check "its picture stands still" wait_until 10 still disc-paused "${disc_picture[@]}"
check "nothing held with the video parked and the disc paused" wait_until 10 holds 0

echo "# 6. Raise"
click "${minimize_button[@]}"
no_bar() { test -z "$(bar_windows)"; }
check "minimized: no bar on screen" wait_until 10 no_bar
gdbus call --session --dest "$mpris_name" --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Raise >/dev/null
check "Raise brings the bar back" wait_until 10 bar_window >/dev/null

echo "# 7. the program ends while the disc plays"
ctl play
check "held while the disc plays" wait_until 10 holds 1
cookie="$(last_cookie)"
close_player
check "released by the program on its way out" grep -qx "uninhibit $cookie" "$saver_log"
check "nothing held" holds 0
check "gone from the bus" wait_until 10 bash -c '! playerctl --list-all 2>/dev/null | grep -qx quorlin_player'

echo "# 8. a bus without a screensaver service: the X server's screensaver is suspended"
kill "$stand_in_pid"
wait "$stand_in_pid" 2>/dev/null || true
stand_in_pid=
x_saver() { test "$("$x_screensaver_state")" = "$1"; }
idle_then() { xset s reset && sleep 2.5 && x_saver "$1"; } # STATE after 2.5 s without input
xset s 1 1
start_player
check "the X screensaver runs while nothing plays" idle_then on
xset s reset
click "${tab_search[@]}"
wait_until 20 grab_steady bus-placeholder "${video_pane[@]}"
search_and_play
check "the video plays" wait_until 20 reads Playing status
check "the X screensaver stays off while it plays" idle_then off
ctl pause
check "and runs again when it is paused" idle_then on
close_player

echo "# 9. no session bus at all: the program runs as before, silently"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" XDG_RUNTIME_DIR="$work/runtime" start_player
click "${tab_search[@]}"
check "the placeholder shows" wait_until 20 grab_steady no-bus-placeholder "${video_pane[@]}"
check "the X screensaver runs while only the placeholder plays" idle_then on
xset s reset
search_and_play
check "a video still plays" wait_until 20 moving no-bus "${video_pane[@]}"
check "and keeps the X screensaver off" idle_then off
close_player
check "not a word about the bus" bash -c "! grep -i 'dbus' '$work/player.out'"

finish
