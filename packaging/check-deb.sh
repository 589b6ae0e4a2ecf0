#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its name, its
# dependencies and its contents.
set -euo pipefail
build="$1"
id="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
deb="$out/torvane_1.0.0.1_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $(basename "$deb") among:"; ls "$out"; exit 1; }

status=0
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in qt6-qpa-plugins fonts-arphic-uming libqt6widgets6 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || { echo "Depends lacks $needed: $depends"; status=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = torvane ] || { echo "wrong package name"; status=1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.1 ] || { echo "wrong version"; status=1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for path in ./usr/bin/Torvane ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/$id.png \
  ./usr/share/icons/hicolor/32x32/apps/$id.png ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
  grep -qx "$path" <<<"$contents" || { echo "package lacks $path"; status=1; }
done

# The stripped executable in the package still carries its version block.
dpkg-deb -x "$deb" "$out/root"
if ! readelf -p torvane_version "$out/root/usr/bin/Torvane" 2>/dev/null |
  grep -q "StringFileInfo.FileVersion=1, 0, 0, 1"; then
  echo "the packaged executable has no version block"
  status=1
fi

# The version block's description stays in the version block.
if dpkg-deb -f "$deb" Description | grep -q "基础类"; then
  echo "the package description reuses the version block's text"
  status=1
fi
exit "$status"
