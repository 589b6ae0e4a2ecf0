# shellcheck shell=bash
# A private X desktop for one test or benchmark run: Xvfb on a free display,
# its own session bus, optionally the accessibility bus, and openbox with the
# configuration beside this file. Source it, then call desktop_start; every
# process it starts is ended when the calling shell exits.
#
#   desktop_start WORKDIR [atspi]
#
# exports DISPLAY, DBUS_SESSION_BUS_ADDRESS and the XDG directories (all under
# WORKDIR, so no setting of the user's reaches the program), and sets
# QT_QPA_PLATFORM=xcb with WAYLAND_DISPLAY unset. Set desktop_remove_dir to a
# directory to have it removed at the end as well.

desktop_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
desktop_groups=()

desktop_fail() {
  echo "desktop: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails the run
# when it has not succeeded within SECONDS.
wait_until() {
  local limit="$1"
  shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || desktop_fail "timed out after ${limit} s waiting for: $*"
    sleep 0.05
  done
}

# Each helper runs in its own process group, so that ending the group also ends
# what it spawned (the accessibility bus launcher starts a bus and a registry).
# desktop_spawn LOG COMMAND...: its output goes to LOG.
desktop_spawn() {
  local log="$1"
  shift
  setsid "$@" >"$log" 2>&1 &
  desktop_groups+=("$!")
}

desktop_stop() {
  local i pid
  for ((i = ${#desktop_groups[@]} - 1; i >= 0; i--)); do
    kill -TERM -- "-${desktop_groups[i]}" 2>/dev/null || true
  done
  for pid in "${desktop_groups[@]}"; do
    for _ in $(seq 1 40); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
  done
  desktop_groups=()
  if [ -n "${desktop_remove_dir:-}" ]; then
    rm -rf "$desktop_remove_dir"
  fi
}

find_atspi_launcher() {
  local candidate
  for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    if [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  command -v at-spi-bus-launcher
}

file_has_line() { [ -s "$1" ] && grep -q . "$1"; }

desktop_start() {
  local work="$1" with_atspi="${2:-}"
  trap desktop_stop EXIT
  trap 'exit 130' INT TERM

  mkdir -p "$work/config" "$work/cache" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER

  # -br: a black root, so a window not yet painted reads back as one colour.
  : >"$work/display"
  desktop_spawn "$work/xvfb.log" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br -noreset \
    3>"$work/display"
  wait_until 20 file_has_line "$work/display"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY

  : >"$work/bus"
  desktop_spawn "$work/dbus.log" dbus-daemon --session --nofork --print-address=3 3>"$work/bus"
  wait_until 20 file_has_line "$work/bus"
  DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
  export DBUS_SESSION_BUS_ADDRESS

  if [ "$with_atspi" = atspi ]; then
    local launcher
    launcher="$(find_atspi_launcher)" || desktop_fail "at-spi-bus-launcher not found"
    desktop_spawn "$work/atspi.log" "$launcher" --launch-immediately
    wait_until 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress
  fi

  desktop_spawn "$work/openbox.log" openbox --sm-disable --config-file "$desktop_dir/openbox-rc.xml"
  wait_until 20 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
