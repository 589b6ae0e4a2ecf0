#!/usr/bin/env bash
# Builds the Debian source package as a maintainer would, from the upstream
# tarball of make-orig-tarball.sh and a copy of the source tree, with
# `dpkg-buildpackage -us -uc` (the suites that need no display run in it);
# unpacks the .dsc it made with `dpkg-source -x` at another path and builds
# that with nocheck, and checks that both builds gave the same bytes. Then
# runs lintian, hardening-check on the packaged executable, and checks what
# the package holds: the desktop entry, the icons, the manual page.
#
#   bash packaging/check-deb.sh [OUT_DIR]
#
# OUT_DIR, when given, receives the built .deb files and the source package
# (for the chroot check and packaging/run-autopkgtest.sh).
# Everything is built in a scratch folder; nothing is written beside the
# source tree. The release build in TORVANE_RELEASE_BUILD (build/release if
# unset), when there is one, must agree with the package on asserts and on the
# added hardening flags.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/.." && pwd)"
out_dir="${1:-}"
release_build="${TORVANE_RELEASE_BUILD:-$top/build/release}"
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
# ignored, without build trees; and the same files as a git tree, for the
# upstream tarball. The tree is written through a scratch index, so the
# repository's own index stays as it is.
source_files() {
  git -C "$top" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
      if [ -e "$top/$f" ]; then printf '%s\0' "$f"; fi
    done
}
copy_source() {
  mkdir -p "$1"
  source_files | tar -C "$top" --null -T - -cf - | tar -C "$1" -xf -
}
source_tree() {
  local index="$work/index"
  cp "$(git -C "$top" rev-parse --path-format=absolute --git-path index)" "$index"
  GIT_INDEX_FILE="$index" git -C "$top" add -A
  GIT_INDEX_FILE="$index" git -C "$top" write-tree
  rm -f "$index"
}

git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "check-deb.sh makes the upstream tarball with git: run it in the git tree"; exit 1; }
jobs="$(nproc)"
dsc="torvane_${version}.dsc"
# a: the documented way, in a copy of the tree with the upstream tarball
# beside it, source and binary packages, tests run.
mkdir -p "$work/a"
bash "$here/make-orig-tarball.sh" "$(source_tree)" "$work/a" >/dev/null
copy_source "$work/a/torvane-$upstream"
if ! (cd "$work/a/torvane-$upstream" &&
  DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$work/a/build.log" 2>&1; then
  echo "--- dpkg-buildpackage -us -uc"
  tail -n 40 "$work/a/build.log" | cut -c1-300
  exit 1
fi
# b: the source package unpacked at another path, built without tests.
mkdir -p "$work/b"
if ! (dpkg-source -x "$work/a/$dsc" "$work/b/torvane-$upstream" &&
  cd "$work/b/torvane-$upstream" &&
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b -Pnocheck) \
  >"$work/b/build.log" 2>&1; then
  echo "--- dpkg-source -x and dpkg-buildpackage -b with nocheck"
  tail -n 40 "$work/b/build.log" | cut -c1-300
  exit 1
fi

status=0
for f in "$dsc" "torvane_${upstream}.orig.tar.xz" "torvane_${version}.debian.tar.xz"; do
  [ -f "$work/a/$f" ] || { echo "dpkg-buildpackage -us -uc made no $f"; ls "$work/a"; exit 1; }
done
# The tests ran in the first build and not in the second.
summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/a/build.log" || true)"
if [ -n "$summary" ]; then
  echo "package build: $summary"
  grep -E '\*\*\*Skipped' "$work/a/build.log" | sed 's/ *\.\.\.*/ /; s/^/package build: /' || true
else
  echo "the package build ran no tests"
  status=1
fi
if grep -Eq '^[0-9]+% tests passed' "$work/b/build.log"; then
  echo "the build with nocheck ran the tests"
  status=1
fi
# Nor did it build them, which would need their build dependencies.
if grep -E ' -o tests/' "$work/b/build.log" >/dev/null; then
  echo "the build with nocheck built test programs"
  status=1
fi

# The distribution's flags and tools may warn where the project's build does
# not; shown, not failed on.
grep -h 'warning:' "$work/a/build.log" | sort -u | sed 's/^/package build: /' || true

deb="$work/a/torvane_${version}_${arch}.deb"
dbgsym="$work/a/torvane-dbgsym_${version}_${arch}.deb"
for f in "$deb" "$dbgsym"; do
  [ -f "$f" ] || { echo "not built: $(basename "$f")"; ls "$work/a"; exit 1; }
done

# Reproducible: both builds, at different paths, from the tree and from the
# unpacked source package, with tests and without, gave the same files.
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
# Every tag is shown; errors and warnings fail the check. One is left out:
# Debian 13's lintian validates the metainfo with AppStream 1.0, which warns
# that it names no home page, and Torvane has none; validate-metainfo.sh,
# below and in the package build's tests, lowers that one AppStream tag alone
# and fails on every other. Debian 12's lintian has no such check.
lintian_options=(--pedantic --display-info --fail-on error,warning)
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
  lintian_options+=(--suppress-tags appstream-metadata-validation-failed)
fi
if ! lintian "${lintian_options[@]}" "$work/a/torvane_${version}_${arch}.changes"; then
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
# Debian 13's hardening-check also looks for branch protection, arm64's
# counterpart of the control-flow protection checked below on amd64.
hardening_options=(--nocfprotection)
if [ "$arch" != arm64 ] && grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1 || true)"; then
  hardening_options+=(--nobranchprotection)
