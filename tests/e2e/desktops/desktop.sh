#!/usr/bin/env bash
# The bar under the window manager of one desktop (with-desktop.sh runs it), started once and
# driven as a user would: docked at the edge over its strip on every workspace, a maximised
# window of another program beside it on two workspaces, a keyword typed after a click, another
# program's full screen, the right edge, and minimised and back by each way the desktop offers
# (a panel's taskbar started before and after, the tray, the media controls' Raise, starting the
# program again), then Quit from the tray. Every wait re-evaluates its condition.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
desktop="$1" player_binary="$2" service_binary="$3" library="$4" media="$5" artefacts="$6"

screen_width=1280
screen_height=800
mkdir -p "$artefacts"
work="$(mktemp -d)"
pixels="$work/pixels"
mkdir -p "$pixels"
copy_program "$player_binary" "$work/app"
player="$work/app/quorlin-player"
mpris_name=org.mpris.MediaPlayer2.quorlin_player

cleanup() {
    end_processes "${player_pid:-}" "${panel_pid:-}" "${xterm_pids[@]:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# --- What the window manager made of the windows --------------------------------------------
# Off the screen: every window of the bar's title and width is unmapped or iconic (mutter keeps
# minimised windows mapped).
bar_off_screen() {
    local id
    for id in $(bar_windows); do
        xprop -id "$id" WM_STATE | grep -q "window state: Iconic" || return 1
    done
}
window_type_is() { xprop -id "$(bar_window)" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_$1\$"; }
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "_NET_WM_STATE_$2\\b"; } # ID STATE
# Every workspace's work area is "X, Y, W, H".
every_work_area_is() {
    local areas count
    areas="$(xprop -root _NET_WORKAREA | sed 's/.* = //' | tr -d ' ' | tr ',' '\n' | paste -d, - - - -)"
    count="$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.* = //')"
    test "$(grep -c . <<<"$areas")" -ge "$count" &&
        test -z "$(grep -vx "${1// /}" <<<"$areas" | head -"$count")"
}
free_area() { # the work area the bar at its edge leaves, "X, Y, W, H"
    if [[ "$1" == left ]]; then
        echo "$bar_width, 0, $((screen_width - bar_width)), $screen_height"
    else
        echo "0, 0, $((screen_width - bar_width)), $screen_height"
    fi
}
# Position in the window manager's stacking order, bottom first.
stacking_index() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' |
        grep -nx "$(printf '0x%x' "$1")" | cut -d: -f1
}
stacked_above() { (($(stacking_index "$1") > $(stacking_index "$2"))); } # ID OTHER
docked_at() { # left|right: mapped, a dock, at the edge, full height, its strip reserved
    local x=0
    [[ "$1" == right ]] && x=$((screen_width - bar_width))
    bar_at "$x" && window_type_is DOCK && every_work_area_is "$(free_area "$1")" &&
        test "$( (eval "$(xdotool getwindowgeometry --shell "$(bar_window)")"; echo "$HEIGHT"))" \
            -eq "$screen_height"
}

status_is() { test "$(playerctl --player=quorlin_player status 2>/dev/null)" = "$1"; }
# A window of the program's, visible, as large as the screen.
full_screen_shown() {
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --classname '^quorlin-player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        ((WIDTH == screen_width && HEIGHT == screen_height)) && return 0
    done
    return 1
}
no_full_screen() { ! full_screen_shown; }

# --- Another program: xterm, maximised, with F11 for full screen as a browser has ----------
xterm_pids=()
start_xterm() { # NAME: maximised on the current workspace
    xterm -maximized -title "$1" -xrm 'XTerm*VT100.translations: #override <Key>F11: fullscreen(toggle)' \
        >/dev/null 2>&1 &
    xterm_pids+=($!)
    wait_until 30 xdotool search --onlyvisible --name "^$1\$" >/dev/null
}
stop_xterms() {
    kill "${xterm_pids[@]}" 2>/dev/null || true
    wait "${xterm_pids[@]}" 2>/dev/null || true
    xterm_pids=()
}
xterm_id() { xdotool search --name "^$1\$" | head -1; }
# Beside the bar: inside the free area and filling most of it (frames differ by manager).
beside_bar() { # NAME left|right
    local X Y WIDTH HEIGHT SCREEN left
    eval "$(xdotool getwindowgeometry --shell "$(xterm_id "$1")")"
    left="$(free_area "$2" | cut -d, -f1)"
    ((X >= left && X + WIDTH <= left + screen_width - bar_width &&
        WIDTH > screen_width - bar_width - 40 && HEIGHT > screen_height - 80))
}

# --- A panel with a taskbar and a tray (tint2) ----------------------------------------------
# Along the bottom, clear of the bar at the right edge, where the bar is when it is minimised.
panel_height=30 panel_width=$((screen_width - bar_width - 10))
cat >"$work/tint2rc" <<TINT2
panel_items = TS
panel_size = $panel_width $panel_height
panel_position = bottom left horizontal
panel_layer = top
strut_policy = none
panel_padding = 0 0 0
taskbar_mode = single_desktop
task_maximum_size = 150 $panel_height
task_text = 1
task_icon = 0
mouse_left = toggle_iconify
systray_padding = 0 4 2
systray_icon_size = 22
TINT2
start_panel() {
    tint2 -c "$work/tint2rc" >"$work/tint2.out" 2>&1 &
    panel_pid=$!
    wait_until 30 xdotool search --onlyvisible --classname '^tint2$' >/dev/null
}
stop_panel() { kill "$panel_pid"; wait "$panel_pid" 2>/dev/null || true; }
first_task=(75 $((screen_height - panel_height / 2)))
tray_icon=($((panel_width - 4 - 11)) $((screen_height - panel_height / 2)))
# The tray's icon is in the panel once a small window of the program's is embedded there (its
# parent is the tray's, not the root window).
tray_embedded() {
    local id
    for id in $(xdotool search --classname '^quorlin-player$' 2>/dev/null); do
        xwininfo -id "$id" -tree 2>/dev/null | grep 'Parent window id' | grep -qv 'the root window' &&
            xwininfo -id "$id" | grep -q 'Width: 22' && return 0
    done
    return 1
}
# The tray icon's menu is open: a small window of the program's, above the panel.
menu_open() {
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --classname '^quorlin-player$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        ((HEIGHT < 100 && WIDTH > 60)) && return 0
    done
    return 1
}
tray_menu() { # the item'th entry of the tray icon's menu (1: Show, 2: Quit)
    check "the tray holds the icon" wait_until 30 tray_embedded
    xdotool mousemove "${tray_icon[@]}" click 3
    check "its menu opens" wait_until 20 menu_open
    local keys=()
    for _ in $(seq "$1"); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
}

# What the bar looks like to the window manager, after a failed check.
describe_bar() {
    local id
    for id in $(xdotool search --name '^Quorlin Player$' 2>/dev/null); do
        echo "     window $id: $(xdotool getwindowgeometry "$id" | tr -s '\n ' ' ')"
        xprop -id "$id" WM_STATE _NET_WM_WINDOW_TYPE _NET_WM_STATE | tr -s '\n\t ' ' ' | sed 's/^/     /'
        echo
    done
    echo "     work areas: $(xprop -root _NET_WORKAREA)"
}
minimize() {
    click "${minimize_button[@]}"
    check "$1: minimised, the bar is off the screen" wait_until 20 bar_off_screen
    check "$1: its strip is free on every workspace" \
        wait_until 20 every_work_area_is "0, 0, $screen_width, $screen_height"
    bar_off_screen || describe_bar
}
back() {
    check "$1: back, docked on the right over its strip" wait_until 30 docked_at right
    docked_at right || describe_bar
}

start_demo_services
start_panel

echo "# $desktop: 1. docked on the left, on every workspace"
start_player
check "at x=0, full height, a dock, every workspace's work area beside it" \
    wait_until 30 docked_at left
check "on every workspace (_NET_WM_DESKTOP)" \
    bash -c 'xprop -id "$1" _NET_WM_DESKTOP | grep -q "= 4294967295"' _ "$(bar_window)"
check "above ordinary windows, off the taskbar and the pager" bash -c \
    'for s in ABOVE SKIP_TASKBAR SKIP_PAGER; do xprop -id "$1" _NET_WM_STATE | grep -q "_NET_WM_STATE_$s\b" || exit 1; done' \
    _ "$(bar_window)"
start_xterm beside-1
check "a maximised xterm beside the bar" wait_until 20 beside_bar beside-1 left
xdotool set_desktop 1
check "on the second workspace the bar is there" wait_until 20 docked_at left
start_xterm beside-2
check "a maximised xterm beside the bar there too" wait_until 20 beside_bar beside-2 left
xdotool set_desktop 0
check "back on the first workspace" wait_until 20 bar_window >/dev/null
import -window root "$artefacts/1-docked.png"

echo "# $desktop: 2. a keyword typed after a click searches"
click "${tab_search[@]}"
check "the placeholder movie is asked for" wait_until 30 logged web "/p.swf	GET"
click "${keyword_box[@]}"
xdotool type --delay 40 "demo &"
xdotool key Return
check "the feed is asked for the typed keyword" \
    wait_until 20 logged feed "/feeds/api/videos?vq=demo%20&&start-index=1&max-results=20	GET"
check "the results' pictures come" wait_until 20 logged web "/vi/XwmX8yHR47T/"

echo "# $desktop: 2b. the pane's keys, full screen on the bar's screen and back"
click "${second_player_link[@]}"
check "the video is asked for" wait_until 20 logged web "/v/XwmX8yHR47T&autoplay=1"
check "it plays" wait_until 30 status_is Playing
xdotool key space
check "Space pauses it" wait_until 20 status_is Paused
xdotool key f
check "F: the video fills the screen" wait_until 20 full_screen_shown
check "the bar stays docked meanwhile" docked_at left
xdotool key Escape
check "Escape: back in the bar" wait_until 20 no_full_screen
check "docked as before" wait_until 20 docked_at left
# Where the keys go once the full-screen window is gone is the window manager's choice: KWin,
# and xfwm4 now and then, give them to the window they had active before, never to a dock (the
# user clicks the picture to get them back; the README says so). Not checked.

echo "# $desktop: 3. another program goes full screen after it became active, and back"
xterm1="$(xterm_id beside-1)" bar="$(bar_window)"
xdotool windowactivate "$xterm1"
active_is() { test "$(xdotool getactivewindow 2>/dev/null)" = "$1"; }
check "the xterm is active" wait_until 20 active_is "$xterm1"
xdotool key F11
check "the xterm is full screen" wait_until 20 has_state "$xterm1" FULLSCREEN
check "the bar steps below it" wait_until 20 stacked_above "$xterm1" "$bar"
check "and is not kept above" wait_until 20 bash -c "! xprop -id $bar _NET_WM_STATE | grep -q ABOVE"
xdotool key F11
check "the xterm leaves full screen" wait_until 20 bash -c "! xprop -id $xterm1 _NET_WM_STATE | grep -q FULLSCREEN"
check "the bar is above it again" wait_until 20 stacked_above "$bar" "$xterm1"
check "and no longer kept below" wait_until 20 bash -c "! xprop -id $bar _NET_WM_STATE | grep -q BELOW"
stop_xterms

echo "# $desktop: 4. the right edge"
click "${tab_config[@]}"
# As in the other scenarios, the second click waits a moment after the page's own (the bar's
# pixels before and after the page change proved no steadier a sign under mutter).
sleep 1
click "${right_side_item[@]}"
check "docked on the right over its strip" wait_until 20 docked_at right

echo "# $desktop: 5. minimised and back"
minimize "taskbar, panel started before"
xdotool mousemove "${first_task[@]}" click 1
back "taskbar, panel started before"
stop_panel
minimize "taskbar, panel started after"
start_panel
xdotool mousemove "${first_task[@]}" click 1
back "taskbar, panel started after"
minimize "tray"
tray_menu 1
back "tray's Show"
minimize "media controls"
gdbus call --session --dest "$mpris_name" --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Raise >/dev/null
back "media controls' Raise"
minimize "program started again"
"$player" >/dev/null 2>&1 && again=0 || again=$?
check "the second copy exits 0 ($again)" test "$again" -eq 0
back "program started again"
import -window root "$artefacts/5-back.png"

echo "# $desktop: 6. Quit from the tray writes the settings"
tray_menu 2
check "the program ends" wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"
check "config.xml keeps the right edge" grep -q '<position>1</position>' "$work/app/config.xml"

finish "player's output" "$work/player.out" "panel's output" "$work/tint2.out"
