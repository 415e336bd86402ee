#!/usr/bin/env bash
# Runs one end-to-end scenario under scripts/with-x.sh on the sanitized programs and fails when
# any of them reported anything, wherever the scenario's own checks stand: every sanitizer
# report goes to a log of its own, read here.
# Usage: run-sanitized.sh LOGS SUPPRESSIONS SCENARIO_SCRIPT ARGS...
set -uo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
rm -rf "$1"
mkdir -p "$1"
# Absolute: the programs may run from another folder.
logs="$(cd "$1" && pwd)" suppressions="$(realpath "$2")"
shift 2

# Qt WebEngine keeps much of what it allocates until the process ends, and LeakSanitizer would
# report all of it at every exit: leaks are not looked for. Qt WebEngine's Chromium code also
# frees an object of its own through a pointer to a smaller type when a web page goes
# (new-delete-type-mismatch, allocated and freed inside libQt6WebEngineCore.so.6, under
# ~WebContentsAdapter); ASan's suppression files cannot name that kind of report, and halting
# there would leave the rest of the program's shutdown unchecked, so that one check is off.
# Every other kind of report counts.
export ASAN_OPTIONS="halt_on_error=1:exitcode=86:detect_leaks=0:new_delete_type_mismatch=0:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=86:print_stacktrace=1:log_path=$logs/ubsan:suppressions=$suppressions"

"$root/scripts/with-x.sh" bash "$@"
scenario=$?

reports=0
for log in "$logs"/asan.* "$logs"/ubsan.*; do
    [[ -s "$log" ]] || continue
    reports=$((reports + 1))
    echo "--- sanitizer report: $log"
    cat "$log"
done
echo "sanitize: scenario exit status $scenario, $reports sanitizer report(s)"
((scenario == 0 && reports == 0))
