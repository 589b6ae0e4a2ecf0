#!/usr/bin/env bash
# The committed icon files are exactly what make_app_icon.py draws.
set -euo pipefail
icons="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && python3 "$icons/make_app_icon.py")
status=0
for f in app_icon.cpp app_icon_16.png app_icon_32.png app_icon.svg; do
  cmp -s "$scratch/$f" "$icons/$f" || { echo "stale: $f (run make_app_icon.py in its folder)"; status=1; }
done
exit "$status"
