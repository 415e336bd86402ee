#!/usr/bin/env bash
# Makes the Debian package of a build folder with cpack (the build's own binaries, stripped),
# into BUILD/package, leaving exactly one .deb there.
#   make-package.sh BUILD
set -euo pipefail
build="$1"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log"; exit 1; }
rm -rf "$build/package/_CPack_Packages"
debs=("$build"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "make-package: no single .deb"; exit 1; }
dpkg-deb --info "${debs[0]}"