fi
hardening-check "${hardening_options[@]}" "$exe" || status=1
# Stack clash protection cannot be seen in this executable: GCC probes only a
# stack frame larger than a page, and no function here has one; and the probe
# loop GCC 12 writes on x86-64 (cmp rsp,r11; jne) is not a pattern
# hardening-check knows, so it says "unknown" either way. What the compiler
# recorded of its options in every compile unit of the debugging symbols is
# checked instead. -fcf-protection is required there too on amd64, so that the
# program's own code is marked once the start files are.
build_id="$(readelf -n "$exe" | sed -n 's/^ *Build ID: //p')"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
debug_file="$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
required=(-fstack-clash-protection)
if [ "$arch" = amd64 ]; then required+=(-fcf-protection); fi
if [ -f "$debug_file" ]; then
  producers="$(readelf --debug-dump=info "$debug_file" 2>/dev/null |
    sed -n 's/.*DW_AT_producer.*: \(GNU .*\)$/\1/p')"
  units="$(grep -c . <<<"$producers" || true)"
  for flag in "${required[@]}"; do
    without="$(grep -cv -- " $flag\b" <<<"$producers" || true)"
    if [ "$units" -eq 0 ] || [ "$without" -ne 0 ]; then
      echo "$flag: missing in $without of $units compile units"
      status=1
    else
      echo "$flag: in all $units compile units"
    fi
  done
fi
if readelf -d "$exe" | grep -Eq '\((RUNPATH|RPATH)\)'; then
  echo "the packaged executable has a library search path:"
  readelf -d "$exe" | grep -E '\((RUNPATH|RPATH)\)'
  status=1
fi

echo "--- asserts"
# The package is built as the release build is, with the asserts compiled out
# (NDEBUG); an executable that kept one imports __assert_fail, and the path of
# the source file it names.
assert_state() {
  if nm -D --undefined-only "$1" | grep -E ' __assert_fail(@|$)' >/dev/null; then
    echo "asserts kept"
  else
    echo "asserts compiled out"
  fi
}
package_asserts="$(assert_state "$exe")"
echo "package: $package_asserts"
[ "$package_asserts" = "asserts compiled out" ] || status=1
if [ -x "$release_build/app/Torvane" ]; then
  release_asserts="$(assert_state "$release_build/app/Torvane")"
  echo "release build: $release_asserts"
  [ "$release_asserts" = "$package_asserts" ] || { echo "the package and the release build disagree"; status=1; }
  # The release build has no debugging symbols: its compile commands say.
  for flag in "${required[@]}"; do
    python3 - "$release_build/compile_commands.json" "$flag" <<'PY' || status=1
import json, re, sys
commands = json.load(open(sys.argv[1]))
flag = re.compile(r"(^|\s)" + re.escape(sys.argv[2]) + r"(=\S*)?(\s|$)")
without = [c["file"] for c in commands if not flag.search(c["command"])]
print(f"release build: {sys.argv[2]}: in {len(commands) - len(without)} of {len(commands)} compile commands")
sys.exit(1 if without or not commands else 0)
PY
  done
else
  echo "release build: not built, not compared ($release_build)"
fi
if grep -aF "$work/" "$exe" >/dev/null; then
  echo "the packaged executable names its build folder"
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
bash "$here/validate-metainfo.sh" "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null || {
  bash "$here/validate-metainfo.sh" "$root/usr/share/metainfo/$id.metainfo.xml"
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
dbgsym_contents="$(dpkg-deb -c "$dbgsym")"
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$dbgsym_contents" ||
  { echo "the debug package has no symbols for build id $build_id"; status=1; }

echo "installed size: $(field Installed-Size) KiB; .deb $(stat -c %s "$deb") bytes; Depends ($(tr ',' '\n' <<<"$depends" | grep -c .)): $depends"

if [ -n "$out_dir" ]; then
  mkdir -p "$out_dir"
  cp "$deb" "$dbgsym" "$work/a/$dsc" "$work/a/torvane_${upstream}.orig.tar.xz" \
    "$work/a/torvane_${version}.debian.tar.xz" "$out_dir/"
fi
exit "$status"
