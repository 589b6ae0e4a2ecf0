#!/usr/bin/env bash
# Validates an AppStream metainfo file offline, failing on warnings and errors.
#
#   bash packaging/validate-metainfo.sh FILE
#
# Torvane has no home page, and AppStream 1.0 warns of a missing one
# (url-homepage-missing); that one tag alone is lowered to a note. AppStream
# 0.16 does not know the tag, and refuses to override a tag it does not know,
# so there the file is validated as it is.
set -euo pipefail
file="$1"
lowered=(--override=url-homepage-missing=info)
if output="$(appstreamcli validate --no-net "${lowered[@]}" "$file" 2>&1)"; then
  exit 0
fi
if grep -q "issue tag 'url-homepage-missing' is not recognized" <<<"$output"; then
  exec appstreamcli validate --no-net "$file"
fi
echo "$output"
exit 1
