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
expect "share/icons/hicolor/scalable/apps/$id.svg"
expect "share/man/man1/Torvane.1"
if [ -n "${TORVANE_EXPECT_BINARY:-}" ]; then
  expect "bin/Torvane"
  # Only system libraries are linked, so the program needs no search path.
  if readelf -d "$prefix/bin/Torvane" | grep -Eq '\((RUNPATH|RPATH)\)'; then
    echo "bin/Torvane has a library search path:"
    readelf -d "$prefix/bin/Torvane" | grep -E '\((RUNPATH|RPATH)\)'
    status=1
  fi
  # A Qt built to reduce relocations (its qconfig.h defines
  # QT_REDUCE_RELOCATIONS, as Debian 12's does) binds its own data to itself,
  # so a copy of a Qt class's meta-object in the program is a second one that
  # qobject_cast does not know: the program's casts to Qt's classes fail (the
  # compute button is then never connected). A program compiled and linked as
  # position-independent code proper takes that data through the libraries
  # and has no such copy.
  qt_include="$(pkg-config --variable=includedir Qt6Core 2>/dev/null || true)"
  if grep -qs '^#define QT_REDUCE_RELOCATIONS' "$qt_include/QtCore/qconfig.h"; then
    copies="$(readelf -rW "$prefix/bin/Torvane" | awk '$3 ~ /_COPY$/ && /@Qt_/ {print $5}')"
    if [ -n "$copies" ]; then
      echo "bin/Torvane copies Qt's data into itself:"
      echo "$copies"
      status=1
    fi
  fi
fi

# Each icon has the size its folder names: the 16-colour drawing at 16 and
# 32 pixels, the smooth RGBA rendering of the scalable one above.
for size in 16 32 48 64 128 256; do
  png="share/icons/hicolor/${size}x${size}/apps/$id.png"
  expect "$png"
  [ -f "$prefix/$png" ] || continue
  read -r width height depth type < <(od -An -tu1 -j16 -N10 "$prefix/$png" |
    awk '{print ($1*16777216+$2*65536+$3*256+$4), ($5*16777216+$6*65536+$7*256+$8), $9, $10}')
  want="depth 8, type 6"
  if [ "$size" -le 32 ]; then want="depth 4, type 3"; fi
  if [ "$width x $height, depth $depth, type $type" != "$size x $size, $want" ]; then
    echo "wrong image: $png is $width x $height, depth $depth, type $type"
    status=1
  fi
done

# The entry names the installed icon and the program the package installs.
desktop="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || { echo "Icon= is not $id"; status=1; }
grep -qx "Exec=Torvane" "$desktop" || { echo "Exec= is not Torvane"; status=1; }
grep -qx "StartupNotify=true" "$desktop" || { echo "StartupNotify= is not true"; status=1; }
exit "$status"
