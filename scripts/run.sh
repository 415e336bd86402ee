#!/usr/bin/env bash
# Sets up the machine, builds, makes the demo video library, starts the demo video service on
# 127.0.0.1:8765 and runs Quorlin Player against it. The service stops when the program exits.
# With "--instance URL" first, the feed bridge takes the demo service's place and answers from
# that PeerTube instance or search index (real videos; needs internet). Other arguments go to the
# program.
# Without a DISPLAY the program runs in a private X server (scripts/with-x.sh) and a screenshot
# is taken into build-run/screenshot.png after a few seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A build of its own, with the program and the demo service only (no tests, no benchmarks).
build="${BUILD_DIR:-$root/build-run}"
port=8765
instance=""
if [[ "${1:-}" == "--instance" ]]; then
    instance="${2:?run: --instance needs the address of a PeerTube instance}"
    shift 2
fi

bash "$root/scripts/setup.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORLIN_BUILD_TESTS=OFF -DQUORLIN_BUILD_BENCH=OFF -DQUORLIN_FUZZ=OFF
bash "$root/tools/demo-service/make-library.sh" "$build/demo-library"

find_binary() {
    find "$build" -name "$1" -type f -perm -u+x -print -quit
}
if [[ -n "$instance" ]]; then
    name=quorlin-feed-bridge what="feed bridge to $instance" log="$build/feed-bridge.log"
else
    name=quorlin-demo-service what="demo video service" log="$build/demo-service.log"
fi
service="$(find_binary "$name")"
player="$(find_binary quorlin-player)"
[[ -n "$service" ]] || { echo "run: $name was not built" >&2; exit 1; }
[[ -n "$player" ]] || { echo "run: quorlin-player was not built" >&2; exit 1; }

if [[ -n "$instance" ]]; then
    "$service" --instance "$instance" --port "$port" --library "$build/demo-library" --log "$log" &
else
    "$service" --port "$port" --library "$build/demo-library" --log "$log" &
fi
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT
# Wait until the service answers (it may also fail at once when the port is taken).
for _ in $(seq 50); do
    kill -0 "$service_pid" 2>/dev/null || { echo "run: the $what did not start" >&2; exit 1; }
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
echo "run: $what on http://127.0.0.1:$port (requests logged in $log)"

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
