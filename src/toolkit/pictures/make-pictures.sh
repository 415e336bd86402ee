#!/usr/bin/env bash
# Draws the window's stored pictures with ImageMagick. Run once; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"

# Near-black field with a lighter grey shape whose right edge curves from top left to bottom right.
convert -size 272x478 xc:'#0b0b0d' -fill '#26262b' \
    -draw "path 'M 0,0 L 30,0 C 190,60 250,260 272,478 L 0,478 Z'" \
    -quality 90 background.jpg

# White triangle pointing right with a dark rim, on a transparent field.
convert -size 11x13 xc:none +antialias -fill white -stroke '#202020' -strokewidth 1 \
    -draw "polygon 1,1 9,6 1,11" arrow.gif

# Dark purple gradient, the filler picture of the disc page.
convert -size 263x462 gradient:'#3c1454-#0e0418' -quality 90 image1.jpg
