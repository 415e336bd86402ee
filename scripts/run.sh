#!/usr/bin/env bash
# Sets up the machine, builds, makes the demo video library and runs Quorlin Player, which starts
# its own feed bridge as installed copies do. The bridge's source is the one chosen on the Config
# page (at first the whole PeerTube federation through Sepia Search: needs internet); with
# "--source demo" the bundled demo videos (offline), with "--source URL" a PeerTube instance or
# search index ("--instance URL" says the same). Other arguments go to the program.
# Without a DISPLAY the program runs in a private X server (scripts/with-x.sh) and a screenshot
# is taken into build-run/screenshot.png after a few seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A build of its own, with the program and the services only (no tests, no benchmarks).
build="${BUILD_DIR:-$root/build-run}"
if [[ "${1:-}" == "--source" || "${1:-}" == "--instance" ]]; then
    export QUORLIN_SOURCE="${2:?run: $1 needs federation, demo or the address of a PeerTube instance}"
    shift 2
fi

bash "$root/scripts/setup.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORLIN_BUILD_TESTS=OFF -DQUORLIN_BUILD_BENCH=OFF -DQUORLIN_FUZZ=OFF \
    -DQUORLIN_FEED_ENDPOINT= -DQUORLIN_WEB_ENDPOINT= -DQUORLIN_MAKER_HOST=
# The bridge finds the library beside itself, as the installed one finds its own.
bash "$root/tools/demo-service/make-library.sh" "$build/demo-library"
player="$build/quorlin-player"
[[ -x "$player" ]] || { echo "run: quorlin-player was not built" >&2; exit 1; }
[[ -x "$build/quorlin-feed-bridge" ]] || { echo "run: quorlin-feed-bridge was not built" >&2; exit 1; }
# The program's own bridge answers only when no service is named.
unset QUORLIN_FEED_ENDPOINT QUORLIN_WEB_ENDPOINT QUORLIN_MAKER_HOST
echo "run: Quorlin Player with its own feed bridge, source ${QUORLIN_SOURCE:-as chosen on its Config page}"

if [[ -n "${DISPLAY:-}" ]]; then
    "$player" "$@"
else
    echo "run: no DISPLAY set; running Quorlin Player in a private X server (Xvfb)."
    echo "run: a screenshot will be saved to $build/screenshot.png; close with Ctrl+C."
    screenshot="$build/screenshot.png"
    # Inside with-x.sh: start the player, photograph the screen after a few seconds, then keep
    # waiting for the player to exit.
    bash "$root/scripts/with-x.sh" bash -c '
        "$1" "${@:3}" &
        pid=$!
        sleep 8
        import -window root "$2" && echo "run: screenshot saved to $2"
        wait "$pid"
    ' run "$player" "$screenshot" "$@"
fi
