#!/usr/bin/env bash
# Lintian on the package: fails on any error or warning; informational tags are shown.
#   lintian.sh PACKAGE_FOLDER [TAG,TAG...]   the tags to leave out (see CMakeLists.txt for why)
set -euo pipefail
deb="$(echo "$1"/*.deb)"
suppress=()
[[ -z "${2:-}" ]] || suppress=(--suppress-tags "$2")
lintian --info --display-info --fail-on error,warning "${suppress[@]}" "$deb"
echo "lintian: no errors or warnings in $(basename "$deb")"
