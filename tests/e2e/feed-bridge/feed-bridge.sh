#!/usr/bin/env bash
# Quorlin Player, unchanged, searching and playing through the feed bridge pointed at a stand-in
# PeerTube search index, whose videos live on a stand-in PeerTube instance (their origin); both
# answer in the shapes PeerTube's server code gives a caller without a token. Search, thumbnails
# from the origin drawn, "Player" plays the rendition that fits the pane from the origin (a web
# video file, and an HLS variant with its segments), "Browser" hands over an address that leads
# to the origin's watch page, "Next result" asks the index for the next page, and a rate-limited
# search shows the error box.
# Runs inside scripts/with-x.sh (1280 x 800 screen). Screenshots go to the artefact folder.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
player_binary="$1" bridge_binary="$2" instance_binary="$3" library="$4" hls="$5" artefacts="$6"

bar_width=270
mkdir -p "$artefacts"
work="$(mktemp -d)"
pixels="$work"
app="$work/app"
mkdir -p "$work/bin"
copy_program "$player_binary" "$app"
instance_log="$work/instance.log"
index_log="$work/index.log"
bridge_log="$work/bridge.log"

cleanup() {
    end_processes "${player_pid:-}" "${bridge_pid:-}" "${index_pid:-}" "${instance_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# The error box: a visible window with the program's title that is not the bar.
error_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quorlin Player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if ((WIDTH != bar_width)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}
bar_shows() { bar_window >/dev/null; }
no_error_box() { ! error_box >/dev/null; }
error_box_shows() { error_box >/dev/null; }

# The whole answer (head and body) of a GET to an address on loopback, read with bash's own TCP
# support.
answer_of() {
    local address="$1" rest host port path
    rest="${address#http://}"
    host="${rest%%/*}" path="/${rest#*/}"
    port="${host#*:}"
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'GET %s HTTP/1.0\r\nHost: %s\r\n\r\n' "$path" "$host" >&3
    cat <&3
    exec 3<&-
}
# The Location of a GET to an address on loopback.
location_of() { answer_of "$1" | tr -d '\r' | sed -n 's/^Location: //p'; }
# The status line of a GET to an address on loopback.
status_of() { answer_of "$1" | head -1 | tr -d '\r'; }

# Mean colour saturation of a region of a screenshot, in thousandths: the thumbnails are test
# cards, the list's background is grey.
saturation_of() { # file, geometry WxH+X+Y
    convert "$1" -crop "$2" +repage -colorspace HSL -channel G -separate \
        -format '%[fx:int(mean * 1000)]' info:
}
# Pixels that differ between the same region of two screenshots.
pixels_changed() { # file, file, geometry
    cut_out "$1" region-a "$3" && cut_out "$2" region-b "$3" && pixels_apart region-a region-b 5%
}

# The stand-in instance, a stand-in search index over it and the bridge on free ports.
"$instance_binary" --port 0 --library "$library" --hls "$hls" --log "$instance_log" \
    >"$work/instance.out" 2>&1 &
instance_pid=$!
instance="$(listening_address "$work/instance.out")"
"$instance_binary" --port 0 --library "$library" --origin "$instance" --log "$index_log" \
    >"$work/index.out" 2>&1 &
index_pid=$!
index="$(listening_address "$work/index.out")"
"$bridge_binary" --instance "$index" --port 0 --library "$library" --log "$bridge_log" \
    >"$work/bridge.out" 2>&1 &
bridge_pid=$!
bridge="$(listening_address "$work/bridge.out")"
export QUORLIN_FEED_ENDPOINT="$bridge" QUORLIN_WEB_ENDPOINT="$bridge" QUORLIN_MAKER_HOST="${bridge#http://}"
export QUORLIN_MPV_AO=null

# The opener the program hands "Browser" addresses to: Qt runs xdg-open when it is on the PATH.
opened="$work/opened"
cat >"$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$*" >>"$opened"
EOS
chmod +x "$work/bin/xdg-open"

# Places on the bar (x from the bar's left edge, y from the screen's top), and regions of a
# screenshot (the bar is on the left edge).
thumbnails=("70x52+10+291" "70x52+10+347") empty_list="70x52+150+450" video_pane="260x190+5+58"

echo "# 1. start"
PATH="$work/bin:$PATH" "$app/quorlin-player" >"$work/player.out" 2>&1 &
player_pid=$!
check "the bar shows" wait_until 30 bar_shows
check "maker's page from the bridge" wait_until 20 logged bridge "/licensing/license3.html"

echo "# 2. search"
click "${tab_search[@]}"
check "placeholder movie from the bridge" wait_until 20 logged bridge "/p.swf	GET"
click "${keyword_box[@]}"
xdotool type --delay 40 "autumn"
xdotool key Return
check "feed asked of the bridge" \
    wait_until 20 logged bridge "/feeds/api/videos?vq=autumn&start-index=1&max-results=20	GET"
check "one search asked of the index" \
    wait_until 20 logged_times index "/api/v1/search/videos?" 1
check "without lives and sensitive videos" \
    logged index "/api/v1/search/videos?search=autumn&start=0&count=20&isLive=false&nsfw=false	GET"
check "nothing asked of the origin but the two thumbnails" \
    wait_until 20 logged_times instance "/lazy-static/thumbnails/" 2
check "and nothing else" test "$(wc -l <"$instance_log")" -eq 2
sleep 1
screenshot 2-results
for region in "${thumbnails[@]}"; do
    saturation="$(saturation_of "$artefacts/2-results.png" "$region")"
    check "a thumbnail is drawn at $region (saturation $saturation/1000)" test "$saturation" -gt 400
done
saturation="$(saturation_of "$artefacts/2-results.png" "$empty_list")"
check "no picture where the list is empty (saturation $saturation/1000)" test "$saturation" -lt 200

echo "# 3. \"Player\" plays the origin's web video file that fits the pane"
# The entries' videos, by their thumbnails in the feed (the player asks for the thumbnails
# together, so the origin's log holds them in any order).
mapfile -t ids < <(answer_of "$bridge/feeds/api/videos?vq=autumn&start-index=1&max-results=20" |
    grep -ao '/lazy-static/thumbnails/[0-9a-f-]*' | sed 's,.*/,,')
first="${ids[0]}" second="${ids[1]}"
# plays: what a screenshot pair shows in the pane while a video plays
plays() { # NAME
    sleep 0.5
    screenshot "$1-a"
    sleep 1
    screenshot "$1-b"
    changed="$(pixels_changed "$artefacts/$1-a.png" "$artefacts/$1-b.png" "$video_pane")"
    check "the picture moves ($changed pixels of the pane changed in a second)" test "$changed" -gt 2000
    saturation="$(saturation_of "$artefacts/$1-b.png" "$video_pane")"
    check "the pane shows the video, not the grey placeholder (saturation $saturation/1000)" \
        test "$saturation" -gt 300
}
click "${first_player_link[@]}"
check "movie address asked of the bridge" wait_until 20 logged bridge "/v/$first&autoplay=1	GET"
check "the bridge asked the origin for that video" \
    wait_until 20 logged instance "/api/v1/videos/$first	GET"
check "not the index" test "$(count_logged index "/api/v1/videos/")" -eq 0
check "the player fetched the 240p web video file, the smallest that fills the pane" \
    wait_until 20 logged instance "/static/web-videos/$first-240.webm	GET"
check "and no other" test "$(count_logged instance "/static/web-videos/")" -eq 1
plays 3-playing

echo "# 4. \"Player\" plays the origin's HLS variant that fits the pane"
hls_folder="/static/streaming-playlists/hls/$second"
click "${second_player_link[@]}"
check "the bridge asked the origin for that video" \
    wait_until 20 logged instance "/api/v1/videos/$second	GET"
check "the player fetched the 240p variant playlist" \
    wait_until 20 logged instance "$hls_folder/3f1c2b9e-7d4a-4c55-9e61-0a2b3c4d5e6f-240.m3u8	GET"
check "and its segments" \
    wait_until 20 logged instance "$hls_folder/3f1c2b9e-7d4a-4c55-9e61-0a2b3c4d5e6f-240-fragmented.mp4	GET"
check "not the master" test "$(count_logged instance "$hls_folder/master.m3u8")" -eq 0
check "nor another variant" \
    test "$(grep -aF "$hls_folder/" "$instance_log" | grep -aF ".m3u8" | grep -vcF -- "-240.m3u8")" -eq 0
plays 4-playing-hls

echo "# 5. \"Browser\" hands over the origin's watch page"
click "${first_browser_link[@]}"
check "the opener got the bridge's watch address" \
    wait_until 20 grep -qxF "$bridge/watch?v=$first" "$opened"
watch_page="$(location_of "$bridge/watch?v=$first")"
check "which leads to the origin's watch page" test "$watch_page" = "$instance/videos/watch/$first"
check "which the origin serves" test "$(status_of "$watch_page")" = "HTTP/1.1 200 OK"

echo "# 6. \"Next result\" asks the index for the next page"
click "${next_result_link[@]}"
check "next page asked of the bridge" \
    wait_until 20 logged bridge "/feeds/api/videos?vq=autumn&start-index=21&max-results=20	GET"
check "and of the index" \
    wait_until 20 logged index "/api/v1/search/videos?search=autumn&start=20&count=20&isLive=false&nsfw=false	GET"

echo "# 7. a rate-limited search shows the error box"
click "${keyword_box[@]}"
xdotool type --delay 40 "ratelimit"
xdotool key Return
check "the index was asked" \
    wait_until 20 logged index "/api/v1/search/videos?search=ratelimit&start=0&count=20&isLive=false&nsfw=false	GET"
check "the error box shows" wait_until 20 error_box_shows
sleep 0.5
screenshot 7-error
xdotool key Return
check "and closes with Enter" wait_until 20 no_error_box

finish
