#!/usr/bin/env bash
# Three and four copies of the real program at the left edge, started together, each as soon as
# the one before it shows (while that one is still settling), and each once the ones before have
# settled: every bar ends at its own multiple of the bar's width and the work area begins beside
# them all. Runs inside scripts/with-x.sh; every wait re-evaluates its condition.
# Usage: many-bars.sh PLAYER ARTEFACTS
set -euo pipefail
# shellcheck source=../../e2e/lib.sh disable=SC2154 # failures comes from lib.sh
source "$(dirname "$0")/../../e2e/lib.sh"
player_binary="$1" artefacts="$2"
bar_width=270
settle_seconds=120 # generous: four web engines start at once on a machine busy with other tests
mkdir -p "$artefacts"
work="$(mktemp -d)"
read -r root_width root_height < <(xdotool getdisplaygeometry)

# A dead address for every endpoint: no copy starts a feed bridge of its own.
export QUORLIN_FEED_ENDPOINT=http://127.0.0.1:9 QUORLIN_WEB_ENDPOINT=http://127.0.0.1:9
export QUORLIN_MAKER_HOST=127.0.0.1:9
# The single-instance lock is taken per executable path: each copy lies in a folder of its own.
for n in 1 2 3 4; do
    mkdir -p "$work/bar$n"
    cp "$player_binary" "$(dirname "$player_binary")/quorlin-webpage-engine.so" "$work/bar$n/"
done

pids=()
cleanup() {
    end_processes "${pids[@]:-}"
    rm -rf "$work"
}
trap cleanup EXIT

start_bar() { # N
    "$work/bar$1/quorlin-player" >"$work/bar$1.out" 2>&1 &
    pids+=($!)
}
stop_bars() {
    end_processes "${pids[@]}"
    pids=()
}

# The bars' left ends in order ("0 270 540"), and what they should be for N bars side by side.
bar_lefts() {
    local id
    for id in $(bar_windows); do
        (eval "$(xdotool getwindowgeometry --shell "$id")" && echo "$X")
    done | sort -n | paste -sd' '
}
side_by_side_lefts() { seq 0 "$bar_width" $((($1 - 1) * bar_width)) | paste -sd' '; } # N
bar_count_is() { test "$(bar_windows | wc -l)" -eq "$1"; } # N
settled() { # N: every bar at its own strip, and the work area beside the last
    local reserved=$(($1 * bar_width))
    test "$(bar_lefts)" = "$(side_by_side_lefts "$1")" &&
        test "$(work_area)" = "$reserved, 0, $((root_width - reserved)), $root_height"
}
whole_screen_free() { test "$(work_area)" = "0, 0, $root_width, $root_height"; }
# Settled, and still so at each of twenty reads: no bar moves on once the strips are right.
stays_settled() { # N
    local _
    wait_until "$settle_seconds" settled "$1" || return 1
    for _ in $(seq 20); do
        settled "$1" || return 1
        sleep 0.1
    done
}

run_case() { # N TIMING ROUND
    local count="$1" timing="$2" round="$3" n
    for n in $(seq "$count"); do
        start_bar "$n"
        case "$timing" in
        together) ;;
        "one as the last shows") wait_until "$settle_seconds" bar_count_is "$n" || true ;;
        "one after the last settled") wait_until "$settle_seconds" settled "$n" || true ;;
        esac
    done
    local failed_before="$failures"
    check "$count bars started $timing settle side by side (round $round)" stays_settled "$count"
    if ((failures > failed_before)); then
        echo "    bars at: $(bar_lefts); work area: $(work_area)"
        import -window root "$artefacts/$count-bars-${timing// /-}-$round.png" || true
    fi
    stop_bars
    # The next case starts on an empty edge.
    check "the work area is the whole screen again" wait_until "$settle_seconds" whole_screen_free
}

# Bars started together race the most (on the old code two of them settled on one strip in
# about one case in three): those cases run three times.
for count in 3 4; do
    for round in 1 2 3; do
        run_case "$count" together "$round"
    done
    for round in 1 2; do
        run_case "$count" "one as the last shows" "$round"
    done
    run_case "$count" "one after the last settled" 1
done
finish "first bar's output" "$work/bar1.out"
