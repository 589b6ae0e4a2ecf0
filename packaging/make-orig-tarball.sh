#!/usr/bin/env bash
# Makes the upstream tarball of the Debian source package from the committed
# tree: git archive of HEAD without debian/ (export-ignore in .gitattributes),
# everything under torvane-VERSION/, compressed with xz.
#
#   bash packaging/make-orig-tarball.sh [TREE-ISH [OUT_DIR]]
#
# writes OUT_DIR/torvane_VERSION.orig.tar.xz. OUT_DIR is the folder holding the
# source tree unless given: where dpkg-buildpackage, run in the source tree,
# looks for it. TREE-ISH is HEAD unless given. The same commit always gives the
# same bytes: git archive dates every file with the commit's time.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
treeish="${1:-HEAD}"
out_dir="${2:-$(dirname "$top")}"

# The version is the project's own; the packaging must package that one.
version="$(git -C "$top" show "$treeish:CMakeLists.txt" |
  sed -n 's/^project(Torvane VERSION \([0-9.]*\).*/\1/p')"
[ -n "$version" ] || { echo "no project version in CMakeLists.txt of $treeish" >&2; exit 1; }
packaged="$(git -C "$top" show "$treeish:debian/changelog" | dpkg-parsechangelog -l- -SVersion)"
if [ "${packaged%-*}" != "$version" ]; then
  echo "debian/changelog packages ${packaged%-*}, CMakeLists.txt says $version" >&2
  exit 1
fi

tarball="$out_dir/torvane_$version.orig.tar.xz"
mkdir -p "$out_dir"
partial="$(mktemp "$tarball.XXXXXX")"
trap 'rm -f "$partial"' EXIT
git -C "$top" archive --format=tar --prefix="torvane-$version/" "$treeish" | xz -6 -T1 -c >"$partial"
if tar -tJf "$partial" | grep "^torvane-$version/debian/" >/dev/null; then
  echo "the tarball holds debian/: .gitattributes no longer leaves it out" >&2
  exit 1
fi
chmod 644 "$partial"
mv "$partial" "$tarball"
echo "$tarball"
