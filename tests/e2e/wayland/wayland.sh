#!/usr/bin/env bash
# Quorlin Player started in a Wayland session, as a desktop starts it: WAYLAND_DISPLAY set,
# XDG_SESSION_TYPE=wayland, and Qt's Wayland platform installed. With Xwayland it comes up as an
# X11 window; weston's X window manager reserves nothing for X11 windows (no strut among what it
# supports), so the bar runs as an ordinary window and says so in one line. Without an X server
# it must still run, and say in one line on stderr why it cannot dock.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2"

bar_width=270
work="$(mktemp -d)"
runtime="$work/runtime"
mkdir -m 700 "$runtime"

cleanup() {
    end_processes "${player_pid:-}" "${service_pid:-}" "${weston_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# A private weston with Xwayland; it picks a free X display and names it in its log.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=wayland-test \
    --xwayland --width=1280 --height=800 --idle-time=0 --log="$work/weston.log" &
weston_pid=$!
wait_until 20 grep -q "xserver listening on display" "$work/weston.log" ||
    { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
x_display="$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')"

"$service_binary" --port 0 --log "$work/service.log" >"$work/service.out" 2>&1 &
service_pid=$!
base="$(listening_address "$work/service.out")"

maker_page_requests() { count_logged service "/licensing/license3.html"; }
maker_page_asked_more_than() { (($(maker_page_requests) > $1)); }

# Starts the player in the session, with DISPLAY as given (empty: no X server).
start_player_on_wayland() {
    env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test \
        XDG_SESSION_TYPE=wayland ${1:+DISPLAY=$1} \
        QUORLIN_FEED_ENDPOINT="$base" QUORLIN_WEB_ENDPOINT="$base" \
        QUORLIN_MAKER_HOST="${base#http://}" QUORLIN_MPV_AO=null \
        "$player_binary" >"$work/player.out" 2>"$work/player.err" &
    player_pid=$!
}

xwayland_bar_window() { DISPLAY="$x_display" xdotool search --onlyvisible --classname '^quorlin-player$' 2>/dev/null | head -1 || true; }
has_bar_window() { [[ -n "$(xwayland_bar_window)" ]]; }
no_bar_window() { ! has_bar_window; }
strut_of() { DISPLAY="$x_display" xprop -id "$1" _NET_WM_STRUT_PARTIAL 2>/dev/null || true; }
type_of() { DISPLAY="$x_display" xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null || true; }
docking_lines() { grep -c "cannot dock" "$work/player.err" || true; }
no_strip_lines() { grep -c "cannot keep a strip of the screen free" "$work/player.err" || true; }

echo "# 1. a Wayland session with Xwayland"
start_player_on_wayland "$x_display"
check "an X11 window on Xwayland" wait_until 60 has_bar_window
window="$(xwayland_bar_window)"
check "the window was shown (maker's page asked for)" wait_until 30 maker_page_asked_more_than 0
check "one line says this desktop keeps no strip free" test "$(no_strip_lines)" -eq 1
check "an ordinary window, not a dock" bash -c '! grep -q DOCK <<<"$1"' _ "$(type_of "$window")"
check "reserving nothing" bash -c '! grep -q " = " <<<"$1"' _ "$(strut_of "$window")"
check "nothing said about the X server" test "$(docking_lines)" -eq 0
stop_player

echo "# 2. a Wayland session without an X server"
before="$(maker_page_requests)"
start_player_on_wayland ""
check "the window was shown (maker's page asked for)" \
    wait_until 60 maker_page_asked_more_than "$before"
check "still running" kill -0 "$player_pid"
check "one line says why it cannot dock" test "$(docking_lines)" -eq 1
check "the line names the missing X server" grep -q "no X server" "$work/player.err"
check "no X11 window" no_bar_window
# A second copy hands over to this one and ends without a word.
env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test \
    XDG_SESSION_TYPE=wayland QUORLIN_MPV_AO=null \
    "$player_binary" >"$work/second.out" 2>"$work/second.err" && second_status=0 || second_status=$?
check "a second copy ends with code 0 ($second_status)" test "$second_status" -eq 0
check "a second copy prints nothing" test ! -s "$work/second.out" -a ! -s "$work/second.err"
check "the first copy runs on" kill -0 "$player_pid"
stop_player

finish "player's stderr" "$work/player.err" "second copy's stderr" "$work/second.err"
