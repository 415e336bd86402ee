#!/usr/bin/env bash
# Checks the Debian package on the releases it is for: makes a build with its tests in
# build-pkgcheck/ (BUILD_DIR=... to choose), packs it with cpack and runs the clean-system tests,
# which install the package with apt-get on a minimal Debian 12 and a minimal Debian 13 made by
# debootstrap (kept in /var/cache/quorlin-player-check, made again after a week) and use it there
# as an ordinary user under Xvfb. As root.
#   scripts/package-check.sh [RELEASE...]     bookworm and trixie unless given
#   QUORLIN_CHECK_DEB=FILE scripts/package-check.sh   checks another .deb (the build's is made anyway)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-pkgcheck}"
((EUID == 0)) || { echo "package-check: debootstrap and chroot need root" >&2; exit 1; }
releases=("$@")
((${#releases[@]})) || releases=(bookworm trixie)
bash "$root/scripts/setup.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE= -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUORLIN_BUILD_TESTS=ON -DQUORLIN_BUILD_BENCH=OFF -DQUORLIN_FUZZ=OFF \
    -DQUORLIN_FEED_ENDPOINT= -DQUORLIN_WEB_ENDPOINT= -DQUORLIN_MAKER_HOST=
pattern="$(IFS='|'; echo "${releases[*]}")"
ctest --test-dir "$build" --output-on-failure -R "^package_(deb|clean_($pattern))\$"
