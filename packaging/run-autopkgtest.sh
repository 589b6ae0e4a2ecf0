#!/usr/bin/env bash
# Runs the package's own tests (debian/tests) as Debian's CI runs them, with
# autopkgtest and its null runner: the source package and the .deb that
# `bash packaging/check-deb.sh DIR` left in DIR; the .deb and what the tests
# depend on are installed on this system, and the tests run against the
# installed program. Meant for a system made for the run (scripts/test-in-chroot.sh
# runs it in its fresh Debian, as root): what it installs stays installed.
#
#   bash packaging/run-autopkgtest.sh DIR
#
# Prints autopkgtest's summary, a line a test; when it fails, the end of its
# log and the log's path.
set -euo pipefail
dir="$(realpath "$1")"
shopt -s nullglob
dscs=("$dir"/torvane_*.dsc)
[ "${#dscs[@]}" -eq 1 ] ||
  { echo "run-autopkgtest.sh: not one source package in $dir (made by bash packaging/check-deb.sh $1)" >&2; exit 1; }
dsc="${dscs[0]}"
version="$(sed -n 's/^Version: //p' "$dsc")"
deb="$dir/torvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "run-autopkgtest.sh: no $deb beside $dsc" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/torvane-autopkgtest.XXXXXX")"
log="$work/autopkgtest.log"
status=0
autopkgtest --output-dir "$work/out" "$deb" "$dsc" -- null >"$log" 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
  sed 's/^/autopkgtest: /' "$work/out/summary"
  rm -rf "$work"
  exit 0
fi
# 2 is a test skipped, which is no pass either.
echo "autopkgtest: failed with status $status; the end of its log, $log:" >&2
tail -n 40 "$log" >&2
exit 1
