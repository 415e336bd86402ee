# shellcheck shell=bash
# What a purged package left behind, in this machine's tree or a clean system's (ROOT). Sourced.
files_left() { # LIST [ROOT]: the package's files (as dpkg -L listed them) that are still there
    local path root="${2:-}"
    while read -r path; do
        # Folders the package shares with others (/usr/share/icons...) stay; its own go.
        if [[ -d "$root$path" ]]; then
            [[ "$path" == *quorlin* ]] && echo "$path"
        elif [[ -e "$root$path" || -L "$root$path" ]]; then
            echo "$path"
        fi
    done <"$1"
    return 0
}
strays() { # [ROOT]: anything else named after it outside the users' homes: settings, caches, locks
    local root="${1:-}"
    # The clean-system tests' own cache of Debian systems is the tests', not the package's.
    find "$root"/{usr,etc,opt,var,srv} -xdev -iname '*quorlin*' -not -path "$root/var/lib/dpkg/*" \
        -not -path "$root/var/log/*" -not -path "$root/var/cache/apt/*" \
        -not -path "$root/var/cache/quorlin-player-check*" 2>/dev/null || true
}
