# shellcheck shell=bash disable=SC2154 # bar_width, work, pixels... come from the sourcing script
# Helpers shared by the end-to-end scripts; sourced, not run. The scripts set bar_width (and
# artefacts where they take screenshots) before calling the window and picture helpers; work
# (a scratch folder) and pixels (where grabs go) before the service and pixel helpers;
# service_binary and library before start_service (and media before start_demo_services);
# player (the program to run) before start_player.

failures=0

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

wait_until() { # seconds, then a command that is run afresh until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# Prints the tally and ends the script, failing when any check failed.
# Ends the script with the count of failed checks; after a failure it shows the logs given as
# pairs of a title and a file: finish ["player output" FILE]...
finish() {
    if ((failures > 0)); then
        while (($# >= 2)); do
            echo "--- $1"
            cat "$2" 2>/dev/null || true
            shift 2
        done
    fi
    echo "e2e: $failures check(s) failed"
    exit $((failures > 0))
}

# Ends each process given (empty ones are passed over) and the services start_service ran, and
# waits for them: each script's EXIT trap starts with it.
end_processes() { # PID...
    local pid
    for pid in "$@" "${service_pids[@]:-}"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

# The address a service started with --port 0 names once it listens (it writes "listening on
# http://127.0.0.1:PORT" to OUTPUT_FILE).
listening_address() { # OUTPUT_FILE
    wait_until 20 grep -q "listening on" "$1" || return 1
    grep -o 'http://127.0.0.1:[0-9]*' "$1" | head -1
}

# The bar's windows: the visible top-level windows with the program's title, bar_width wide.
bar_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quorlin Player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        ((WIDTH == bar_width)) && echo "$id"
    done
    return 0
}
bar_window() { bar_windows | head -1 | grep .; }
bar_x() { (eval "$(xdotool getwindowgeometry --shell "$(bar_window)")"; echo "$X"); }
# Runs the sourcing script again, once, on a session bus of its own, so that the media controls
# and the accessibility bus it reads are its program's alone: on_private_bus "$0" "$@".
on_private_bus() {
    [[ -n "${QUORLIN_E2E_BUS_OF:-}" && "$QUORLIN_E2E_BUS_OF" == "$1" ]] && return 0
    QUORLIN_E2E_BUS_OF="$1" exec dbus-run-session -- bash "$@"
}

# The bar's width, the program's own on every desktop.
bar_width=270
# Where the user clicks on the bar: x from its left edge, y from the screen's top (the caption
# strip, then the pager's tabs, the video pane, the keyword box and the result list of the demo
# search). Kept here alone, so that a control that moves is mended once for every scenario.
tab_dvd=(25 42) tab_search=(79 42) tab_config=(140 42)
caption=(40 12) minimize_button=(220 12) close_button=($((bar_width - 14)) 12)
keyword_box=(115 268)
first_player_link=(152 313) first_browser_link=(106 327) second_player_link=(152 369)
next_result_link=(120 408)
whidbey_item=(99 278) right_side_item=(68 353) demo_source_item=(72 425) address_item=(66 445)
# Asked afresh at every try of wait_until (a "$(bar_x)" in its arguments is read once).
bar_at() { test "$(bar_x 2>/dev/null)" = "$1"; } # X
click() { xdotool mousemove "$(($(bar_x) + $1))" "$2" click 1; } # X_ON_THE_BAR Y
# The desktop's work area as "X, Y, W, H".
work_area() { xprop -root _NET_WORKAREA | sed "s/.* = //" | cut -d, -f1-4; }

# --- The program ----------------------------------------------------------------------------
# Copies the program from PLAYER_BINARY into FOLDER, a fresh one (so no config.xml yet), with the
# web page's module, which a copy outside the build tree looks for in its own folder only.
copy_program() { # PLAYER_BINARY FOLDER
    mkdir -p "$2"
    cp "$1" "$2/quorlin-player"
    cp "$(dirname "$1")/quorlin-webpage-engine.so" "$2/"
}
start_player() { # its output goes to $work/player.out; returns once its bar shows
    "$player" >"$work/player.out" 2>&1 &
    player_pid=$!
    wait_until 30 bar_window >/dev/null
}
stop_player() { # [SIGNAL]: TERM unless given; waits for the program to end
    kill "-${1:-TERM}" "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
}

screenshot() { import -window root "$artefacts/$1.png"; } # NAME

# --- The demo services ----------------------------------------------------------------------
service_pids=()
start_service() { # NAME [ARGS...]: sets NAME_url; requests are logged in $work/NAME.log
    local name="$1"
    shift
    "$service_binary" --port 0 --library "$library" --log "$work/$name.log" "$@" \
        >"$work/$name.out" 2>&1 &
    service_pids+=($!)
    local url
    url="$(listening_address "$work/$name.out")"
    printf -v "${name}_url" '%s' "$url"
    : >>"$work/$name.log"
}

# The services "web", "feed" and "maker", with the program's environment pointed at them, the
# simulated DVD from $media and no sound.
start_demo_services() {
    start_service web
    start_service feed --web-endpoint "$web_url"
    start_service maker
    export QUORLIN_FEED_ENDPOINT="$feed_url" QUORLIN_WEB_ENDPOINT="$web_url"
    export QUORLIN_MAKER_HOST="${maker_url#http://}"
    export QUORLIN_SIMULATED_DVD="$media/DVD" QUORLIN_MPV_AO=null
}

# Requests a service saw: lines "target<TAB>method<TAB>header...".
requests_for() { grep -a "^$2" "$work/$1.log" | cut -f1 || true; } # SERVICE PATH_START
logged() { grep -aqF -- "$2" "$work/$1.log"; }                      # SERVICE TEXT
count_logged() { grep -acF -- "$2" "$work/$1.log" || true; }         # SERVICE TEXT
logged_times() { test "$(count_logged "$1" "$2")" -eq "$3"; }           # SERVICE TEXT N
test_count() { test "$("${@:2}" | wc -l)" -eq "$1"; } # N COMMAND...: it prints N lines

# --- The search page ------------------------------------------------------------------------
# From the start: the search page, the keyword "demo &" and its results, then "Player" on the
# second entry, the demo service's 30-second video. The script runs the services "feed" and
# "web".
play_the_demo_video() {
    click "${tab_search[@]}"
    check "the placeholder movie is asked for" wait_until 20 logged web "/p.swf	GET"
    click "${keyword_box[@]}"
    xdotool type --delay 40 "demo &"
    xdotool key Return
    check "results come" wait_until 20 logged feed "vq=demo%20&&start-index=1"
    sleep 1
    click "${second_player_link[@]}"
    check "the video is asked for" wait_until 20 logged web "/v/XwmX8yHR47T&autoplay=1"
}

# --- Pixels ---------------------------------------------------------------------------------
# Saves the rectangle GEOMETRY (WxH+X+Y) of a screenshot FILE as $pixels/NAME.png.
cut_out() { convert "$1" -crop "$3" +repage "$pixels/$2.png"; } # FILE NAME GEOMETRY
# Saves the bar's rectangle X Y W H (x from the bar's left edge) as $pixels/NAME.png.
grab() { # NAME X Y W H
    import -window root "$work/screen.png"
    cut_out "$work/screen.png" "$1" "${4}x${5}+$(($(bar_x) + $2))+$3"
}
grab_screen() { import -window root "$pixels/$1.png"; } # NAME
# How many pixels of two grabs differ by more than a little (FUZZ, 8% unless given).
pixels_apart() { compare -metric AE -fuzz "${3:-8%}" "$pixels/$1.png" "$pixels/$2.png" null: 2>&1 || true; } # A B [FUZZ]
differ() { (($(pixels_apart "$1" "$2" | cut -d' ' -f1) > $3)); } # A B MORE_THAN_PIXELS
same() { (($(pixels_apart "$1" "$2" | cut -d' ' -f1) < $3)); }   # A B FEWER_THAN_PIXELS
colours() { convert "$pixels/$1.png" -format %k info:; }
# The average colour of a grab as "R G B", 0 to 255.
average() { convert "$pixels/$1.png" -scale '1x1!' -depth 8 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
# Conditions that grab afresh on every poll.
grab_differs() { grab "$1" "${@:3:4}" && differ "$1" "$2" "$7"; } # NAME OTHER X Y W H PIXELS
grab_same() { grab "$1" "${@:3:4}" && same "$1" "$2" "$7"; }      # NAME OTHER X Y W H PIXELS
grab_colourful() { grab "$1" "${@:2:4}" && (($(colours "$1") > $6)); } # NAME X Y W H COLOURS
# Two grabs a while apart (a second unless given): the picture moves, or it stands still.
moving() { # NAME X Y W H [SECONDS]
    grab "$1" "${@:2:4}" && sleep "${6:-1}" && grab "$1-later" "${@:2:4}" && differ "$1" "$1-later" 500
}
still() { # NAME X Y W H
    grab "$1" "${@:2:4}" && sleep 1 && grab "$1-later" "${@:2:4}" && same "$1" "$1-later" 50
}
grab_steady() { # NAME X Y W H: two grabs half a second apart are alike and not black
    grab "$1" "${@:2:4}" && sleep 0.5 && grab "$1-again" "${@:2:4}" &&
        same "$1" "$1-again" 50 && (($(colours "$1") > 1))
}
