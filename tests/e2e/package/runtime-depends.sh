#!/usr/bin/env bash
# What the player opens at run time (dlopen) is no link dpkg-shlibdeps can see: the package must
# name it itself. The library's file name is read from the packed player; the Debian package that
# holds that file on this machine must be among the package's dependencies.
#   runtime-depends.sh PACKAGE_FOLDER
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
deb="$(echo "$1"/*.deb)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
depends="$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (:].*//' | grep .)"
echo "depends: $(tr '\n' ' ' <<<"$depends")"
opened="$(strings -a "$work/root/usr/bin/quorlin-player" | grep -xE 'libmpv\.so\.[0-9]+' | sort -u)"
check "the player names the libmpv it opens ($opened)" test -n "$opened"
for library in $opened; do
    owner="$(dpkg -S "*/$library" 2>/dev/null | head -1 | cut -d: -f1)" || true
    check "$library comes with a Debian package here (${owner:-none})" test -n "$owner"
    check "the package depends on $owner, which holds $library" grep -qx "$owner" <<<"$depends"
done
finish
