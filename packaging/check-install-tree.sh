#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop files land
# where desktops look for them, named after the application id.
set -euo pipefail
build="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
expect() {
  [ -f "$prefix/$1" ] || { echo "missing: $1"; status=1; }
}
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
expect "share/icons/hicolor/16x16/apps/$id.png"
expect "share/icons/hicolor/32x32/apps/$id.png"
expect "share/icons/hicolor/scalable/apps/$id.svg"
if [ -n "${TORVANE_EXPECT_BINARY:-}" ]; then expect "bin/Torvane"; fi

# Each icon has the size its folder names, in the 16 standard colours.
for size in 16 32; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || continue
  read -r width height depth type < <(od -An -tu1 -j16 -N10 "$png" |
    awk '{print ($1*16777216+$2*65536+$3*256+$4), ($5*16777216+$6*65536+$7*256+$8), $9, $10}')
  if [ "$width x $height, depth $depth, type $type" != "$size x $size, depth 4, type 3" ]; then
    echo "wrong image: $png is $width x $height, depth $depth, type $type"
    status=1
  fi
done

# The entry names the installed icon and the program the package installs.
desktop="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || { echo "Icon= is not $id"; status=1; }
grep -qx "Exec=Torvane" "$desktop" || { echo "Exec= is not Torvane"; status=1; }
exit "$status"
