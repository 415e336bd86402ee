#!/usr/bin/env bash
# Quorlin Player as a screen reader finds it: the real program on a private session bus with
# the accessibility bus running (at-spi-bus-launcher, whose bus starts at-spi2-registryd), its
# tree walked and its controls used through AT-SPI by walk.py (pyatspi, as Orca reads them).
# The search goes to the demo services, so the program starts no feed bridge. Runs inside
# scripts/with-x.sh.
#
# Usage: accessibility.sh PLAYER SERVICE LIBRARY MEDIA ARTEFACTS
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
on_private_bus "$0" "$@"
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"

bar_width=270
mkdir -p "$artefacts"
work="$(mktemp -d)"
app="$work/app"
copy_program "$player_binary" "$app"
player="$app/quorlin-player"
# A theme and an edge chosen before (Office 2007 Obsidian, the left edge): each radio group
# starts with one item checked.
printf '<?xml version="1.0" encoding="iso-8859-1"?>\r\n<dovizededidaz>\r\n  <theme>5</theme>\r\n  <position>0</position>\r\n</dovizededidaz>\r\n' \
    >"$app/config.xml"

cleanup() {
    end_processes "${player_pid:-}" "${bus_launcher_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# The accessibility bus of this session only; the registry is started on it by D-Bus activation
# and ends with it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.out" 2>&1 &
bus_launcher_pid=$!
a11y_bus_up() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null | grep -q unix
}
check "the accessibility bus runs" wait_until 20 a11y_bus_up
# What a desktop with a screen reader on sets, and Qt reads at start.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null

start_demo_services
start_player
check "the bar shows" bar_window

# walk.py prints its own "ok"/"FAIL" lines and fails when any expectation fails.
check "the tree read through AT-SPI meets every expectation" \
    timeout 120 /usr/bin/python3 "$(dirname "$0")/walk.py" quorlin-player
screenshot walked

finish "player output" "$work/player.out" "accessibility bus" "$work/bus-launcher.out"
