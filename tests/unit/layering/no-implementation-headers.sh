#!/usr/bin/env bash
# The program's own code cannot include a wrapped component's implementation header: with the
# include path a folder of it really compiles with, each header in src/platform/*/impl/, spelled
# "<name>/impl/H", "platform/<name>/impl/H" or "H", must be missing to the preprocessor, while
# the folder's own interface header (the control) is found.
# Usage: no-implementation-headers.sh COMPILER SOURCE_ROOT FOLDER CONTROL_HEADER INCLUDE_DIR...
set -euo pipefail
compiler="$1" root="$2" folder="$3" control="$4"
shift 4
flags=(-iquote "$root/src/$folder") # a file's own folder comes first for quoted includes
for dir in "$@"; do
    flags+=(-I "$dir")
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 0 when the preprocessor finds the header (the files it read in $work/read); the reason in
# $work/error when it does not.
preprocess() {
    printf '#include "%s"\n' "$1" >"$work/probe.cpp"
    "$compiler" -E -o "$work/read" "${flags[@]}" "$work/probe.cpp" 2>"$work/error"
}

if ! preprocess "$control"; then
    echo "the control $control is not found from $folder/: the include path is not the real one"
    cat "$work/error"
    exit 1
fi
found=()
checked=0
for header in "$root"/src/platform/*/impl/*.h; do
    name="$(basename "$header")"
    component="$(basename "$(dirname "$(dirname "$header")")")"
    for spelling in "$component/impl/$name" "platform/$component/impl/$name" "$name"; do
        checked=$((checked + 1))
        if preprocess "$spelling"; then
            # A bare name may be a header of the folder's own with the same name.
            if grep -qF "$component/impl/$name\"" "$work/read"; then
                found+=("$spelling")
            fi
        elif ! grep -q "No such file or directory" "$work/error"; then
            echo "including $spelling from $folder/ failed otherwise than by a missing file:"
            cat "$work/error"
            exit 1
        fi
    done
done
if ((${#found[@]})); then
    echo "implementation headers the code in $folder/ can include:"
    printf '  %s\n' "${found[@]}"
    exit 1
fi
echo "$folder/: none of $checked spellings of implementation headers is found; $control is"
