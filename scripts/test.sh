#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (unit, integration, end to end).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
# Tests need no optimiser and no benchmarks (scripts/bench.sh builds those): a quicker build.
bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE= -DQUORLIN_BUILD_BENCH=OFF
build="${BUILD_DIR:-$root/build}"
cd "$build"
ctest --output-on-failure -j2 --timeout 600
