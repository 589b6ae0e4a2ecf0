#!/usr/bin/env bash
# The Windows installer under Wine, as a user would meet it: installed
# silently in a fresh prefix, the installed program started from its folder
# under Program Files and used from outside on a private X display, then
# uninstalled silently (tests/wine/installer_test.py). The screenshots stay
# in OUT_DIR.
#
#   bash tests/wine/installer_test.sh SETUP.exe FOLDER OUT_DIR
#
# FOLDER is the folder the installer was made from: exactly its files must be
# installed, and none of them left after the uninstall.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
setup="$1" folder="$2" out="$3"
rm -rf "$out"
mkdir -p "$out"
# shellcheck source=tests/wine/wine_session.sh
. "$here/wine_session.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/torvane-installer.XXXXXX")"
desktop_remove_dir="$work"
wine_start "$work"
# Debian's own python3, with the gi module the desktop test's helpers import
# (a version manager's python3 first on PATH may lack it).
/usr/bin/python3 "$here/installer_test.py" "$setup" "$folder" "$out"
