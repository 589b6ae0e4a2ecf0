#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Torvane need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  # the benchmarks' peers: fast_float for parsing, fmt (Dragonbox inside) for formatting
  libfast-float-dev libfmt-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # a Wayland platform plugin, so the desktop test sees Qt offered Wayland
  qt6-wayland
  # the dialog face
  fonts-arphic-uming
  # the comma locale for the locale test
  locales
  # the desktop test: a display, a window manager, input, the accessibility bus
  xvfb openbox xdotool x11-utils imagemagick dbus dbus-x11 at-spi2-core
  python3 python3-gi gir1.2-atspi-2.0
  # the desktop test's clipboard and X selection, owned from outside the program
  xclip
  # the desktop test's Wayland rounds: a compositor, headless and nested, and a clipboard owner
  weston wl-clipboard
  # the desktop test's screen reader: Orca speaking through speech-dispatcher's
  # espeak-ng voice into ALSA's null device
  orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
  libasound2
  # the first-frame benchmark: damage events and synthetic keys from outside the program
  libx11-dev libxdamage-dev libxtst-dev
  # the desktop package checks
  desktop-file-utils appstream dpkg-dev file
  # the Debian package: its build, lintian, hardening-check, the manual page
  debhelper lintian devscripts man-db
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locale test needs a locale whose decimal point is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
