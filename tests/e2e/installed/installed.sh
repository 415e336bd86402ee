#!/usr/bin/env bash
# Installs Quorlin Player for everyone (a prefix owned by root that others may not write), runs it
# as an ordinary user, chooses a theme and a side, closes it and starts it again. Runs inside
# scripts/with-x.sh (1280 x 800 screen). Screenshots go to the artefact folder.
set -euo pipefail
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
build="$1" artefacts="$2"

mkdir -p "$artefacts"
work="$(mktemp -d)"
chmod 755 "$work"
prefix="$work/prefix"
home="$work/home"

cleanup() {
    end_processes "${player_pid:-}" "${service_pid:-}"
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=use-as-user.sh
source "$(dirname "$0")/use-as-user.sh"
# As root the user is "nobody"; otherwise the running user, with the install made read-only.
ordinary_user

cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
check "the install is not writable by the user" \
    bash -c "! ${as_user[*]} test -w '$prefix/bin'"

# The installed service, with the sample library installed beside it.
"$prefix/bin/quorlin-demo-service" --port 0 --log "$work/service.log" >"$work/service.out" 2>&1 &
service_pid=$!
base="$(listening_address "$work/service.out")"

check "the installed service finds its installed library" \
    curl -sf -o /dev/null "$base/p.swf"

player="$prefix/bin/quorlin-player"
use_as_user

finish "player output" "$work/player.out"
