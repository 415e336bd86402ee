#!/usr/bin/env bash
# The program's own code (search/, disc/, shell/) reaches the platform only through the
# components' interfaces: it fails when one of their files includes a header of curl, libxml2,
# mpv, xcb or Qt WebEngine. Usage: no-library-headers.sh SOURCE_ROOT
set -euo pipefail
cd "$1/src"
library_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](curl/|libxml/|mpv/|xcb/|QtWebEngine|QWebEngine)'
if found="$(grep -rnE "$library_header" search disc shell)"; then
    echo "library headers included by the program's own code (use the component's interface):"
    echo "$found"
    exit 1
fi
echo "search/, disc/ and shell/ include no library header"
