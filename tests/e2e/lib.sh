# shellcheck shell=bash disable=SC2154 # bar_width and artefacts come from the sourcing script
# Helpers shared by the end-to-end scripts; sourced, not run. The scripts set bar_width (and
# artefacts where they take screenshots) before calling the window and picture helpers.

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
finish() {
    echo "e2e: $failures check(s) failed"
    exit $((failures > 0))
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
click() { xdotool mousemove "$(($(bar_x) + $1))" "$2" click 1; } # X_ON_THE_BAR Y

screenshot() { import -window root "$artefacts/$1.png"; } # NAME
