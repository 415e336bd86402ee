#!/usr/bin/env bash
# The program as a user gets it: started with no service beside it and no endpoint set, it runs
# its own feed bridge (use-own-bridge.sh). Here from a folder that holds the player, the bridge,
# the web page module and the demo library, as the installed program has them; as root it also
# runs two users' players at once beside a third program that holds the old fixed port.
#   own-bridge.sh PLAYER BRIDGE INSTANCE_BINARY LIBRARY HLS DEMO_SERVICE ARTEFACTS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../lib.sh
source "$here/../lib.sh"
# shellcheck source=../installed/use-as-user.sh
source "$here/../installed/use-as-user.sh"
# shellcheck source=use-own-bridge.sh
source "$here/use-own-bridge.sh"
player_binary="$1" bridge_binary="$2" instance_binary="$3" library="$4" hls="$5"
demo_service="$6" artefacts="$7"

mkdir -p "$artefacts"
work="$(mktemp -d)"
chmod 755 "$work"
home="$work/home"
app="$work/app"
mkdir -p "$app"
cp "$player_binary" "$bridge_binary" "$(dirname "$player_binary")/quorlin-webpage-engine.so" "$app/"
ln -s "$library" "$app/demo-library"
# Root-owned and read-only to the user, as installed: the settings go to the user's folder.
chmod 755 "$app"
player_command=("$app/quorlin-player")
trap 'end_processes "${player_pid:-}" "${other_pid:-}"; rm -rf "$work"' EXIT

ordinary_user
use_own_bridge

if ((EUID == 0)); then
    echo "# two users at once, and a program of a third holding the old fixed port"
    : >>"$work/squatter.log"
    chmod 666 "$work/squatter.log"
    # Its feed is all it needs to answer: the build's library may be closed to other users.
    setpriv --reuid=65533 --regid=65533 --clear-groups "$demo_service" --port 8765 \
        --library "$work/no-library" --log "$work/squatter.log" >"$work/squatter.out" 2>&1 &
    service_pids+=($!)
    # (Another program on the machine may hold it already: the case is the same.)
    check "a program of another user holds 8765" \
        wait_until 20 bash -c "ss -ltnH 'sport = :8765' | grep -q ."
    searches="$(count_logged index "/api/v1/search/videos?")"
    start_with_source "$(listening_address "$work/index.out")"
    other_home="$work/other-home"
    mkdir -p "$other_home"
    chown 65532:65532 "$other_home"
    env -i DISPLAY="$DISPLAY" HOME="$other_home" PATH="$PATH" LANG=C.UTF-8 \
        QUORLIN_SOURCE="$(listening_address "$work/index.out")" QUORLIN_MPV_AO=null \
        setpriv --reuid=65532 --regid=65532 --clear-groups "${player_command[@]}" \
        >>"$work/other.out" 2>&1 &
    other_pid=$!
    check "both bars show" wait_until 30 test_count 2 bar_windows
    check "each user runs a bridge of their own" wait_until 20 bash -c \
        "pgrep -u 65534 -f quorlin-feed-bridge && pgrep -u 65532 -f quorlin-feed-bridge"
    ss -ltnpeH 'sport != :8765' | grep quorlin-feed-br | grep -E 'uid:(65534|65532) ' \
        >"$work/bridges" || true
    check "on two addresses of their own, not the old port ($(grep -o '127.0.0.1:[0-9]*' \
        "$work/bridges" | tr '\n' ' '))" test "$(wc -l <"$work/bridges")" -eq 2
    searched_again() { test "$(count_logged index "/api/v1/search/videos?")" -gt "$searches"; }
    # On the bar that has the keyboard (the one started last), whichever user's it is.
    eval "$(xdotool getwindowgeometry --shell "$(xdotool getactivewindow)")"
    xdotool mousemove $((X + tab_search[0])) "${tab_search[1]}" click 1
    sleep 0.5
    xdotool mousemove $((X + keyword_box[0])) "${keyword_box[1]}" click 1
    xdotool type --delay 40 autumn
    xdotool key Return
    check "a search reaches the user's source" wait_until 20 searched_again
    import -window root "$artefacts/own-8-two-users.png"
    check "and nothing asked the program on the old port" test ! -s "$work/squatter.log"
fi

finish "player output" "$work/player.out" "the other user's player" "$work/other.out"
