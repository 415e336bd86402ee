#!/usr/bin/env bash
# Runs a command inside a GNOME-like Wayland session: mutter, headless, with one 1280 x 800
# monitor and Xwayland, on a session bus of its own, with a fresh home and runtime folder.
# The command gets the session's WAYLAND_DISPLAY and DISPLAY from mutter.
# Usage: with-mutter-wayland.sh COMMAND [ARGS...]
set -euo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config"
export GSETTINGS_BACKEND=memory
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
# The command's output and status come back in files: mutter ends when its command does and
# answers for itself.
dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x800 -- \
    bash -c '"$@" >"$HOME/output" 2>&1; echo $? >"$HOME/status"' _ "$@" >"$home/mutter.log" 2>&1 || true
cat "$home/output" 2>/dev/null || true
status="$(cat "$home/status" 2>/dev/null || echo 1)"
((status == 0)) || { echo "--- mutter's log"; grep -v '^dbus-daemon' "$home/mutter.log" | tail -40; }
exit "$status"
