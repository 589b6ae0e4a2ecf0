#!/usr/bin/env bash
# The committed icon files are exactly what make_app_icon.py draws.
set -euo pipefail
icons="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && python3 "$icons/make_app_icon.py")
status=0
for f in "$scratch"/*; do
  f="$(basename "$f")"
  cmp -s "$scratch/$f" "$icons/$f" || { echo "stale: $f (run make_app_icon.py in its folder)"; status=1; }
done
for f in app_icon.cpp app_icon.ico app_icon.svg app_icon_16.png app_icon_32.png app_icon_48.png app_icon_64.png \
  app_icon_128.png app_icon_256.png; do
  [ -f "$scratch/$f" ] || { echo "make_app_icon.py no longer writes $f"; status=1; }
done
exit "$status"
