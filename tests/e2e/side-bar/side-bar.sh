#!/usr/bin/env bash
# Drives Quorlin Player as a person would: start, second copy, search, play, next page, page
# change, settings, close and start again. Checks what the demo service saw and what the window
# does. Runs inside scripts/with-x.sh (1280 x 800 screen). Screenshots go to the artefact folder.
set -euo pipefail
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"

screen_width=1280
bar_width=270
mkdir -p "$artefacts"
work="$(mktemp -d)"
app="$work/app"
mkdir -p "$app"
cp "$player_binary" "$app/quorlin-player" # a fresh folder: no config.xml yet
log="$work/service.log"
failures=0

cleanup() {
    [[ -n "${player_pid:-}" ]] && kill "$player_pid" 2>/dev/null || true
    [[ -n "${service_pid:-}" ]] && kill "$service_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

check() { # description, then a command that must succeed
    local what="$1"
    shift
    if "$@"; then
        echo "ok   - $what"
    else
        echo "FAIL - $what"
        failures=$((failures + 1))
    fi
}

wait_until() { # seconds, then a command; polls until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

logged() { grep -aqF -- "$1" "$log"; }
count_logged() { grep -acF -- "$1" "$log" || true; }
screenshot() { import -window root "$artefacts/$1.png"; }
# Conditions for wait_until: each one computes its value afresh on every poll.
logged_times() { test "$(count_logged "$1")" -eq "$2"; }
logged_more_than() { test "$(count_logged "$1")" -gt "$2"; }

# The bar's window: the visible top-level window with the title, 270 wide.
bar_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quorlin Player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if ((WIDTH == bar_width)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}
bar_x() { (eval "$(xdotool getwindowgeometry --shell "$(bar_window)")"; echo "$X"); }
bar_at() { test "$(bar_x 2>/dev/null)" = "$1"; }
bar_height() { (eval "$(xdotool getwindowgeometry --shell "$(bar_window)")"; echo "$HEIGHT"); }
click() { xdotool mousemove "$(($(bar_x) + $1))" "$2" click 1; }

start_player() {
    "$app/quorlin-player" >"$work/player.out" 2>&1 &
    player_pid=$!
    wait_until 30 bar_window >/dev/null
}

# Demo service on a free port.
"$service_binary" --port 0 --library "$library" --log "$log" >"$work/service.out" 2>&1 &
service_pid=$!
wait_until 20 grep -q "listening on" "$work/service.out"
base="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/service.out" | head -1)"
export QUORLIN_FEED_ENDPOINT="$base" QUORLIN_WEB_ENDPOINT="$base" QUORLIN_MAKER_HOST="${base#http://}"
export QUORLIN_SIMULATED_DVD="$media/DVD" QUORLIN_MPV_AO=null

# Places on the bar (x from the bar's left edge, y from the screen's top).
tab_dvd=(25 42) tab_search=(79 42) tab_config=(140 42)
keyword_box=(115 268) second_player_link=(152 369) next_result_link=(120 408)
right_side_item=(68 353) whidbey_item=(99 278) close_button=($((bar_width - 14)) 12)

echo "# 1. start"
start_player
check "docked on the left edge" test "$(bar_x)" -eq 0
check "full screen height" test "$(bar_height)" -eq 800
check "the work area leaves the strip to the bar" \
    bash -c "xprop -root _NET_WORKAREA | grep -q '= $bar_width, 0, $((screen_width - bar_width)), 800'"
check "maker's page requested" wait_until 20 logged "/licensing/license3.html"
sleep 1
screenshot 1-start
# The DVD page shows the purple picture below the disc player.
pixel="$(convert "$artefacts/1-start.png" -crop 1x1+130+400 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')"
check "the DVD page is active (purple picture at 130,400: $pixel)" \
    bash -c "r=\$((16#${pixel:1:2})); g=\$((16#${pixel:3:2})); b=\$((16#${pixel:5:2})); ((r > g && b > g))"

echo "# 2. a second copy hands over and ends"
set +e
timeout 15 "$app/quorlin-player" >/dev/null 2>&1
second_status=$?
set -e
check "second copy exits 0" test "$second_status" -eq 0
check "first copy still runs" kill -0 "$player_pid"

echo "# 3. search"
click "${tab_search[@]}"
check "placeholder movie requested when the pane first shows" wait_until 20 logged "/p.swf"
click "${keyword_box[@]}"
xdotool type --delay 40 "demo &"
xdotool key Return
feed_target="/feeds/api/videos?vq=demo%20&&start-index=1&max-results=20"
check "feed request target as encoded" wait_until 20 logged "$feed_target	GET"
feed_line="$(grep -aF "$feed_target	GET" "$log" | head -1)"
check "Referer is the web endpoint" grep -qF "	Referer: $base	" <<<"$feed_line"
check "User-Agent" grep -qF "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; " <<<"$feed_line"
check "Accept" grep -qF "	Accept: text/html, */*" <<<"$feed_line"
check "Accept-Encoding identity" grep -qF "	Accept-Encoding: identity" <<<"$feed_line"
check "two thumbnails fetched" wait_until 20 logged_times '/vi/' 2
check "each thumbnail once" test "$(grep -a '^/vi/' "$log" | cut -f1 | sort -u | wc -l)" -eq 2
sleep 0.5
screenshot 3-results

echo "# 4. play the second entry, then the next page"
click "${second_player_link[@]}"
check "video address of the second entry" wait_until 20 logged "/v/XwmX8yHR47T&autoplay=1	GET"
sleep 1.5
screenshot 4-playing
placeholders_before="$(count_logged '/p.swf')"
click "${next_result_link[@]}"
check "next page asked for" wait_until 20 logged "vq=demo%20&&start-index=21&max-results=20"

echo "# 5. the DVD page parks the video"
click "${tab_dvd[@]}"
check "placeholder requested again" wait_until 20 logged_more_than '/p.swf' "$placeholders_before"

sleep 1.5
screenshot 5-dvd

echo "# 5b. back on the search page the keyword box has the focus"
click "${tab_search[@]}"
sleep 0.5
xdotool type --delay 40 "cats"
xdotool key Return
check "typing without a click searches" wait_until 20 logged "/feeds/api/videos?vq=cats&start-index=1&max-results=20	GET"

echo "# 6. settings"
click "${tab_config[@]}"
sleep 0.5
click "${right_side_item[@]}"
check "bar moves to the right edge at once" wait_until 10 bar_at $((screen_width - bar_width))
click "${whidbey_item[@]}"
sleep 0.5
screenshot 6-right-whidbey
check "nothing written before close" test ! -e "$app/config.xml"

echo "# 7. close, then start again"
click "${close_button[@]}"
check "the program ends on close" wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"
expected=$'<?xml version="1.0" encoding="iso-8859-1"?>\r\n<dovizededidaz>\r\n  <theme>8</theme>\r\n  <position>1</position>\r\n</dovizededidaz>\r\n'
check "config.xml holds the five lines" test "$(cat "$app/config.xml"; echo x)" = "${expected}x"
start_player
check "comes up on the right" wait_until 10 bar_at $((screen_width - bar_width))
sleep 1
screenshot 7-restart
click "${close_button[@]}"
wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null" || true

echo "e2e: $failures check(s) failed"
exit $((failures > 0))
