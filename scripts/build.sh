#!/usr/bin/env bash
# Configures and builds one build folder. Usage: BUILD_DIR=FOLDER [JOBS=N] build.sh CMAKE_ARGS... [-- TARGETS...]
# Every caller names its folder and passes every option it relies on, so that folders made for
# different purposes (run, test, bench) never inherit each other's cached choices.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake_args=() targets=()
while (($#)); do
    if [[ "$1" == -- ]]; then
        shift
        targets=("$@")
        break
    fi
    cmake_args+=("$1")
    shift
done
cmake -S "$root" -B "$build" -G Ninja "${cmake_args[@]}" >/dev/null
# Test discovery runs the test programs at build time; they need no display.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake --build "$build" -j"${JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
