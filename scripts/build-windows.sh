#!/usr/bin/env bash
# Builds Torvane for 64-bit Windows on Debian 12 or 13, in one command:
# installs what it needs, builds Qt for Windows once into a cache outside the
# tree (scripts/windows-qt.sh), cross-builds the program with the `windows`
# preset, gathers it with the DLLs it imports and writes, in build/windows,
#
#   Torvane-VERSION-setup.exe          the installer (NSIS, 64-bit, unsigned)
#   Torvane-VERSION-windows-x64.zip    the same files to unpack and run
#
# TORVANE_JOBS limits the build's jobs (default: every processor this process
# may use).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TORVANE_JOBS:-$(nproc)}"

timed() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  echo "<== windows: ${name}: $((SECONDS - start)) s" >&2
}

timed "packages" bash scripts/install-deps.sh --windows
TORVANE_QT_WINDOWS="$(TORVANE_QT_JOBS="${TORVANE_QT_JOBS:-$jobs}" timed "Qt" bash scripts/windows-qt.sh)"
export TORVANE_QT_WINDOWS
timed "Torvane" bash -c "cmake --preset windows >/dev/null && cmake --build --preset windows --parallel $jobs"

build=build/windows
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
# Qt's project setup gathers a Windows build's executables at the build's top.
exe="$(find "$build" -name Torvane.exe -not -path '*/CMakeFiles/*' -print -quit)"
icon=()
if [ -f res/icons/app_icon.ico ]; then icon=("$(pwd)/res/icons/app_icon.ico"); fi
timed "installer and zip" bash -c '
  bash packaging/windows/gather-dlls.sh "$1" "$2" "$3/Torvane" &&
  bash packaging/windows/make-installer.sh "$3/Torvane" "$4" "$3" "${@:5}"' _ \
  "$exe" "$TORVANE_QT_WINDOWS" "$build/package" "$version" "${icon[@]}"
mv "$build/package/Torvane-$version-setup.exe" "$build/package/Torvane-$version-windows-x64.zip" "$build/"
ls -l "$build/Torvane-$version-setup.exe" "$build/Torvane-$version-windows-x64.zip"
