#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quorlin Player needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ pkg-config ninja-build clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-webengine-dev qt6-qpa-plugins
  libmpv-dev libcurl4-openssl-dev libpsl-dev publicsuffix libxml2-dev libxcb1-dev libxcb-screensaver0-dev libgl-dev
  # the disc player reads a disc's titles, name and protection itself
  libdvdread-dev
  libcpp-httplib-dev nlohmann-json3-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
  dbus-daemon playerctl iproute2
  # the accessibility bus and a screen reader's view of it (gdbus switches it on)
  at-spi2-core python3-pyatspi libglib2.0-bin
  ffmpeg dvdauthor libdvdnav4 genisoimage
  libgl1-mesa-dri fonts-liberation2 xdg-utils procps
  # the Debian package and its checks
  dpkg-dev lintian desktop-file-utils appstream curl
  # the package installed on clean Debian 12 and 13 systems (scripts/package-check.sh)
  debootstrap
  # a Wayland session (headless weston with Xwayland) and Qt's Wayland platform, as desktops have
  weston xwayland qt6-wayland
  # the window managers of the main desktops, a panel with a taskbar and a tray, another program
  mutter kwin-x11 xfwm4 tint2 xterm
  # a wlroots compositor (sway), which reserves no strip for anyone; KDE's Wayland session
  sway kwin-wayland
  # the drive code against QEMU's emulated drives: the machine, the guest's initramfs (busybox,
  # cpio) and the disc images (genisoimage); the guest's kernel is fetched by the test itself
  qemu-system-x86 busybox-static cpio genisoimage
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup: all packages present"
