#!/usr/bin/env bash
# Builds the Debian package twice with dpkg-buildpackage, from two copies of
# the source at different paths, and checks that the two builds gave the same
# bytes; then runs lintian, hardening-check on the packaged executable, and
# checks what the package holds: the desktop entry, the icons, the manual page.
#
#   bash packaging/check-deb.sh [OUT_DIR]
#
# OUT_DIR, when given, receives the built .deb files (for the chroot check).
# The two builds run side by side, each with half of the cores.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/.." && pwd)"
out_dir="${1:-}"
id=io.github.torvane.Torvane
arch="$(dpkg --print-architecture)"
version="$(dpkg-parsechangelog -l "$top/debian/changelog" -SVersion)"
upstream="${version%-*}"
# dpkg-buildpackage would take the same time from the changelog; it is named
# here so that both builds certainly share it.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$top/debian/changelog" -STimestamp)"
export SOURCE_DATE_EPOCH

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The source as a fresh clone would have it: tracked files and new ones not
# ignored, without build trees.
copy_source() {
  mkdir -p "$1"
  if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$top" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do
        if [ -e "$top/$f" ]; then printf '%s\0' "$f"; fi
      done | tar -C "$top" --null -T - -cf - | tar -C "$1" -xf -
  else
    tar -C "$top" --exclude=./build --exclude='./obj-*' -cf - . | tar -C "$1" -xf -
  fi
}

jobs="$(nproc)"
half=$(((jobs + 1) / 2))
build_in() {
  local dir="$1/torvane-$upstream"
  copy_source "$dir"
  (cd "$dir" && DEB_BUILD_OPTIONS="parallel=$half" dpkg-buildpackage -us -uc -b) >"$1/build.log" 2>&1
}
pids=()
for side in a b; do
  build_in "$work/$side" &
  pids+=($!)
done
failed=0
for i in 0 1; do wait "${pids[$i]}" || failed=1; done
if [ "$failed" -ne 0 ]; then
  for side in a b; do
    echo "--- build $side"
    tail -n 25 "$work/$side/build.log" | cut -c1-300
  done
  exit 1
fi

# The distribution's flags and tools may warn where the project's build does
# not; shown, not failed on.
grep -h 'warning:' "$work/a/build.log" | sort -u | sed 's/^/package build: /' || true

status=0
deb="$work/a/torvane_${version}_${arch}.deb"
dbgsym="$work/a/torvane-dbgsym_${version}_${arch}.deb"
for f in "$deb" "$dbgsym"; do
  [ -f "$f" ] || { echo "not built: $(basename "$f")"; ls "$work/a"; exit 1; }
done

# Reproducible: both builds, at different paths, gave the same files.
for f in "$deb" "$dbgsym"; do
  name="$(basename "$f")"
  read -r sum_a _ < <(sha256sum "$work/a/$name")
  read -r sum_b _ < <(sha256sum "$work/b/$name")
  if [ "$sum_a" = "$sum_b" ]; then
    echo "reproducible: $sum_a  $name"
  else
    echo "NOT reproducible: $name: $sum_a against $sum_b"
    status=1
  fi
done

echo "--- lintian"
# Every tag is shown; errors and warnings fail the check.
if ! lintian --pedantic --display-info --fail-on error,warning "$work/a/torvane_${version}_${arch}.changes"; then
  echo "lintian reports errors or warnings"
  status=1
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
exe="$root/usr/bin/Torvane"

echo "--- hardening-check"
# Control-flow protection is not asked for: Debian 12's C start files
# (Scrt1.o, crti.o) carry no CET marking, so the linker can give it to no
# program built on Debian 12, and the distribution's flags do not ask for it.
hardening-check --nocfprotection "$exe" || status=1
if readelf -d "$exe" | grep -Eq '\((RUNPATH|RPATH)\)'; then
  echo "the packaged executable has a library search path:"
  readelf -d "$exe" | grep -E '\((RUNPATH|RPATH)\)'
  status=1
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || { echo "$1 is '$(field "$1")', not '$2'"; status=1; }
}
expect_field Package torvane
expect_field Version "$version"
expect_field Section math
expect_field Recommends qt6-wayland
depends="$(field Depends)"
for needed in qt6-qpa-plugins fonts-arphic-uming libqt6widgets6 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || { echo "Depends lacks $needed: $depends"; status=1; }
done
# The version block's description stays in the version block.
if field Description | grep -q "基础类"; then
  echo "the package description reuses the version block's text"
  status=1
fi

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
expect_path() {
  grep -qx "./$1" <<<"$contents" || { echo "package lacks /$1"; status=1; }
}
expect_path usr/bin/Torvane
expect_path usr/share/applications/$id.desktop
expect_path usr/share/metainfo/$id.metainfo.xml
expect_path usr/share/man/man1/Torvane.1.gz
expect_path usr/share/doc/torvane/copyright
expect_path usr/share/doc/torvane/changelog.Debian.gz
expect_path usr/share/icons/hicolor/scalable/apps/$id.svg
for size in 16 32 48 64 128 256; do
  png="usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  expect_path "$png"
  [ -f "$root/$png" ] || continue
  file -b "$root/$png" | grep -q "^PNG image data, $size x $size," ||
    { echo "/$png is $(file -b "$root/$png")"; status=1; }
done

# The desktop files as installed still validate, and the entry names what the
# package installs.
desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || status=1
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null || {
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
  status=1
}
for line in "Exec=Torvane" "Icon=$id" "StartupNotify=true"; do
  grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line"; status=1; }
done

bash "$here/check-manual-page.sh" "$root/usr/share/man/man1/Torvane.1.gz" || status=1

# The stripped executable keeps its version block; its debugging symbols are
# in the debug package, found by build id.
if ! readelf -p torvane_version "$exe" 2>/dev/null | grep -q "StringFileInfo.FileVersion=1, 0, 0, 1"; then
  echo "the packaged executable has no version block"
  status=1
fi
build_id="$(readelf -n "$exe" | sed -n 's/^ *Build ID: //p')"
dbgsym_contents="$(dpkg-deb -c "$dbgsym")"
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$dbgsym_contents" ||
  { echo "the debug package has no symbols for build id $build_id"; status=1; }

echo "installed size: $(field Installed-Size) KiB; .deb $(stat -c %s "$deb") bytes; Depends ($(tr ',' '\n' <<<"$depends" | grep -c .)): $depends"

if [ -n "$out_dir" ]; then
  mkdir -p "$out_dir"
  cp "$deb" "$dbgsym" "$out_dir/"
fi
exit "$status"
