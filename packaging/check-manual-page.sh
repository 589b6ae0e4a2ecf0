#!/usr/bin/env bash
# A manual page (plain or gzipped) renders, and neither man nor groff warns
# about it: the same reading lintian gives it.
#
#   bash packaging/check-manual-page.sh PAGE
set -euo pipefail
page="$1"
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  echo "$page: warnings from man:"
  echo "$warnings"
  exit 1
fi
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^EXIT STATUS" ||
  { echo "$page does not render: no EXIT STATUS section"; exit 1; }
