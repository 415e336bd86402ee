#!/usr/bin/env bash
# Runs a command inside a private X server (Xvfb, 1280 x 800) under the window manager of one
# desktop, with at least two workspaces, on a session bus of its own, then tears all down. The
# bus starts once the display is up, so that the services it starts find the display (GNOME's
# and KDE's window managers talk to theirs).
# Usage: with-desktop.sh mutter|kwin|xfwm4|openbox COMMAND [ARGS...]
set -euo pipefail
if [[ "$1" != --on-bus ]]; then
    # Each window manager writes its settings under the home folder: a fresh one, thrown away.
    home="$(mktemp -d)"
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
    export XDG_DATA_HOME="$home/.local/share" GSETTINGS_BACKEND=memory
    export XDG_RUNTIME_DIR="$home/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp +extension GLX >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <&"$fd" || { echo "with-desktop: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display"
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$home"' EXIT
    # The command's status comes back in a file: dbus-run-session answers 15 for it when KWin's
    # services take the bus down on their way out.
    dbus-run-session -- bash "$0" --on-bus "$@" || true
    exit "$(cat "$home/status" 2>/dev/null || echo 1)"
fi
desktop="$2"
shift 2
case "$desktop" in
mutter) wm=(mutter --x11 --replace --sm-disable) ;;
kwin) wm=(kwin_x11 --replace) ;;
xfwm4) wm=(xfwm4 --replace --compositor=off --sm-client-disable) ;;
openbox) wm=(openbox --sm-disable) ;;
*) echo "with-desktop: no window manager named $desktop" >&2; exit 2 ;;
esac

wm_pid=
trap 'kill $wm_pid 2>/dev/null; wait $wm_pid 2>/dev/null' EXIT

# Ready once it owns the root window and has said what it supports and how many workspaces
# there are. A generous bound: KWin takes seconds on a busy machine.
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_WM_STRUT" &&
        xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -q " = "
}
desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.* = //'; }
# In a process group of its own: KWin signals its whole group as it ends.
setsid "${wm[@]}" >"$HOME/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 600); do
    wm_ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
wm_ready || { echo "with-desktop: $desktop did not start"; cat "$HOME/wm.log"; exit 1; } >&2
# KWin starts with one workspace.
if (($(desktops) < 2)); then
    xdotool set_num_desktops 2
    for _ in $(seq 100); do (($(desktops) >= 2)) && break; sleep 0.1; done
fi
echo "with-desktop: $desktop with $(desktops) workspaces"
status=0
"$@" || status=$?
echo "$status" >"$HOME/status"
exit "$status"
