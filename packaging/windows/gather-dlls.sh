#!/usr/bin/env bash
# Gathers the Windows program and every DLL it needs into one folder, as a
# cross build has no windeployqt: the executable, Qt's Windows platform
# plugin and its native style plugin, and then, walking each file's imports
# (objdump -p) until none is new, the DLLs of Qt and of the compiler's runtime
# they name. A DLL found in neither is Windows' own only when mingw-w64 has
# an import library for it or it names one of Windows' API sets
# (api-ms-win-*, ext-ms-*); any other is an error, so that a folder missing a
# DLL is never written. The copies are stripped.
#
#   bash packaging/windows/gather-dlls.sh PROGRAM.exe QT_DIR OUT_DIR
set -euo pipefail
exe="$1" qt="$2" out="$3"
triplet=x86_64-w64-mingw32
objdump="$triplet-objdump"
strip="$triplet-strip"

fail() {
  echo "gather-dlls.sh: $*" >&2
  exit 1
}

# Where the DLLs come from: Qt's own, then the runtime of the compiler that
# built the program (its folder differs between releases: 12-posix, 14-posix).
search=("$qt/bin")
for runtime in libstdc++-6.dll libwinpthread-1.dll; do
  found="$("$triplet-g++-posix" -print-file-name="$runtime")"
  [ -f "$found" ] || fail "the compiler has no $runtime"
  search+=("$(dirname "$found")")
done
import_libs="/usr/$triplet/lib"

# The style plugin's name differs between Qt versions (qwindowsvistastyle,
# qmodernwindowsstyle): whichever Qt built.
styles=("$qt"/plugins/styles/*.dll)
[ -f "${styles[0]}" ] || fail "no style plugin in $qt/plugins/styles"
[ -f "$qt/plugins/platforms/qwindows.dll" ] || fail "no qwindows.dll in $qt/plugins/platforms"

rm -rf "$out"
mkdir -p "$out/platforms" "$out/styles"
cp "$exe" "$out/"
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "${styles[@]}" "$out/styles/"

find_dll() {
  local name="$1" dir match
  for dir in "${search[@]}"; do
    match="$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)"
    if [ -n "$match" ]; then
      echo "$match"
      return 0
    fi
  done
  return 1
}

declare -A seen=()
queue=("$out/$(basename "$exe")" "$out/platforms/qwindows.dll")
for style in "${styles[@]}"; do queue+=("$out/styles/$(basename "$style")"); done
while [ "${#queue[@]}" -gt 0 ]; do
  file="${queue[0]}"
  queue=("${queue[@]:1}")
  while read -r name; do
    key="${name,,}"
    [ -z "${seen[$key]:-}" ] || continue
    seen[$key]=1
    if dll="$(find_dll "$name")"; then
      cp "$dll" "$out/"
      queue+=("$out/$(basename "$dll")")
    elif [ -f "$import_libs/lib${key%.dll}.a" ] || [[ "$key" == api-ms-win-* || "$key" == ext-ms-* ]]; then
      continue
    else
      fail "$(basename "$file") imports $name, found neither beside Qt nor in the compiler's runtime"
    fi
  done < <("$objdump" -p "$file" | awk '$1 == "DLL" && $2 == "Name:" { print $3 }')
done

find "$out" -type f \( -iname '*.dll' -o -iname '*.exe' \) -exec "$strip" --strip-unneeded {} +
