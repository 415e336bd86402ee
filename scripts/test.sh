#!/usr/bin/env bash
# Sets up the machine, builds the program with its tests into build-test/ and runs the tests.
# Arguments go to ctest: `test.sh -L unit` runs the unit tests only (labels: unit, integration,
# e2e, fuzz), `test.sh -R Search` the tests whose names match.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-test}"
bash "$root/scripts/setup.sh"
# Tests need no optimiser: a quicker build. The benchmarks are compiled as well, not run
# (scripts/bench.sh runs them, optimised), so that a change that breaks one fails here.
# The prefix is the Debian package's, so that the package the tests make of this build has the
# package's layout.
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE= -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUORLIN_BUILD_TESTS=ON -DQUORLIN_BUILD_BENCH=ON -DQUORLIN_FUZZ=OFF
# Each test has a time-out of its own (a minute unless it says otherwise).
ctest --test-dir "$build" --output-on-failure -j2 "$@"
