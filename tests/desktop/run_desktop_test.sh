#!/usr/bin/env bash
# The desktop test: the real executable on Xvfb with openbox and the
# accessibility bus, driven from outside by desktop_scenario.py and the rounds
# beside it.
#
#   run_desktop_test.sh EXECUTABLE OUTPUT_DIR [ROUND...]
#
# Screenshots, and what the screen reader said, go to OUTPUT_DIR; with round
# names, only those rounds run. Needs no standard input; every process it starts
# ends with it, and every wait has a time limit.
set -euo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 EXECUTABLE OUTPUT_DIR [ROUND...]" >&2
  exit 2
fi
executable="$(realpath "$1")"
out_dir="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out_dir"

# A python3 that has the AT-SPI bindings (a version manager's python3 first on
# PATH may lack the system's gi module).
python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    python="$candidate"
    break
  fi
done
[ -n "$python" ] || { echo "desktop: no python3 with gi and Atspi 2.0" >&2; exit 1; }

work="$(mktemp -d)"
# shellcheck source=desktop_session.sh
source "$here/desktop_session.sh"
desktop_remove_dir="$work"
desktop_start "$work" atspi

# Qt registers with the accessibility bus only when told to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout --kill-after=5 170 "$python" "$here/desktop_scenario.py" "$executable" "$out_dir" "$@" \
  </dev/null
