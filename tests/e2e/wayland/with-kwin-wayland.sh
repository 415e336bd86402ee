#!/usr/bin/env bash
# Runs a command inside a KDE-like Wayland session: KWin on a virtual 1280 x 800 output with
# Xwayland, on a session bus of its own, with a fresh home and runtime folder. The command gets
# the session's WAYLAND_DISPLAY and DISPLAY from KWin.
# Usage: with-kwin-wayland.sh COMMAND [ARGS...]
set -euo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
# Debian's kwin_wayland carries the file capability cap_sys_resource, which a container whose
# bounding set lacks it cannot grant: exec then fails. A copy carries no capability and runs the
# same (KWin only raises its own limits with it).
kwin="$home/kwin_wayland"
cp "$(command -v kwin_wayland)" "$kwin"
# KWin runs the session as one program and ends with it; its output and status come back in
# files.
{
    echo '#!/usr/bin/env bash'
    printf '%q ' "$@"
    echo '>"$HOME/output" 2>&1; echo $? >"$HOME/status"'
} >"$home/session"
chmod +x "$home/session"
dbus-run-session -- "$kwin" --virtual --xwayland --width 1280 --height 800 \
    --exit-with-session "$home/session" >"$home/kwin.log" 2>&1 || true
cat "$home/output" 2>/dev/null || true
status="$(cat "$home/status" 2>/dev/null || echo 1)"
((status == 0)) || { echo "--- KWin's log"; grep -v '^dbus-daemon' "$home/kwin.log" | tail -40; }
exit "$status"
