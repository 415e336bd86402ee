#!/usr/bin/env bash
# Tests and benchmarks reach a component's internals only through its test seam
# (quorlin_<name>_internals): no build file of theirs names an impl/ folder and no source file
# spells one in an include, so that moving a component's files breaks no test's build file.
# The fuzz project is left out: it is a build of its own that compiles chosen sources by path.
# Usage: internals-through-seams.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
build_files="$(find tests bench -name CMakeLists.txt -not -path 'tests/fuzz/*' -o -name '*.cmake' -not -path 'tests/fuzz/*')"
# shellcheck disable=SC2086 # one path per line, none with blanks
found="$(grep -nE 'src/platform/[a-z]+/impl' $build_files || true)"
found+="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*impl/' tests bench \
    --include='*.cpp' --include='*.h' --exclude-dir=fuzz || true)"
if [[ -n "$found" ]]; then
    echo "tests that reach into an impl/ folder (link the component's quorlin_<name>_internals):"
    echo "$found"
    exit 1
fi
echo "tests and benchmarks reach internals through the components' seams only"
