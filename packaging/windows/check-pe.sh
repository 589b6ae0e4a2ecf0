#!/usr/bin/env bash
# Checks the Windows executable as hardening-check does the Linux one: a
# window program (no console), relocatable for address space layout
# randomisation with high entropy, data execution prevention, the stack
# protector's runtime linked, the icon and the version resource of VERSION.
#
#   bash packaging/windows/check-pe.sh PROGRAM.exe VERSION
set -euo pipefail
exe="$1" version="$2"
headers="$(x86_64-w64-mingw32-objdump -p "$exe")"
sections="$(x86_64-w64-mingw32-objdump -h "$exe")"
resources="$(x86_64-w64-mingw32-windres -i "$exe" -O rc | grep -v -E '^[[:space:]]*(0x|$)')"
status=0
expect() {
  if grep -q -E "$2" <<<"$3"; then echo "$1: yes"; else echo "$1: NO" >&2; status=1; fi
}
expect "window subsystem" '^Subsystem[[:space:]]+0+2[[:space:]]' "$headers"
expect "ASLR (dynamic base)" '^[[:space:]]+DYNAMIC_BASE$' "$headers"
expect "ASLR with high entropy" '^[[:space:]]+HIGH_ENTROPY_VA$' "$headers"
expect "DEP (NX compatible)" '^[[:space:]]+NX_COMPAT$' "$headers"
expect "relocations kept" '[[:space:]]\.reloc[[:space:]]' "$sections"
expect "stack protector" 'DLL Name: libssp-0\.dll' "$headers"
expect "icon" 'RT_GROUP_ICON' "$resources"
expect "version $version" "^ FILEVERSION ${version//./, }\$" "$resources"
exit "$status"
