#!/usr/bin/env bash
# Runs a command inside a private X server (Xvfb) with the openbox window manager, then tears
# both down. Usage: with-x.sh COMMAND [ARGS...]   (WITH_X_SIZE=WxH to change the screen)
set -euo pipefail

size="${WITH_X_SIZE:-1280x800}"
# Let Xvfb pick a free display and tell us which one.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp +extension GLX >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&"$fd" || { echo "with-x: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
cleanup() {
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
# Wait until the window manager has taken the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

"$@"
