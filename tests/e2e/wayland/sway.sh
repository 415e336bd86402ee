#!/usr/bin/env bash
# Quorlin Player in sway's Wayland session (headless), started as a desktop starts it. wlroots
# reserves nothing for anyone (no struts at all), so through Xwayland the bar runs as an
# ordinary window and says in ONE line that this desktop cannot keep a strip free for it.
# sway runs as an ordinary user: as root this script hands sway and the program to "nobody",
# in a folder of their own (the build tree may be closed to other users).
set -euo pipefail
player_binary="$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$player_binary" "$(dirname "$player_binary")/quorlin-webpage-engine.so" "$work/"
cp "$(dirname "$0")/../lib.sh" "$work/"
mkdir -m 700 "$work/runtime"

# What runs inside sway: the program, then what the X side made of its window.
cat >"$work/session.sh" <<'SESSION'
source "$W/lib.sh"
bar_width=270
XDG_SESSION_TYPE=wayland QUORLIN_FEED_ENDPOINT=http://127.0.0.1:1 \
    QUORLIN_WEB_ENDPOINT=http://127.0.0.1:1 QUORLIN_MAKER_HOST=127.0.0.1:1 QUORLIN_MPV_AO=null \
    env -u QT_QPA_PLATFORM "$W/quorlin-player" >"$W/player.out" 2>"$W/player.err" &
player_pid=$!
said_so() { grep -q "cannot keep a strip of the screen free" "$W/player.err"; }
bar_x11_window() { xdotool search --name '^Quorlin Player$' 2>/dev/null | head -1 | grep .; }
check "an X11 window through Xwayland" wait_until 60 bar_x11_window
check "it says it cannot keep a strip free" wait_until 30 said_so
window="$(bar_x11_window)"
check "an ordinary window, not a dock" \
    bash -c '! xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q DOCK' _ "$window"
check "reserving nothing" bash -c '! xprop -id "$1" _NET_WM_STRUT_PARTIAL | grep -q " = "' _ "$window"
check "still running" kill -0 "$player_pid"
check "said in one line ($(grep -c 'strip' "$W/player.err") seen)" \
    test "$(grep -c 'cannot keep a strip' "$W/player.err")" -eq 1
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
{ echo "e2e: $failures check(s) failed"; echo "$failures" >"$W/failures"; } >>"$W/checks"
swaymsg exit >/dev/null 2>&1 || true
SESSION
printf 'exec bash -c "bash %s/session.sh >%s/checks 2>&1"\n' "$work" "$work" >"$work/config"
chmod -R a+rX "$work"

as_user=()
if ((EUID == 0)); then
    chown nobody "$work" "$work/runtime"
    as_user=(runuser -u nobody --)
fi
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work" W="$work" XDG_RUNTIME_DIR="$work/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 timeout 120 sway -c "$work/config" \
    >"$work/sway.log" 2>&1 || true
cat "$work/checks" 2>/dev/null || true
if [[ "$(cat "$work/failures" 2>/dev/null)" != 0 ]]; then
    echo "--- sway's log"; tail -20 "$work/sway.log"
    echo "--- player's stderr"; cat "$work/player.err" 2>/dev/null || true
    exit 1
fi
