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

wm_pid=
cleanup() {
    kill $wm_pid "$xvfb_pid" 2>/dev/null || true
    wait $wm_pid "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The window manager is ready once it has finished starting: it owns the root window and has
# published the work area. On a busy machine it can fail to open a display that has only just
# come up; then it is started again.
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q " = "
}
for _ in 1 2 3; do
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
        wm_ready && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    wm_ready && break
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=
done
[[ -n "$wm_pid" ]] || { echo "with-x: the window manager did not start" >&2; exit 1; }

"$@"
