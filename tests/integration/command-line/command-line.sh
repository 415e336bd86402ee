#!/usr/bin/env bash
# The command line as a terminal user meets it. Every program runs with a clean environment (no
# display unless one is named) and private runtime and temporary folders, so that the player's
# single-copy lock and socket are its own and no other copy on the machine is reached.
set -euo pipefail
# shellcheck source=../../e2e/lib.sh
source "$(dirname "$0")/../../e2e/lib.sh"
version="$1" player_binary="$2" module="$3" service="$4" bridge="$5"

work="$(mktemp -d)"
cleanup() {
    [[ -n "${first_pid:-}" ]] && kill "$first_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A copy of its own: the single-copy identity is the executable's path.
mkdir -p "$work/bin" "$work/run" "$work/tmp" "$work/home"
chmod 700 "$work/run"
cp "$player_binary" "$module" "$work/bin/"
player="$work/bin/quorlin-player"

# Runs a program without a display; its status, stdout and stderr land in $work/{status,out,err}.
bare() {
    local status=0
    env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" \
        LANG=C.UTF-8 "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    echo "$status" >"$work/status"
}
status_is() { test "$(cat "$work/status")" = "$1"; }
out_starts() { head -1 "$work/out" | grep -q "^$1"; }
lines() { wc -l <"$1"; }
names_all() { # WORD...: each is in the answer
    local word
    for word; do grep -q -- "$word" "$work/out" || return 1; done
}

echo "# the player"
bare "$player" --help
check "--help exits 0" status_is 0
check "--help prints the usage" out_starts "Usage: quorlin-player"
check "--help names --version and the endpoint variables" \
    names_all --version QUORLIN_FEED_ENDPOINT QUORLIN_WEB_ENDPOINT QUORLIN_MAKER_HOST
check "--help says nothing on stderr" test ! -s "$work/err"

bare "$player" some words --version
check "--version exits 0" status_is 0
check "--version prints the version" test "$(cat "$work/out")" = "quorlin-player $version"

bare "$player"
check "without a display it exits 1" status_is 1
check "in one line" test "$(lines "$work/err")" -eq 1
check "naming both variables" grep -q "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)" "$work/err"
check "not Qt's advice to reinstall" bash -c "! grep -qi reinstall '$work/err'"

bare env QT_QPA_PLATFORM=xcb "$player" handed words
check "X11 asked for without DISPLAY: exits 1" status_is 1
check "asking for DISPLAY" grep -q "set DISPLAY for QT_QPA_PLATFORM=xcb" "$work/err"

# A lock taken and given back leaves no trace once the program has ended; that the answers come
# before the single-copy lock shows while a first copy holds it: a later copy that claimed the
# lock would hand over to it instead of answering.
echo "# while a first copy runs (off screen)"
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" \
    LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QUORLIN_MPV_AO=null \
    QUORLIN_FEED_ENDPOINT=http://127.0.0.1:9 QUORLIN_WEB_ENDPOINT=http://127.0.0.1:9 \
    QUORLIN_MAKER_HOST=127.0.0.1:9 "$player" >"$work/first.out" 2>&1 &
first_pid=$!
# The first copy listens once its socket is in one of the private folders.
check "the first copy holds its lock and listens" \
    wait_until 30 bash -c "find '$work/run' '$work/tmp' -type s | grep -q ."
bare env QT_QPA_PLATFORM=offscreen "$player" --help
check "--help still prints the usage" out_starts "Usage: quorlin-player"
check "and exits 0" status_is 0
bare env QT_QPA_PLATFORM=offscreen "$player" --version
check "--version still prints the version" test "$(cat "$work/out")" = "quorlin-player $version"
bare timeout 20 env QT_QPA_PLATFORM=offscreen "$player" handed words
check "a later copy with other arguments hands over and exits 0" status_is 0
check "silently" test ! -s "$work/out"
check "the first copy still runs" kill -0 "$first_pid"

echo "# the services"
for program in "$service" "$bridge"; do
    name="$(basename "$program")"
    bare "$program" --help
    check "$name --help exits 0" status_is 0
    check "$name --help prints the usage" out_starts "usage: $name"
    check "$name --help explains --port" grep -q -- "--port N" "$work/out"
    bare "$program" --version
    check "$name --version exits 0" status_is 0
    check "$name --version prints the version" test "$(cat "$work/out")" = "$name $version"
    bare "$program" --no-such-option
    check "$name refuses an unknown option with status 2" status_is 2
    check "$name shows the usage on stderr" grep -q "^usage: $name" "$work/err"
done

if ((failures > 0)); then
    echo "--- first copy's output"
    cat "$work/first.out"
fi
finish
