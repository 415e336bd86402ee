# shellcheck shell=bash disable=SC2154 # the sourcing script sets the variables below
# Quorlin Player used by an ordinary user, as installed for everyone. Sourced by the installed-use
# tests (after lib.sh), which run inside scripts/with-x.sh (1280 x 800 screen) and set:
#   player      the installed executable       home     the user's home folder
#   base        the video service's address    work     a scratch folder
#   artefacts   where screenshots go
screen_width=1280
bar_width=270

# The colour of one pixel of the screen, as #RRGGBB.
pixel_at() {
    import -window root "$artefacts/$3.png"
    convert "$artefacts/$3.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'
}

# The user: "nobody" when the test runs as root, else the running user. Sets as_user, the
# command prefix that runs a program as that user, and makes the home folder theirs.
ordinary_user() {
    as_user=()
    mkdir -p "$home"
    if ((EUID == 0)); then
        chown 65534:65534 "$home"
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
}

start_player_as_user() {
    env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$PATH" LANG=C.UTF-8 \
        QUORLIN_FEED_ENDPOINT="$base" QUORLIN_WEB_ENDPOINT="$base" \
        QUORLIN_MAKER_HOST="${base#http://}" QUORLIN_MPV_AO=null \
        "${as_user[@]}" "$player" >>"$work/player.out" 2>&1 &
    player_pid=$!
    wait_until 30 bar_window >/dev/null
}

ended() { wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"; }


# First start, a theme and a side chosen and kept in the user's own settings, the next start
# bringing both back; no error box on the way.
use_as_user() {
    echo "# 1. first start as an ordinary user"
    start_player_as_user
    check "docked on the left edge" wait_until 10 bar_at 0
    sleep 1
    design_caption="$(pixel_at "${caption[@]}" 1-start)"

    echo "# 2. choose the right side and Whidbey, then close"
    click "${tab_config[@]}"
    sleep 0.5
    click "${right_side_item[@]}"
    check "bar moves to the right edge" wait_until 10 bar_at $((screen_width - bar_width))
    click "${whidbey_item[@]}"
    sleep 0.5
    chosen_caption="$(pixel_at $((screen_width - bar_width + caption[0])) "${caption[1]}" 2-chosen)"
    check "Whidbey's caption ($chosen_caption) differs from the design's ($design_caption)" \
        test "$chosen_caption" != "$design_caption"
    click "${close_button[@]}"
    # An error box would hold the program open until it is answered.
    check "the program ends on close, with no error box" ended
    # A program that did not end (an error box holds it open) must not stand in for the next one.
    stop_player KILL
    check "nothing was written beside the executable" test ! -e "$(dirname "$player")/config.xml"
    expected=$'<?xml version="1.0" encoding="iso-8859-1"?>\r\n<dovizededidaz>\r\n  <theme>8</theme>\r\n  <position>1</position>\r\n</dovizededidaz>\r\n'
    settings="$home/.config/quorlin-player/config.xml"
    check "the user's config.xml holds the five lines" \
        test "$(cat "$settings" 2>/dev/null; echo x)" = "${expected}x"

    echo "# 3. the next start brings both back"
    start_player_as_user
    check "comes up on the right" wait_until 10 bar_at $((screen_width - bar_width))
    sleep 1
    restart_caption="$(pixel_at $((screen_width - bar_width + caption[0])) "${caption[1]}" 3-restart)"
    check "comes up in Whidbey ($restart_caption, chosen $chosen_caption)" \
        test "$restart_caption" = "$chosen_caption"
    click "${close_button[@]}"
    check "closes again without an error box" ended
    stop_player KILL
}
