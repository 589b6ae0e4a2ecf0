#!/usr/bin/env bash
# Exec to first painted frame, and peak memory at that moment, of the plain Qt
# baseline dialog and of the calculator, in interleaved rounds on a private
# Xvfb with openbox (the desktop test's session, without the accessibility bus).
#
#   measure_first_frame.sh BUILD_DIR [ROUNDS]
#
# BUILD_DIR is a build with TORVANE_BENCH on (the release preset's build/release).
set -euo pipefail

if [ "$#" -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [ROUNDS]" >&2
  exit 2
fi
build="$(realpath "$1")"
rounds="${2:-21}"
here="$(cd "$(dirname "$0")" && pwd)"
probe="$build/bench/first_frame/first_frame_probe"
baseline="$build/bench/first_frame/baseline_dialog"
torvane="$build/app/Torvane"
for program in "$probe" "$baseline" "$torvane"; do
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 1; }
done

echo "machine: $(uname -srm), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "build:   $(grep -E '^CMAKE_(BUILD_TYPE|CXX_COMPILER):' "$build/CMakeCache.txt" | cut -d= -f2 | paste -sd' ')"
echo

work="$(mktemp -d)"
# shellcheck source=../../tests/desktop/desktop_session.sh
source "$here/../../tests/desktop/desktop_session.sh"
desktop_remove_dir="$work"
desktop_start "$work"
timeout --kill-after=5 900 "$probe" "$rounds" "$baseline" "$torvane" </dev/null
