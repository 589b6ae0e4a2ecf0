#!/usr/bin/env bash
# Installs the Debian packages Torvane needs, on Debian 12 (bookworm) or
# Debian 13 (trixie):
#
#   bash scripts/install-deps.sh          building and running the program
#   bash scripts/install-deps.sh --test   that, and the tests, benchmarks,
#                                         fuzzers and the Debian package,
#                                         and the Windows build's own list
#   bash scripts/install-deps.sh --windows  that of building and running,
#                                         and the Windows build, its
#                                         installer and its tests under Wine
#
# Safe to run again: packages already present are left as they are. Prints
# one line a step; what apt and dpkg print goes to a log, whose last lines and
# path are shown when a step fails (it is removed when all went well). On a
# Debian newer than 13 it tries Debian 13's names and says so in one line; on
# any other system it says so in one line and installs nothing.
set -euo pipefail

with_tests=0 with_windows=0
case "${1:-}" in
  "") ;;
  --test) with_tests=1 with_windows=1 ;;
  --windows) with_windows=1 ;;
  *) echo "usage: bash scripts/install-deps.sh [--test | --windows]" >&2; exit 2 ;;
esac

# The one place where the releases differ: the package names that are not
# the same in both.
os_id="" os_version="" os_name=""
if [ -r /etc/os-release ]; then
  { read -r os_id; read -r os_version; read -r os_name; } < <(
    . /etc/os-release && printf '%s\n' "${ID:-}" "${VERSION_ID:-}" "${PRETTY_NAME:-}") || true
fi
release="$os_id:$os_version"
# Debian's testing and unstable releases name no VERSION_ID.
if [ "$os_id" = debian ] && { [ -z "$os_version" ] || { [[ "$os_version" =~ ^[0-9]+$ ]] && [ "$os_version" -gt 13 ]; }; }; then
  echo "install-deps.sh: $os_name is newer than Debian 13 (trixie), the newest tested: trying Debian 13's packages" >&2
  release=debian:13
fi
case "$release" in
  debian:12) alsa_library=libasound2 ;;
  debian:13) alsa_library=libasound2t64 ;;
  *)
    echo "install-deps.sh: ${os_name:-this system (no /etc/os-release)} is not supported; supported are Debian 12 (bookworm) and Debian 13 (trixie)" >&2
    exit 1
    ;;
esac

run_packages=(
  # the compiler, the build and Qt
  build-essential cmake ninja-build pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev
  # the start-up check for an X display
  libxcb1-dev
  # the window's platforms: X11, and natively on a Wayland session
  qt6-qpa-plugins qt6-wayland
  # the dialog face
  fonts-arphic-uming
)

test_packages=(
  # the suites, the sanitizers and the fuzzers (clang's runtime), the formatter
  clang libclang-rt-dev clang-format libgtest-dev libgmock-dev
  # the benchmarks and their peers: fast_float for parsing, fmt (Dragonbox inside) for formatting
  libbenchmark-dev libfast-float-dev libfmt-dev
  # the comma locale for the locale test
  locales
  # the engine suite on s390x (big-endian), arm64, armhf and armel (32-bit):
  # cross compilers, run under qemu-user
  g++-s390x-linux-gnu g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-arm-linux-gnueabi qemu-user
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
  "$alsa_library"
  # the first-frame benchmark: damage events and synthetic keys from outside the program
  libx11-dev libxdamage-dev libxtst-dev
  # the desktop package checks
  desktop-file-utils appstream dpkg-dev file
  # the Debian package: its build, lintian, hardening-check, the manual page
  debhelper lintian devscripts man-db
  # the package's own tests, run as Debian's CI runs them (packaging/run-autopkgtest.sh)
  autopkgtest
  # fresh Debian systems for the README's commands (scripts/test-in-chroot.sh)
  debootstrap
)

windows_packages=(
  # the cross compiler (its POSIX thread model, for std::thread and friends)
  g++-mingw-w64-x86-64-posix
  # Qt for Windows, built from Debian's own qt6-base source with the host's
  # Qt tools of the same version: the source, its patches, a build
  dpkg-dev perl
  # the installer and the portable zip
  nsis zip
  # the tests under Wine on a private X display, driven from outside, with
  # GoogleTest built from its sources for Windows
  googletest wine wine64 xvfb openbox xdotool xclip x11-utils imagemagick dbus
  python3 python3-gi gir1.2-atspi-2.0
)

packages=("${run_packages[@]}")
if [ "$with_tests" -eq 1 ]; then packages+=("${test_packages[@]}"); fi
if [ "$with_windows" -eq 1 ]; then packages+=("${windows_packages[@]}"); fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# sudo starts its command with an environment of its own: apt's frontend is
# given to env, inside it. Another apt may hold the lock for a while.
apt_get() {
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=900 -o Dpkg::Use-Pty=0 "$@"
}

log=""
# step WHAT COMMAND...: one line saying WHAT; the command's output goes to the log.
step() {
  local what="$1"
  shift
  if [ -z "$log" ]; then
    log="$(mktemp "${TMPDIR:-/tmp}/torvane-install-deps.XXXXXX.log")"
  fi
  echo "install-deps.sh: $what"
  echo "### $what: $*" >>"$log"
  if ! "$@" >>"$log" 2>&1; then
    {
      echo "install-deps.sh: failed: $what; the end of its log, $log:"
      tail -n 25 "$log"
    } >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  step "updating the package lists" apt_get update
  all="$(apt-get install -s --no-install-recommends "${missing[@]}" 2>/dev/null | grep -c '^Inst ' || true)"
  step "installing ${#missing[@]} packages, $all with what they need" \
    apt_get install -y --no-install-recommends "${missing[@]}"
fi

# The locale test needs a locale whose decimal point is a comma.
make_comma_locale() {
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen
  $SUDO locale-gen
}
if [ "$with_tests" -eq 1 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  step "making the locale de_DE.UTF-8" make_comma_locale
fi
if [ -n "$log" ]; then rm -f "$log"; fi
