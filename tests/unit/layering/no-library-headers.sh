#!/usr/bin/env bash
# The program's own code (search/, disc/, shell/ and the widgets and libraries of toolkit/)
# reaches the platform only through the wrappers' interfaces: it fails when one of their files
# includes a header of curl, libxml2, libmpv (lower-case names: mpv/client.h, not our own
# mpv/MpvPlayer.h), libdvdread, xcb or Qt WebEngine. Usage: no-library-headers.sh SOURCE_ROOT
set -euo pipefail
cd "$1/src"
library_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](curl/|libxml/|mpv/[a-z_]+\.h|dvdread/|xcb/|QtWebEngine|QWebEngine)'
if found="$(grep -rnE "$library_header" search disc shell toolkit)"; then
    echo "library headers included by the program's own code (use the component's interface):"
    echo "$found"
    exit 1
fi
echo "search/, disc/, shell/ and toolkit/ include no library header"
