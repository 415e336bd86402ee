#!/usr/bin/env bash
# Drives Quorlin Player as a person would: start, second copy, search, play, next page, page
# change, settings, close and start again. Checks what the services saw and what the screen
# shows. Runs inside scripts/with-x.sh (1280 x 800 screen). Screenshots go to the artefact folder.
#
# The feed, the video web site and the maker's site are three services on three addresses, so a
# request sent to the wrong one is seen. Every wait re-evaluates its condition; every picture
# check reads pixels.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"

screen_width=1280
screen_height=800
bar_width=270
pixels="$artefacts/pixels" # every grab the checks read, kept for a look after a failure
mkdir -p "$artefacts" "$pixels"
work="$(mktemp -d)"
app="$work/app"
mkdir -p "$app"
copy_program "$player_binary" "$app"
player="$app/quorlin-player"

cleanup() {
    end_processes "${player_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# --- The services (start_service, requests_for, logged: ../lib.sh) --------------------------
logged_more_than() { test "$(count_logged "$1" "$2")" -gt "$3"; }     # SERVICE TEXT N
all_requests() { cat "$work"/web.log "$work"/feed.log "$work"/maker.log | wc -l; }

# --- The window (bar_windows, bar_window, bar_x, bar_at, click, work_area, start_player:
# ../lib.sh) ----------------------------------------------------------------------------------
bar_height() { (eval "$(xdotool getwindowgeometry --shell "$(bar_window)")"; echo "$HEIGHT"); }
work_area_is() { test "$(work_area)" = "$1"; }

# Pixels: grab, differ, same, grab_steady... (../lib.sh)

# Places on the bar (x from the bar's left edge, y from the screen's top).
# Rectangles X Y W H: the video pane of the search page, the disc's picture on the DVD page,
# the caption strip with its buttons.
video_pane=(5 60 260 186) disc_picture=(5 60 260 182) caption_strip=(0 0 200 24)

start_demo_services

echo "# 1. start"
start_player
check "docked on the left edge" wait_until 10 bar_at 0
check "full screen height" test "$(bar_height)" -eq "$screen_height"
check "the work area leaves the strip on the left to the bar" \
    wait_until 10 work_area_is "$bar_width, 0, $((screen_width - bar_width)), $screen_height"
check "maker's page requested from the maker's site" \
    wait_until 20 logged maker "/licensing/license3.html	GET"
screenshot 1-start
# The DVD page shows the purple picture below the disc player, which has not started yet.
grab below-disc 130 400 1 1
check "the DVD page is active (purple picture at 130,400: $(average below-disc))" \
    bash -c 'read -r r g b <<<"$1"; ((r > g && b > g))' _ "$(average below-disc)"
grab idle-disc "${disc_picture[@]}"
check "the disc has not started: its picture is dark" \
    bash -c 'read -r r g b <<<"$1"; ((r + g + b < 60))' _ "$(average idle-disc)"
grab theme-before "${caption_strip[@]}"
# Nothing plays yet, so the video library is not loaded (it is opened by the first video).
check "libmpv not loaded while no video is to be seen" \
    bash -c '! grep -q libmpv "/proc/$1/maps"' _ "$player_pid"

echo "# 2. a second copy hands over and ends"
requests_before="$(all_requests)"
"$app/quorlin-player" >/dev/null 2>&1 &
second_pid=$!
most_windows=0
second_ended() { # counts the bar windows on every poll while the second copy runs
    local windows
    windows="$(bar_windows | wc -l)"
    ((windows > most_windows)) && most_windows=$windows
    ! kill -0 "$second_pid" 2>/dev/null
}
check "second copy ends by itself" wait_until 15 second_ended
kill "$second_pid" 2>/dev/null || true
set +e
wait "$second_pid"
second_status=$?
set -e
check "second copy exits 0" test "$second_status" -eq 0
check "first copy still runs" kill -0 "$player_pid"
check "one bar window on screen all along (most seen: $most_windows)" test "$most_windows" -eq 1
# The second copy has ended, so whatever it asked for is in the logs by now.
check "the second copy asked nothing of any service" test "$(all_requests)" -eq "$requests_before"

echo "# 3. search"
click "${tab_search[@]}"
check "placeholder movie requested from the web site when the pane first shows" \
    wait_until 20 logged web "/p.swf	GET"
check "the pane settles on the placeholder's picture" wait_until 20 grab_steady placeholder "${video_pane[@]}"
check "libmpv loaded for the pane's movie" grep -q libmpv "/proc/$player_pid/maps"
# The pane's first picture makes the toolkit replace the bar's native window: the bar keeps its
# strip reserved.
check "the work area still leaves the strip to the bar" \
    wait_until 10 work_area_is "$bar_width, 0, $((screen_width - bar_width)), $screen_height"
click "${keyword_box[@]}"
xdotool type --delay 40 "demo &"
xdotool key Return
feed_target="/feeds/api/videos?vq=demo%20&&start-index=1&max-results=20"
check "feed request target as encoded, sent to the feed server" wait_until 20 logged feed "$feed_target	GET"
feed_line="$(grep -aF "$feed_target	GET" "$work/feed.log" | head -1)"
check "Referer is the web endpoint" grep -qF "	Referer: $web_url	" <<<"$feed_line"
check "User-Agent" grep -qF "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; " <<<"$feed_line"
check "Accept" grep -qF "	Accept: text/html, */*" <<<"$feed_line"
check "Accept-Encoding identity" grep -qF "	Accept-Encoding: identity" <<<"$feed_line"
check "two thumbnails fetched from the addresses in the feed" \
    wait_until 20 test_count 2 requests_for web /vi/
screenshot 3-results

echo "# 4. play the second entry, then the next page"
click "${second_player_link[@]}"
check "video address of the second entry, on the web site" \
    wait_until 20 logged web "/v/XwmX8yHR47T&autoplay=1	GET"
# The result list was drawn before the click was taken: its pictures are all asked for.
check "each thumbnail asked for once" \
    test "$(requests_for web /vi/ | sort -u | wc -l)" -eq "$(requests_for web /vi/ | wc -l)"
check "the pane leaves the placeholder for the video" \
    wait_until 20 grab_differs playing-1 placeholder "${video_pane[@]}" 2000
sleep 1
grab playing-2 "${video_pane[@]}"
check "the picture moves ($(pixels_apart playing-1 playing-2) pixels changed in a second)" \
    differ playing-1 playing-2 2000
screenshot 4-playing
placeholders_before="$(count_logged web '/p.swf')"
click "${next_result_link[@]}"
check "next page asked for" wait_until 20 logged feed "vq=demo%20&&start-index=21&max-results=20"

echo "# 5. the DVD page parks the video and starts the disc"
click "${tab_dvd[@]}"
check "placeholder requested again" wait_until 20 logged_more_than web '/p.swf' "$placeholders_before"
check "the disc's picture shows" wait_until 20 grab_colourful disc "${disc_picture[@]}" 500
check "the disc's picture is not the idle player" differ disc idle-disc 10000
screenshot 5-dvd

echo "# 5b. back on the search page: the placeholder, and the keyword box has the focus"
click "${tab_search[@]}"
check "the pane shows the placeholder again" \
    wait_until 20 grab_same parked placeholder "${video_pane[@]}" 2000
xdotool type --delay 40 "cats"
xdotool key Return
check "typing without a click searches" \
    wait_until 20 logged feed "/feeds/api/videos?vq=cats&start-index=1&max-results=20	GET"

echo "# 6. settings"
grab search-page 0 60 270 300
click "${tab_config[@]}"
wait_until 10 grab_differs config-page search-page 0 60 270 300 5000
click "${right_side_item[@]}"
check "bar moves to the right edge at once" wait_until 10 bar_at $((screen_width - bar_width))
check "the work area leaves the strip on the right to the bar" \
    wait_until 10 work_area_is "0, 0, $((screen_width - bar_width)), $screen_height"
click "${whidbey_item[@]}"
check "the theme changes the caption strip's colours" \
    wait_until 10 grab_differs theme-after theme-before "${caption_strip[@]}" 1000
screenshot 6-right-whidbey
check "nothing written before close" test ! -e "$app/config.xml"

echo "# 7. close, then start again"
click "${close_button[@]}"
check "the program ends on close" wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"
expected=$'<?xml version="1.0" encoding="iso-8859-1"?>\r\n<dovizededidaz>\r\n  <theme>8</theme>\r\n  <position>1</position>\r\n</dovizededidaz>\r\n'
check "config.xml holds the five lines" test "$(cat "$app/config.xml"; echo x)" = "${expected}x"
start_player
check "comes up on the right" wait_until 10 bar_at $((screen_width - bar_width))
check "with the Whidbey caption strip" \
    wait_until 10 grab_same restart-strip theme-after "${caption_strip[@]}" 200
screenshot 7-restart
click "${close_button[@]}"
wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null" || true

finish
