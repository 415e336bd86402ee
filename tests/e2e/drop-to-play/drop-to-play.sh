#!/usr/bin/env bash
# Playing what the program is handed, with real peers: a file dragged from another X client
# (a real XDND drag: xdotool moves the pointer and the buttons, tests/support/drag-source is the
# drag's source, since xdotool cannot speak XDND) onto the bar's video pane, and playerctl's
# "open" through MPRIS on a private session bus. Runs inside scripts/with-x.sh. Every wait
# re-evaluates its condition; picture checks read pixels.
#
# Usage: drop-to-play.sh PLAYER SERVICE LIBRARY MEDIA ARTEFACTS DRAG_SOURCE
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
on_private_bus "$0" "$@"
player="$1" service_binary="$2" library="$3" media="$4" artefacts="$5" drag_source="$6"

bar_width=270
pixels="$artefacts/pixels"
mkdir -p "$artefacts" "$pixels"
work="$(mktemp -d)"
cleanup() {
    end_processes "${player_pid:-}" "${source_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

video_pane=(5 60 260 150)
pane_middle=(135 135)
ctl() { playerctl --player=quorlin_player "$@" 2>/dev/null; }
reads() { test "$(ctl "${@:2}")" = "$1"; } # EXPECTED PLAYERCTL_ARGS...

# A drag of URL from a window of another program onto the pane, let go there; the source
# reports how it ended in $work/source.out.
drag_onto_pane() { # URL
    [[ -z "${source_pid:-}" ]] || { kill "$source_pid" && wait "$source_pid"; } 2>/dev/null || true
    "$drag_source" "$1" >"$work/source.out" 2>&1 &
    source_pid=$!
    wait_until 10 grep -q ready "$work/source.out"
    local window X Y WIDTH HEIGHT
    window="$(xdotool search --sync --onlyvisible --name '^quorlin-drag-source$' | head -1)"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local from_x=$((X + WIDTH / 2)) from_y=$((Y + HEIGHT / 2))
    local to_x=$(($(bar_x) + pane_middle[0])) to_y=${pane_middle[1]}
    xdotool mousemove "$from_x" "$from_y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    # In steps, as a hand moves: the drag's target is told of each position it passes.
    for step in $(seq 1 20); do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 20)) $((from_y + (to_y - from_y) * step / 20))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    wait_until 10 grep -q '^dropped ' "$work/source.out"
}

start_demo_services
start_player
click "${tab_search[@]}"
check "the placeholder movie shows" wait_until 20 logged web "/p.swf	GET"
wait_until 20 grab_steady placeholder "${video_pane[@]}"

echo "# 1. a file dragged from another program onto the pane"
drag_onto_pane "file://$media/long.webm"
check "the pane took the drop" grep -qx "dropped copy" "$work/source.out"
check "the dropped video plays in the pane" wait_until 20 moving dropped "${video_pane[@]}" 0.5
check "the desktop's controls: Playing" wait_until 10 reads Playing status
check "titled by the file's name" reads long.webm metadata title
screenshot dropped

echo "# 2. an address the pane cannot play is refused while it hovers"
videos_before="$(wc -l <"$work/web.log")"
drag_onto_pane "ftp://videos.test/a.webm"
check "the drag was not taken (the no cursor)" grep -qx "dropped none" "$work/source.out"
check "the dropped video goes on" wait_until 10 moving still-playing "${video_pane[@]}" 0.5
check "still the file's title" reads long.webm metadata title
check "nothing was asked of the web site" test "$(wc -l <"$work/web.log")" -eq "$videos_before"

echo "# 3. playerctl open"
ctl open "file://$media/clip.webm" || true
check "the clip's title" wait_until 10 reads clip.webm metadata title
check "Playing" reads Playing status
check "its picture moves in the pane" wait_until 10 moving opened "${video_pane[@]}" 0.5
refused_open() { ! playerctl --player=quorlin_player open "$1" >/dev/null 2>&1; } # URI
check "a scheme it does not play is refused" refused_open ftp://videos.test/a.webm
check "and leaves the pane as it was" reads clip.webm metadata title

stop_player
finish "player output" "$work/player.out" "drag source" "$work/source.out"
