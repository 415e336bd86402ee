#!/usr/bin/env bash
# The DVD page as its users meet it, on discs authored at test time and played through the
# simulated drive: chapters by key and by playerctl, the disc's subtitles seen in the picture,
# the disc resumed after the program was closed and started again, and an encrypted disc that
# says so in the picture instead of playing noise. Runs inside scripts/with-x.sh. Every wait
# re-evaluates its condition; picture checks read pixels.
#
# Usage: dvd.sh PLAYER SERVICE LIBRARY MEDIA ARTEFACTS
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
on_private_bus "$0" "$@"
player_binary="$1" service_binary="$2" library="$3" media="$4" artefacts="$5"

bar_width=270
pixels="$artefacts/pixels"
rm -rf "$artefacts"
mkdir -p "$artefacts" "$pixels"
work="$(mktemp -d)"
app="$work/app" # the settings and the discs' places are kept beside the program
mkdir -p "$app"
cp "$player_binary" "$app/quorlin-player"
player="$app/quorlin-player"

cleanup() {
    end_processes "${player_pid:-}"
    rm -rf "$work"
}
trap cleanup EXIT

ctl() { playerctl --player=quorlin_player "$@" 2>/dev/null; }
can_go_next() {
    test "$(gdbus call --session --dest org.mpris.MediaPlayer2.quorlin_player \
        --object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get \
        org.mpris.MediaPlayer2.Player CanGoNext)" = "(<true>,)"
}
reads() { test "$(ctl "${@:2}")" = "$1"; } # EXPECTED PLAYERCTL_ARGS...
# The position playerctl reads lies within TOLERANCE seconds of SECONDS.
position_near() { # SECONDS [TOLERANCE]
    awk -v p="$(ctl position)" -v want="$1" -v off="${2:-0.6}" \
        'BEGIN { exit !(p != "" && p - want < off && want - p < off) }'
}
close_player() {
    click "${close_button[@]}"
    wait_until 20 bash -c "! kill -0 $player_pid 2>/dev/null"
}
# The DVD page about to become active after the user turned away: the disc starts.
start_the_disc() {
    click "${tab_search[@]}"
    sleep 0.5
    click "${tab_dvd[@]}"
}
# The picture, and the lower part of it where the disc's subtitle (a white bar) shows.
picture=(5 60 260 150) subtitle=(70 212 120 12)
whitish() { read -r r g b <<<"$(average "$1")"; ((r > 220 && g > 220 && b > 220)); }
grab_whitish() { grab "$1" "${@:2:4}" && whitish "$1"; }
grab_not_whitish() { grab "$1" "${@:2:4}" && ! whitish "$1"; }

start_demo_services
export QUORLIN_SIMULATED_DVD="$media/DVD-AUTHORED"

echo "# 1. the authored disc: chapters by key and by playerctl"
start_player
start_the_disc
check "the disc plays" wait_until 20 reads Playing status
check "the desktop may go to the next chapter" wait_until 10 can_go_next
ctl pause
wait_until 10 reads Paused status
ctl next
check "playerctl next: the second chapter, at 4.8 s of the disc" wait_until 10 position_near 4.8
ctl next
check "playerctl next: the third, at 10.2 s" wait_until 10 position_near 10.2
ctl previous
check "playerctl previous: the second again" wait_until 10 position_near 4.8
click 130 120 # the picture takes the keys (a click there does not pause)
xdotool key Next
check "Page Down: the third chapter" wait_until 10 position_near 10.2
xdotool key Next
check "Page Down: the fourth, at 15 s" wait_until 10 position_near 15
xdotool key Prior
check "Page Up: the third again" wait_until 10 position_near 10.2
screenshot chapters

echo "# 2. the disc's subtitles, seen"
check "no subtitle at first: the picture under it shows" wait_until 10 grab_not_whitish no-subtitle "${subtitle[@]}"
xdotool key space # a subtitle line comes with the disc playing
check "Space plays on" wait_until 10 reads Playing status
xdotool key c
check "C: the English subtitle's white bar shows in the picture" \
    wait_until 10 grab_whitish subtitle "${subtitle[@]}"
screenshot subtitles
xdotool key c
check "C again: no subtitles" wait_until 10 grab_not_whitish subtitle-off "${subtitle[@]}"
xdotool key c
check "and back on" wait_until 10 grab_whitish subtitle-again "${subtitle[@]}"

echo "# 3. closed and started again: the disc resumes where it was"
ctl pause
wait_until 10 reads Paused status
ctl position 12.5
wait_until 10 position_near 12.5
check "paused at 12.5 s" reads Paused status
close_player
check "the discs' places are kept beside the settings" test -s "$app/disc-places"
cmp_config_before="$(md5sum <"$app/config.xml")"
start_player
start_the_disc
check "the disc plays again" wait_until 20 reads Playing status
check "from where it was left, within a second" position_near 12.5 1
check "with its subtitle as chosen" wait_until 10 grab_whitish resumed-subtitle "${subtitle[@]}"
close_player
check "config.xml holds the settings alone" test "$(md5sum <"$app/config.xml")" = "$cmp_config_before"

echo "# 4. an encrypted disc, without a library to read it"
export QUORLIN_SIMULATED_DVD="$media/DVD-SCRAMBLED"
start_player
start_the_disc
check "the picture says the disc is encrypted (light letters on black)" \
    wait_until 20 grab_steady encrypted "${picture[@]}"
read -r r g b <<<"$(average encrypted)"
check "mostly black, no noise ($r $g $b)" test "$r" -lt 60 -a "$g" -lt 60 -a "$b" -lt 60
sleep 2
check "and it stays so: nothing plays behind it" grab_same encrypted-later encrypted "${picture[@]}" 50
check "the desktop's media controls say Stopped" reads Stopped status
screenshot encrypted
close_player

finish "player output" "$work/player.out"
