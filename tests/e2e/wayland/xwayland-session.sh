#!/usr/bin/env bash
# Quorlin Player in a Wayland session whose compositor is also the X window manager of its
# Xwayland (mutter, KWin), started as a desktop starts it: the bar docks through Xwayland,
# reserves its strip, and a native Wayland window maximised beside it is given the rest of the
# screen. Runs inside the compositor: with-mutter-wayland.sh or with-kwin-wayland.sh
# bash xwayland-session.sh ...
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2" probe_binary="$3"

screen_width=1280
screen_height=800
work="$(mktemp -d)"
cleanup() {
    end_processes "${player_pid:-}" "${probe_pid:-}" "${service_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

"$service_binary" --port 0 --log "$work/service.log" >"$work/service.out" 2>&1 &
service_pid=$!
base="$(listening_address "$work/service.out")"

XDG_SESSION_TYPE=wayland QUORLIN_FEED_ENDPOINT="$base" QUORLIN_WEB_ENDPOINT="$base" \
    QUORLIN_MAKER_HOST="${base#http://}" QUORLIN_MPV_AO=null \
    env -u QT_QPA_PLATFORM "$player_binary" >"$work/player.out" 2>"$work/player.err" &
player_pid=$!

docked_left() { bar_at 0 && xprop -id "$(bar_window)" _NET_WM_WINDOW_TYPE | grep -q DOCK; }
work_area_is() { test "$(work_area)" = "$1"; }
probe_width_is() { [[ "$(tail -1 "$work/probe.out" 2>/dev/null)" == "size $1x"* ]]; }
echo "# the bar through Xwayland"
check "an X11 window of the bar's width" wait_until 60 bar_window
check "docked at x=0, a dock" wait_until 20 docked_left
check "the work area leaves the strip to the bar" \
    wait_until 20 work_area_is "$bar_width, 0, $((screen_width - bar_width)), $screen_height"
check "nothing said about docking" bash -c '! grep -q "cannot" "$1"' _ "$work/player.err"

echo "# a native Wayland window, maximised beside it"
QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$probe_binary" >"$work/probe.out" 2>&1 &
probe_pid=$!
check "given the width the bar leaves ($((screen_width - bar_width)) pixels)" \
    wait_until 60 probe_width_is "$((screen_width - bar_width))"
echo "     the probe's last size: $(tail -1 "$work/probe.out" 2>/dev/null)"

finish "player's stderr" "$work/player.err" "probe's output" "$work/probe.out"
