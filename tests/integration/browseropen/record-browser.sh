#!/bin/sh
# The user's browser as xdg-open finds it through $BROWSER: writes the address it was given and
# the environment it got, then ends.
{ echo "address=$1"; env; } >"$BROWSER_RECORD.part"
mv "$BROWSER_RECORD.part" "$BROWSER_RECORD"
