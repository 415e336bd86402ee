# shellcheck shell=bash disable=SC2154 # the sourcing script sets the variables below
# Quorlin Player with nothing started beside it and no service named: it runs its own feed
# bridge. Only the default source is redirected, through QUORLIN_SOURCE, to a stand-in PeerTube
# search index over a stand-in instance (tests/support/FakePeerTubeInstance.cpp, in PeerTube's
# anonymous answer shapes). Sourced after lib.sh and ../installed/use-as-user.sh (ordinary_user,
# pixel_at) inside scripts/with-x.sh (1280 x 800); the sourcing script sets:
#   player_command  the program as the desktop starts it (an array)
#   instance_binary library hls   the stand-ins and their media
#   home work artefacts           the user's home, a scratch folder (readable by the user), shots
# and has called ordinary_user (as_user).

# Places on the bar and its regions ("W H X Y"), x from the bar's left edge, y from the screen's
# top: the bar may be on either edge.
thumbnails=("70 52 10 291" "70 52 10 347") web_pane_page="240 120 10 640"
video_pane="260 190 5 58"
on_bar() { # "W H X Y": the region as a geometry of the screen
    local w h x y
    read -r w h x y <<<"$1"
    echo "${w}x${h}+$(($(bar_x) + x))+$y"
}

