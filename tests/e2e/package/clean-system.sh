#!/usr/bin/env bash
# Installs the package on a clean Debian system of one release, made by debootstrap, with
# `apt-get install ./PACKAGE.deb` as a user does, and uses it there as an ordinary user: the
# version, the bar docking and keeping its settings, the program's page, a search through its
# own feed bridge with thumbnails and "Player" playing; then purges it and looks for anything
# left. Only there does a run-time dependency the package forgot show: this machine has every
# library already. Root only (exit 77 otherwise). Runs inside scripts/with-x.sh: the X server,
# the window manager and the stand-in index run here, the player in the clean system reaches
# them through the bind-mounted X socket and the shared loopback.
#   clean-system.sh RELEASE PACKAGE_FOLDER VERSION ARTEFACTS INSTANCE_BINARY LIBRARY HLS
# QUORLIN_CHECK_DEB=FILE checks that package instead of the folder's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../lib.sh
source "$here/../lib.sh"
# shellcheck source=../installed/use-as-user.sh
source "$here/../installed/use-as-user.sh"
# shellcheck source=../own-bridge/use-own-bridge.sh
source "$here/../own-bridge/use-own-bridge.sh"
# shellcheck source=leftovers.sh
source "$here/leftovers.sh"
release="$1" deb="${QUORLIN_CHECK_DEB:-$(echo "$2"/*.deb)}" version="$3" artefacts="$4/$1"
instance_binary="$5" library="$6" hls="$7"
package=quorlin-player

if ((EUID != 0)); then
    echo "clean-system: debootstrap, chroot and mounts need root; skipped"
    exit 77
fi
command -v debootstrap >/dev/null || { echo "clean-system: debootstrap is missing (scripts/setup.sh)"; exit 1; }

# The clean systems and the packages they downloaded are kept outside the clone, for every clone
# and CI run on this machine; a system older than a week is made again.
cache="${QUORLIN_CHECK_CACHE:-/var/cache/quorlin-player-check}/$release"
mirror="${QUORLIN_CHECK_MIRROR:-http://deb.debian.org/debian}"
security="${QUORLIN_CHECK_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
max_age_minutes=$((7 * 24 * 60))
apt_get=(env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 apt-get -y -q)

mkdir -p "$artefacts" "$cache/debootstrap" "$cache/archives/partial"
make_base() {
    local fresh="$cache/root.new"
    rm -rf "$fresh"
    debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$release" "$fresh" "$mirror" \
        >"$cache/debootstrap.log" 2>&1 || { cat "$cache/debootstrap.log"; return 1; }
    # As an installed system has them: the release's updates and security updates.
    cat >"$fresh/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
    # No daemon a package brings is started in the clean system: nothing may outlive the test.
    printf '#!/bin/sh\nexit 101\n' >"$fresh/usr/sbin/policy-rc.d"
    chmod 755 "$fresh/usr/sbin/policy-rc.d"
    # The package lists are kept with the system; the runs only bring them up to date.
    echo 'Acquire::Languages "none";' >"$fresh/etc/apt/apt.conf.d/90no-translations"
    chroot "$fresh" "${apt_get[@]}" update >>"$cache/debootstrap.log" 2>&1 ||
        { cat "$cache/debootstrap.log"; return 1; }
    rm -rf "$cache/root"
    mv "$fresh" "$cache/root"
    touch "$cache/made"
}
start=$SECONDS
{
    # One maker at a time for each release, across clones and ctest runs.
    flock 9
    if [[ ! -e "$cache/made" || ! -d "$cache/root" ]] ||
        [[ -n "$(find "$cache/made" -mmin +$max_age_minutes)" ]]; then
        echo "clean-system: making a minimal Debian $release with debootstrap"
        make_base
    fi
    run="$(mktemp -d "$cache/run.XXXXXX")"
    cp -a "$cache/root" "$run/root"
} 9>"$cache/lock"
root="$run/root"
echo "clean-system: Debian $release ($(. "$root/etc/os-release"; echo "$VERSION")) ready in $((SECONDS - start)) s"

