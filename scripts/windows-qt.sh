#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, of the same
# version as the host's Qt (whose moc, uic and rcc the cross build uses), with
# the mingw-w64 compiler, once: the result is kept in a cache outside the
# source tree, named after the source's and the compiler's versions and the
# switches below, and a later run only prints its path.
#
#   bash scripts/windows-qt.sh            prints the Qt folder, building it
#                                         first if it is not cached
#
# TORVANE_QT_CACHE names the cache folder (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/torvane); TORVANE_QT_JOBS the build's jobs
# (default: the processors this process may use). The Debian archive is the
# one the machine's own apt sources name, unless TORVANE_DEBIAN_MIRROR names
# another; the system's apt sources are left untouched.
#
# The folder is built under a temporary name and renamed into place only
# once Qt is installed whole, so a build that is stopped is never taken for a
# cached one; its leftovers are removed by the next run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/chroot-lib.sh
. "$here/chroot-lib.sh"

# Only what the program and its tests use: Core, Gui, Widgets and Test, the
# Windows, offscreen and minimal platforms and the native style. Three
# features do not build from Debian's tarball with mingw-w64: the dynamic
# OpenGL loader, DirectWrite 3's font database and the tablet events (whose
# wintab header the tarball drops); Qt 6.8's DirectWrite font database needs
# Direct 2D without its 1.1 interfaces.
qt_switches=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF -DQT_GENERATE_SBOM=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_testlib=ON -DFEATURE_gui=ON -DFEATURE_widgets=ON
  -DFEATURE_dynamicgl=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
  -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF
)

host_qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)"
compiler_version="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || true)"
if [ -z "$host_qt_version" ] || [ -z "$compiler_version" ]; then
  echo "windows-qt.sh: qt6-base-dev and g++-mingw-w64-x86-64-posix are needed (bash scripts/install-deps.sh --windows)" >&2
  exit 1
fi
switches_key="$(printf '%s\n' "${qt_switches[@]}" | sha256sum | cut -c1-8)"
cache_root="${TORVANE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}"
qt_dir="$cache_root/qt6-base-${host_qt_version}-mingw-gcc${compiler_version}-${switches_key}"

if [ -f "$qt_dir/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$qt_dir"
  exit 0
fi

mkdir -p "$cache_root"
# Leftovers of builds that were stopped: their process is gone.
for old in "$cache_root"/.building-*; do
  [ -e "$old" ] || continue
  pid="${old##*-}"
  if ! kill -0 "$pid" 2>/dev/null; then rm -rf "$old"; fi
done
work="$cache_root/.building-$$"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/parts" "$work/src"
trap 'rm -rf "$work"' EXIT

# Debian's source entries, for this machine's release, in a private apt
# setup: the system's sources, lists and cache stay as they are.
mirror="$(chroot_mirror)"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ -z "$mirror" ] || [ -z "$codename" ]; then
  echo "windows-qt.sh: no Debian archive found in the apt sources (TORVANE_DEBIAN_MIRROR names one)" >&2
  exit 1
fi
printf 'deb-src %s %s main\ndeb-src %s %s-updates main\n' "$mirror" "$codename" "$mirror" "$codename" \
  >"$work/apt/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/parts"
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::Archives="$work/apt/archives"
  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" -o Debug::NoLocking=1)
echo "windows-qt.sh: fetching qt6-base $host_qt_version from $mirror ($codename)" >&2
apt-get "${apt_private[@]}" -qq update
(cd "$work/src" && apt-get "${apt_private[@]}" -qq source "qt6-base=$host_qt_version" >/dev/null)
src="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
if [ -z "$src" ] || [ ! -f "$src/CMakeLists.txt" ]; then
  echo "windows-qt.sh: the qt6-base source did not unpack" >&2
  exit 1
fi

jobs="${TORVANE_QT_JOBS:-$(nproc)}"
prefix="$work/qt"
echo "windows-qt.sh: building Qt $host_qt_version for Windows with $jobs jobs" >&2
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr "${qt_switches[@]}" >"$work/configure.log" 2>&1 || {
  tail -n 60 "$work/configure.log" >&2
  exit 1
}
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
  grep -E -B2 -A8 'error|FAILED' "$work/build.log" | tail -n 80 >&2
  exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
  tail -n 40 "$work/install.log" >&2
  exit 1
}
mv "$prefix" "$qt_dir"
echo "$qt_dir"
