#!/usr/bin/env bash
# Runs a validator (desktop-file-validate, appstreamcli validate) and fails on its errors and on
# its warnings alike; hints and pedantic notes are shown but pass.
#   validate.sh VALIDATOR [ARGS...] FILE
set -uo pipefail
output="$("$@" 2>&1)"
status=$?
echo "$output"
if ((status != 0)); then
    echo "validate: $1 failed with status $status"
    exit 1
fi
# desktop-file-validate writes "FILE: error: ..." and "FILE: warning: ..."; appstreamcli "E: ..."
# and "W: ...".
if grep -qE '(: (error|warning): |^[EW]: )' <<<"$output"; then
    echo "validate: $1 reported errors or warnings"
    exit 1
fi
echo "validate: $(basename "${!#}") is valid"