saturation_of() { # FILE GEOMETRY: mean colour saturation of a region, in thousandths
    convert "$1" -crop "$2" +repage -colorspace HSL -channel G -separate \
        -format '%[fx:int(mean * 1000)]' info:
}
# The program's own page is dark blue (#1b1d2a); a browser's error page is white.
page_is_the_programs() {
    import -window root "$work/page.png"
    convert "$work/page.png" -crop "$(on_bar "$web_pane_page")" +repage -scale '1x1!' -depth 8 \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: >"$work/page.rgb"
    read -r red green blue <"$work/page.rgb"
    ((red < 70 && green < 70 && blue < 90 && blue > red))
}
thumbnails_drawn() { # SCREENSHOT_NAME: each thumbnail's place is saturated and many-coloured
    local region geometry saturation
    import -window root "$artefacts/$1.png"
    for region in "${thumbnails[@]}"; do
        geometry="$(on_bar "$region")"
        saturation="$(saturation_of "$artefacts/$1.png" "$geometry")"
        # A test card has thousands of colours; a theme's gradient behind an empty list, some
        # dozens, however saturated.
        ((saturation > 400)) || return 1
        (($(convert "$artefacts/$1.png" -crop "$geometry" +repage -format '%k' info:) > 500)) ||
            return 1
    done
}
pane_moves() { # two shots a second apart differ in the video pane
    local region shot
    region="$(on_bar "$video_pane")"
    for shot in a b; do
        import -window root "$work/pane-$shot.png"
        convert "$work/pane-$shot.png" -crop "$region" +repage "$work/pane-$shot.png"
        [[ "$shot" == b ]] || sleep 1
    done
    (($(compare -metric AE -fuzz 5% "$work/pane-a.png" "$work/pane-b.png" null: 2>&1 |
        cut -d' ' -f1) > 2000))
}
# The bridges and players a user runs, by the processes' names.
processes_of() { pgrep -u "$1" -f "$2" || true; } # UID PATTERN
user_id() { if ((${#as_user[@]})); then echo 65534; else id -u; fi; }
no_bridge_left() { test -z "$(processes_of "$(user_id)" quorlin-feed-bridge)"; }
bridge_runs() { test -n "$(processes_of "$(user_id)" quorlin-feed-bridge)"; }
search_for() { # KEYWORD
    click "${keyword_box[@]}"
    xdotool type --delay 40 "$1"
    xdotool key Return
}
# Where a redirect of the bridge leads.
location_of() { curl -s -o /dev/null -w '%{redirect_url}' "$1"; } # ADDRESS
error_box_shows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quorlin Player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        ((WIDTH != bar_width)) && return 0
    done
    return 1
}

start_with_source() { # SOURCE: the program as the desktop starts it, only the source redirected
    env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$work/bin:$PATH" LANG=C.UTF-8 \
        QUORLIN_SOURCE="$1" QUORLIN_MPV_AO=null \
        "${as_user[@]}" "${player_command[@]}" >>"$work/player.out" 2>&1 &
    player_pid=$!
    wait_until 30 bar_window >/dev/null
}

use_own_bridge() {
    local instance index opened="$work/opened" first
    "$instance_binary" --port 0 --library "$library" --hls "$hls" --log "$work/instance.log" \
        >"$work/instance.out" 2>&1 &
    service_pids+=($!)
    instance="$(listening_address "$work/instance.out")"
    "$instance_binary" --port 0 --library "$library" --origin "$instance" \
        --log "$work/index.log" >"$work/index.out" 2>&1 &
    service_pids+=($!)
    index="$(listening_address "$work/index.out")"
    : >>"$work/instance.log"
    : >>"$work/index.log"
    # The opener the program hands "Browser" addresses to: Qt runs xdg-open from the PATH.
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$work/bin/xdg-open"
    chmod 755 "$work/bin/xdg-open"
    touch "$opened"
    chmod 666 "$opened"

    echo "# own bridge 1. started with nothing beside it"
    start_with_source "$index"
    check "its bridge runs" wait_until 20 bridge_runs
    check "the web pane shows the program's page" wait_until 30 page_is_the_programs
    import -window root "$artefacts/own-1-start.png"

    echo "# own bridge 2. a search lists the federation's videos with thumbnails"
    click "${tab_search[@]}"
    search_for autumn
    check "the index was asked" wait_until 20 \
        logged index "/api/v1/search/videos?search=autumn&start=0&count=20&isLive=false&nsfw=false	GET"
    check "the thumbnails are drawn, from the origin" wait_until 20 thumbnails_drawn own-2-results
    check "asked of the origin" logged instance "/lazy-static/thumbnails/"

    echo "# own bridge 3. \"Player\" plays the smallest rendition; \"Browser\" opens the watch page"
    click "${first_player_link[@]}"
    # Watched from the click on: the clip lasts some seconds, which a busy machine can spend on
    # the checks of the requests.
    check "it plays" wait_until 20 pane_moves
    check "the bridge asked the origin for the video" \
        wait_until 20 logged instance "/api/v1/videos/"
    first="$(grep -ao '/api/v1/videos/[0-9a-f-]*' "$work/instance.log" | head -1 | sed 's,.*/,,')"
    check "the player fetched its 240p file" \
        wait_until 20 logged instance "/static/web-videos/$first-240.webm	GET"
    click "${first_browser_link[@]}"
    check "the browser was handed the bridge's watch address" \
        wait_until 20 grep -qE "^http://127\.0\.0\.1:[0-9]+/watch\?v=$first\$" "$opened"
    local watch
    watch="$(grep -m1 -E "watch\?v=$first" "$opened")"
    check "which leads to the origin's watch page" \
        test "$(location_of "$watch")" = "$instance/videos/watch/$first"

    echo "# own bridge 4. the demo videos, chosen on the Config page"
    local searches
    searches="$(count_logged index "/api/v1/search/videos?")"
    click "${tab_config[@]}"
    sleep 0.5
    click "${demo_source_item[@]}"
    check "the choice is kept in the user's settings folder" wait_until 10 \
        grep -qx demo "$home/.config/quorlin-player/video-source"
    click "${tab_search[@]}"
    search_for demo
    check "the demo thumbnails are drawn" wait_until 20 thumbnails_drawn own-4-demo
    check "and the index was not asked" \
        test "$(count_logged index "/api/v1/search/videos?")" -eq "$searches"

    echo "# own bridge 5. a dead address is refused on the Config page"
    click "${tab_config[@]}"
    sleep 0.5
    # The item takes the keys to the address box, its old text selected to be typed over.
    click "${address_item[@]}"
    xdotool type --delay 20 "http://127.0.0.1:9"
    xdotool key Return
    sleep 2
    check "and the demo videos stay the source" grep -qx demo "$home/.config/quorlin-player/video-source"

    echo "# own bridge 6. closing leaves no process"
    click "${close_button[@]}"
    check "the program ends" ended
    check "its bridge ends with it" wait_until 10 no_bridge_left
    stop_player KILL

    echo "# own bridge 7. a dead source gives the error box; a killed player leaves no bridge"
    start_with_source "http://127.0.0.1:9"
    check "its bridge runs" wait_until 20 bridge_runs
    click "${tab_search[@]}"
    search_for autumn
    check "the error box shows" wait_until 30 error_box_shows
    import -window root "$artefacts/own-7-error.png"
    xdotool key Return
    stop_player KILL
    check "the bridge of a killed player ends" wait_until 10 no_bridge_left
}
