#!/usr/bin/env bash
# Makes docs/themes.png: the Config page and the search page in several themes, side by side.
# Usage: theme-sheet.sh [BUILD_DIR]   (runs the program in a private X server)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bash "$root/tools/demo-service/make-library.sh" "$build/demo-library" >/dev/null
exec "$root/scripts/with-x.sh" bash -c '
set -euo pipefail
build="$1" out="$2"
work="$(mktemp -d)"; trap "kill \$(jobs -p) 2>/dev/null; rm -rf $work" EXIT
cp "$build/quorlin-player" "$work/"
"$build/tools/demo-service/quorlin-demo-service" --port 0 --library "$build/demo-library" >"$work/service.out" &
until grep -q "listening on" "$work/service.out"; do sleep 0.1; done
base="$(grep -o "http://127.0.0.1:[0-9]*" "$work/service.out" | head -1)"
export QUORLIN_FEED_ENDPOINT="$base" QUORLIN_WEB_ENDPOINT="$base" QUORLIN_MAKER_HOST="${base#http://}" QUORLIN_MPV_AO=null
"$work/quorlin-player" >/dev/null 2>&1 &
sleep 4
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.7; }
click 79 42; click 115 268; xdotool type "cats"; xdotool key Return; sleep 2
shots=()
# Rows of the theme group: 0 Office 2003 Blue, 4 Office 2007 Luna, 5 Obsidian, 7 Windows XP, 8 Whidbey.
for row in 5 0 4 7 8; do
    click 140 42; click 130 $((102 + 22 * row))
    import -window root -crop 270x560+0+0 +repage "$work/config-$row.png"
    click 79 42
    import -window root -crop 270x560+0+0 +repage "$work/search-$row.png"
    convert "$work/config-$row.png" "$work/search-$row.png" -append "$work/pair-$row.png"
    shots+=("$work/pair-$row.png")
done
convert "${shots[@]}" +append -resize 70% "$out"
echo "theme sheet: $out"
' theme-sheet "$build" "$root/docs/themes.png"
