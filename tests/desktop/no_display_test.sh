#!/usr/bin/env bash
# Start-up without a display: no display named at all, and a display number
# with no server behind it. Each must end with status 255 (not an abort),
# nothing on standard output and exactly one line on standard error, whatever
# arguments the program is given.
#
#   no_display_test.sh EXECUTABLE
set -uo pipefail

executable="$1"
failures=0
ulimit -c 0  # an abort is a failure here; keep no core file of it

# A display number that nothing answers on.
free_display() {
  local n
  for n in $(seq 90 200); do
    if ! timeout 5 xdpyinfo -display ":$n" >/dev/null 2>&1; then
      echo ":$n"
      return 0
    fi
  done
  return 1
}

# expect_no_display_exit WHAT ENV-SETTING... [-- ARGUMENT...]
expect_no_display_exit() {
  local what="$1"
  shift
  local settings=() arguments=()
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  arguments=("$@")
  local out err status
  out="$(mktemp)"
  err="$(mktemp)"
  timeout --kill-after=5 20 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
    "$executable" "${arguments[@]}" </dev/null >"$out" 2>"$err"
  status=$?
  local lines
  lines="$(wc -l <"$err")"
  if [ "$status" -ne 255 ] || [ -s "$out" ] || [ "$lines" -ne 1 ]; then
    echo "FAIL ${what}: status ${status}, ${lines} line(s) on stderr:"
    sed 's/^/  | /' "$err"
    failures=$((failures + 1))
  else
    echo "PASS ${what}: $(cat "$err")"
  fi
  rm -f "$out" "$err"
}

expect_no_display_exit "no display" -u DISPLAY
expect_no_display_exit "no display, Qt's options given" -u DISPLAY -- -platform offscreen \
  -stylesheet none.qss --help
display="$(free_display)" || { echo "FAIL: no free display number"; exit 1; }
expect_no_display_exit "display ${display} without a server" DISPLAY="$display"
# Where X does not answer, a Wayland compositor would do; one that does not
# answer either leaves the same refusal.
expect_no_display_exit "no display, a Wayland socket without a compositor" -u DISPLAY \
  WAYLAND_DISPLAY=wayland-torvane-nobody
[ "$failures" -eq 0 ]
