#!/usr/bin/env bash
# Installs the Debian package with apt-get as users do, checks what it put in place, uses the
# program as an ordinary user (as tests/e2e/installed does for `cmake --install`), then purges
# the package and looks for anything of it left on the system. Root only (exit 77 otherwise):
# it changes the machine's installed packages. Runs inside scripts/with-x.sh.
#   installed.sh PACKAGE_FOLDER VERSION ARTEFACTS INSTANCE_BINARY LIBRARY HLS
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
deb="$(echo "$1"/*.deb)" version="$2" artefacts="$3"
instance_binary="$4" library="$5" hls="$6"
package=quorlin-player

if ((EUID != 0)); then
    echo "package: installing a package needs root; skipped"
    exit 77
fi
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "package: $package is installed on this machine already; skipped to leave it be"
    exit 77
fi

mkdir -p "$artefacts"
work="$(mktemp -d)"
chmod 755 "$work"
home="$work/home"
# Other engineers' package installs may hold dpkg's lock for a while.
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q)

purge() { "${apt_get[@]}" purge "$package" >>"$work/apt.log" 2>&1; }
cleanup() {
    end_processes "${player_pid:-}" "${service_pid:-}"
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        purge || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "# 1. install"
check "apt-get installs the package" bash -c "${apt_get[*]} install '$deb' >>'$work/apt.log' 2>&1"
check "dpkg knows it" bash -c "dpkg-query -W -f='\${Status}' $package | grep -q 'ok installed'"
# Everything the package holds, as dpkg lists it once installed.
dpkg -L "$package" >"$work/files" 2>/dev/null || true
for path in /usr/bin/quorlin-player /usr/bin/quorlin-demo-service /usr/bin/quorlin-feed-bridge \
    /usr/share/applications/quorlin-player.desktop \
    /usr/share/icons/hicolor/scalable/apps/quorlin-player.svg \
    /usr/share/icons/hicolor/48x48/apps/quorlin-player.png \
    /usr/share/metainfo/io.github.quorlin.QuorlinPlayer.metainfo.xml \
    /usr/share/man/man1/quorlin-player.1.gz /usr/share/doc/quorlin-player/copyright \
    /usr/share/quorlin-player/demo-library/placeholder.webm; do
    check "installed $path" grep -qx "$path" "$work/files"
done
check "the web page module is in the program's own library folder" \
    grep -qE '^/usr/lib/([^/]+/)?quorlin-player/quorlin-webpage-engine\.so$' "$work/files"
# As nobody, so that man keeps no formatted copy in its cache (/var/cache/man).
check "the manual page reads" bash -c \
    "setpriv --reuid=65534 --regid=65534 --clear-groups man -P cat quorlin-player 2>/dev/null |
     grep -q 'side bar'"
check "quorlin-player --version on the PATH" \
    test "$(env -i PATH=/usr/bin:/bin quorlin-player --version)" = "quorlin-player $version"

echo "# 2. the demo service from its installed library, the player as an ordinary user"
quorlin-demo-service --port 0 --log "$work/service.log" >"$work/service.out" 2>&1 &
service_pid=$!
base="$(listening_address "$work/service.out")"
check "the service serves the installed sample library" curl -sf -o /dev/null "$base/p.swf"
ordinary_user
player=/usr/bin/quorlin-player
use_as_user
# The maker's page is shown by the web page module: it was found in its installed folder.
check "the installed player's web page module showed the maker's page" \
    grep -q "^/licensing/license3.html" "$work/service.log"
kill "$service_pid" 2>/dev/null || true
wait "$service_pid" 2>/dev/null || true
service_pid=

echo "# 3. started as the desktop's menu starts it, with nothing else running or set"
# The desktop entry's command, as the menu runs it.
read -r -a player_command < <(sed -n 's/^Exec=//p' /usr/share/applications/quorlin-player.desktop)
rm -rf "$home/.config/quorlin-player/video-source"
use_own_bridge
rm -f "$home/.config/quorlin-player/video-source"

echo "# 4. purge: nothing of it is left"
check "apt-get purges the package" purge
check "dpkg forgot it" bash -c "! dpkg-query -W -f='\${Status}' $package 2>/dev/null | grep -q 'ok installed'"
files_left "$work/files" >"$work/left"
check "none of its files or folders is left ($(tr '\n' ' ' <"$work/left"))" test ! -s "$work/left"
strays >"$work/strays"
check "no file named after it anywhere outside the user's home ($(tr '\n' ' ' <"$work/strays"))" \
    test ! -s "$work/strays"
check "the user's settings stay theirs" test -s "$home/.config/quorlin-player/config.xml"

finish "apt-get" "$work/apt.log" "player output" "$work/player.out"
