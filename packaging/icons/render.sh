#!/usr/bin/env bash
# Renders the program's icon (quorlin-player.svg) to the PNG sizes of the hicolor theme that
# desktops look for first. Run after changing the SVG; the PNGs are kept in the repository so
# that building needs no SVG renderer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/quorlin-player.svg" -o "$here/quorlin-player-$size.png"
done
