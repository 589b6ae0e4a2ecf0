# shellcheck shell=bash
# A fresh Wine for one test run: the private X desktop of the desktop test
# (Xvfb, openbox, its own session bus and XDG folders), a new 64-bit Wine
# prefix and home under WORKDIR, initialised quietly, and one wine server kept
# running for the whole run, so that each program started does not start its
# own. Source it, then call wine_start; all of it ends with the calling shell.
#
#   wine_start WORKDIR
#
# exports DISPLAY, WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES and HOME.
wine_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/desktop/desktop_session.sh
. "$wine_dir/../desktop/desktop_session.sh"

wine_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  desktop_stop
}

# wine_windows_path PATH: PATH as the Windows programs see it (drive Z: is /).
wine_windows_path() {
  local p="$1"
  printf 'Z:%s' "${p//\//\\}"
}

wine_start() {
  local work="$1"
  desktop_start "$work"
  trap wine_stop EXIT
  # The Windows programs choose their platform on their command line.
  unset QT_QPA_PLATFORM
  mkdir -p "$work/home"
  # No Mono or Gecko: nothing here needs .NET or HTML, and Wine would offer
  # to download them.
  export HOME="$work/home" WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >"$work/wineboot.log" 2>&1 || desktop_fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
  wait_until 120 test -f "$WINEPREFIX/system.reg"
  # The server wineboot started ends once idle; then one that stays, started
  # only now: once, with the server started before wineboot made the prefix,
  # wineboot could not load kernel32.dll.
  wineserver -w
  wineserver -p
}