work="$(mktemp -d)"
chmod 755 "$work"
home="$work/home"
mounted=()
mount_in() { # TARGET_INSIDE MOUNT_ARGS...: remembered for the unmount
    mkdir -p "$root$1"
    mount "${@:2}" "$root$1"
    mounted+=("$root$1")
    # Nothing mounted under it reaches this machine's own tree.
    mount --make-private "$root$1"
}
processes_inside() { # the processes whose root is the clean system: "PID NAME" lines
    local proc
    for proc in /proc/[0-9]*; do
        [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]] &&
            echo "${proc#/proc/} $(cat "$proc/comm" 2>/dev/null)"
    done
    return 0
}
cleanup() {
    # A check that ended the script before finish would hide why.
    if ((failures > 0)) && [[ -z "${finishing:-}" ]]; then
        echo "--- player output (the end)"
        tail -n 20 "$work/player.out" 2>/dev/null || true
    fi
    end_processes "${player_pid:-}" "${service_pid:-}"
    local pids
    pids="$(processes_inside)"
    [[ -z "$pids" ]] || { kill -KILL $(cut -d' ' -f1 <<<"$pids") 2>/dev/null || true; sleep 0.5; }
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    # Nothing is removed while a mount of this machine's folders could still be under it.
    if grep -qF " $root" /proc/self/mounts; then
        echo "clean-system: mounts left under $root; it is kept"
    else
        rm -rf "$run"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mount_in /proc -t proc proc
mount_in /sys -t sysfs -o ro sysfs
mount_in /dev --bind /dev
# Qt WebEngine's processes share memory through /dev/shm: a fresh one, the clean system's own.
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in /tmp/.X11-unix --bind /tmp/.X11-unix
# The user's home and the test's files at the same path inside and out.
mount_in "$work" --bind "$work"
mount_in /var/cache/apt/archives --bind "$cache/archives"
inside() { chroot "$root" "$@"; }

echo "# 1. apt-get installs the package on a clean Debian $release"
cp "$deb" "$root/tmp/"
start=$SECONDS
check "apt-get update" bash -c "chroot '$root' ${apt_get[*]} update >>'$work/apt.log' 2>&1"
check "apt-get installs ./$(basename "$deb")" bash -c \
    "chroot '$root' sh -c 'cd /tmp && ${apt_get[*]} install ./$(basename "$deb")' >>'$work/apt.log' 2>&1"
echo "clean-system: apt-get took $((SECONDS - start)) s, $(grep -ao 'Fetched [^ ]* [kMG]*B' "$work/apt.log" | tr '\n' ' ')"
if ! inside dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    tail -n 30 "$work/apt.log"
    finishing=1
    finish
fi
check "quorlin-player --version, as an ordinary user" \
    test "$(inside setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i PATH=/usr/bin:/bin quorlin-player --version)" = "quorlin-player $version"
inside dpkg -L "$package" >"$work/files"

echo "# 2. the bar docks and keeps an ordinary user's settings (the installed demo service)"
chroot "$root" quorlin-demo-service --port 0 --log "$work/service.log" >"$work/service.out" 2>&1 &
service_pid=$!
base="$(listening_address "$work/service.out")"
ordinary_user
as_user=(chroot "$root" setpriv --reuid=65534 --regid=65534 --clear-groups)
player=/usr/bin/quorlin-player
use_as_user
start_player_as_user
check "docked: the desktop's work area leaves the bar's strip on the right ($(work_area))" \
    wait_until 10 bash -c "xprop -root _NET_WORKAREA | grep -q ' = 0, 0, $((screen_width - bar_width)),'"
click "${close_button[@]}"
check "and it closes" ended
stop_player KILL
kill "$service_pid" 2>/dev/null || true
wait "$service_pid" 2>/dev/null || true
service_pid=

echo "# 3. started as the desktop's menu starts it: its own bridge, a search, a video"
read -r -a player_command < <(sed -n 's/^Exec=//p' "$root/usr/share/applications/quorlin-player.desktop")
use_own_bridge
check "no process of the package is left in the clean system ($(processes_inside | tr '\n' ' '))" \
    wait_until 10 test -z "$(processes_inside)"

echo "# 4. apt-get purge leaves nothing of it"
check "apt-get purges the package" bash -c "chroot '$root' ${apt_get[*]} purge $package >>'$work/apt.log' 2>&1"
check "dpkg forgot it" bash -c "! chroot '$root' dpkg-query -W -f='\${Status}' $package 2>/dev/null | grep -q 'ok installed'"
files_left "$work/files" "$root" >"$work/left"
check "none of its files or folders is left ($(tr '\n' ' ' <"$work/left"))" test ! -s "$work/left"
strays "$root" >"$work/strays"
check "no file named after it anywhere in the system ($(tr '\n' ' ' <"$work/strays"))" \
    test ! -s "$work/strays"
check "the user's settings stay theirs" test -s "$home/.config/quorlin-player/config.xml"
# The downloaded packages stay for the next run; those the archive no longer has go.
inside "${apt_get[@]}" autoclean >>"$work/apt.log" 2>&1 || true

finishing=1
finish "apt-get" "$work/apt.log" "player output" "$work/player.out"
