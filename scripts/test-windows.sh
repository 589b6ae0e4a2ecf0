#!/usr/bin/env bash
# The Windows stage of the test command: the README's Windows command (Qt for
# Windows from its cache, the program, the installer and the zip), the
# program's hardening and resources (packaging/windows/check-pe.sh), the
# Windows build of the suites run under Wine in a fresh prefix on a private X
# display (ctest --preset windows-ci), then the installer installed silently
# in another fresh prefix, the installed program used from outside and
# uninstalled again (tests/wine/installer_test.sh).
#
# TORVANE_JOBS limits the build's jobs (default: every processor this process
# may use).
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
jobs="${TORVANE_JOBS:-$(nproc)}"

timed() {
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "<== windows: ${name}: $((SECONDS - start)) s"
  return "$status"
}

timed "the Windows command" bash scripts/build-windows.sh
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
bash packaging/windows/check-pe.sh build/windows/package/Torvane/Torvane.exe "$version"
TORVANE_QT_WINDOWS="$(bash scripts/windows-qt.sh)"
export TORVANE_QT_WINDOWS
timed "suites' build" bash -c "cmake --preset windows-ci >/dev/null && cmake --build --preset windows-ci --parallel $jobs"

# In a subshell of its own, whose end stops Wine and the display.
run_suites() (
  # shellcheck source=tests/wine/wine_session.sh
  . tests/wine/wine_session.sh
  work="$(mktemp -d "${TMPDIR:-/tmp}/torvane-wine.XXXXXX")"
  desktop_remove_dir="$work"
  wine_start "$work"
  # The suites find Qt's and the compiler's DLLs where the build took them.
  local dirs=("$TORVANE_QT_WINDOWS/bin") runtime
  for runtime in libstdc++-6.dll libwinpthread-1.dll; do
    dirs+=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")")")
  done
  WINEPATH="$(for d in "${dirs[@]}"; do wine_windows_path "$d"; printf ';'; done)"
  export WINEPATH
  # One at a time: the suites share one prefix, whose registry some of them
  # change (the help file's association), and one display.
  ctest --preset windows-ci
)
# The installer's test runs whatever the suites gave, so that one run shows
# both; the stage fails if either does.
status=0
timed "suites under Wine" run_suites || status=1
timed "installer under Wine" bash tests/wine/installer_test.sh \
  "$top/build/windows/Torvane-$version-setup.exe" "$top/build/windows/package/Torvane" \
  "$top/build/windows/wine-installer" || status=1
exit "$status"
