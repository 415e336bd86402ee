#!/usr/bin/env bash
# Sets up the machine, builds Quorlin Player with Debian's build flags into build-package/, makes
# the demo service's sample library there and packs everything into a Debian package with
# CPack; lintian then checks the package. The .deb lands in build-package/package/.
#   scripts/package.sh        BUILD_DIR=... to choose the build folder
# Install it with: sudo apt-get install ./build-package/package/quorlin-player_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-package}"

bash "$root/scripts/setup.sh"
# Debian's flags (optimisation, hardening, reproducible paths) stand in for a build type's own.
cd "$root"
# All of Debian's hardening, bindnow included (not among its defaults), as lintian asks.
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUORLIN_BUILD_TESTS=OFF -DQUORLIN_BUILD_BENCH=OFF -DQUORLIN_FUZZ=OFF \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flag LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)"
# The package carries the sample library, made here once (ffmpeg), so that it needs no ffmpeg.
cmake --build "$build" --target demo-library >/dev/null
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log"; exit 1; }
rm -rf "$build/package/_CPack_Packages"
deb="$(echo "$build"/package/*.deb)"
lintian --info --fail-on error,warning "$deb"
echo "package: $deb (lintian: no errors or warnings)"
