#!/usr/bin/env bash
# The Windows build's emulator: runs one of its programs under Wine, in the
# prefix and on the X display the test run prepared (tests/wine/wine_session.sh),
# and gives back the program's exit status. A QtTest suite told to write its
# log to a file (-o FILE,txt: Wine leaves such a program's standard output
# behind) has that file shown as its output.
#
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail

if [ -z "${WINEPREFIX:-}" ] || [ ! -f "${WINEPREFIX}/system.reg" ]; then
  echo "run_under_wine.sh: no Wine prefix prepared; run the suites through scripts/test-windows.sh" >&2
  exit 1
fi

log=""
previous=""
for arg in "$@"; do
  if [ "$previous" = "-o" ] && [[ "$arg" == *,txt ]]; then log="${arg%,txt}"; fi
  previous="$arg"
done
if [ -n "$log" ]; then rm -f "$log"; fi

# The program's output goes through a file: the helpers Wine starts for a
# window program (its desktop, the services) inherit the program's output
# and outlive it by many seconds, and a test run waits for every holder of
# its pipe to let go.
output="$(mktemp)"
wine "$@" >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
if [ -n "$log" ]; then
  if [ -f "$log" ]; then cat "$log"; else echo "run_under_wine.sh: no log written to $log" >&2; fi
fi
exit "$status"
