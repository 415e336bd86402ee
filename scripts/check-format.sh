#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project is not laid out as .clang-format says.
# Usage: check-format.sh [SOURCE_ROOT]   (the test command runs it; clang-format -i FILE fixes)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
mapfile -d '' files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if ! report="$(clang-format --dry-run -Werror "${files[@]}" 2>&1)"; then
    unformatted="$(grep 'error: code should be clang-formatted' <<<"$report" | cut -d: -f1 |
        sort -u)" || true
    if [[ -z "$unformatted" ]]; then # clang-format itself failed: say why
        echo "$report"
        exit 1
    fi
    echo "not formatted (clang-format -i FILE):"
    sed 's/^/  /' <<<"$unformatted"
    exit 1
fi
echo "format: ${#files[@]} files formatted"
