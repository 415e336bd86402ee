#!/usr/bin/env bash
# Lintian on the package: fails on any error or warning; informational tags are shown.
#   lintian.sh PACKAGE_FOLDER
set -euo pipefail
deb="$(echo "$1"/*.deb)"
lintian --info --display-info --fail-on error,warning "$deb"
echo "lintian: no errors or warnings in $(basename "$deb")"
