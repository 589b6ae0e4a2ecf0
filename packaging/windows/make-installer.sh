#!/usr/bin/env bash
# Writes the Windows installer (NSIS, 64-bit) and the portable zip from the
# folder gather-dlls.sh filled:
#
#   bash packaging/windows/make-installer.sh FOLDER VERSION OUT_DIR [ICON.ico]
#
# gives OUT_DIR/Torvane-VERSION-setup.exe and OUT_DIR/Torvane-VERSION-windows-x64.zip
# (one folder, Torvane-VERSION, to unpack anywhere and run from). Both are
# unsigned.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="$(cd "$1" && pwd)" version="$2" out="$3" icon="${4:-}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
lists="$(mktemp -d)"
trap 'rm -rf "$lists"' EXIT

# NSIS reads "$" as the start of a variable; a literal one is "$$".
nsis_text() { printf '%s' "${1//\$/\$\$}"; }
windows_path() { local p="$1"; printf '%s' "${p//\//\\}"; }

# The installer writes each file of the folder and the uninstaller deletes
# each again, by name, then the subfolders, deepest first.
{
  while IFS= read -r dir; do
    rel="${dir#"$folder"}"
    echo "SetOutPath \"\$INSTDIR$(nsis_text "$(windows_path "$rel")")\""
    while IFS= read -r file; do
      echo "File \"$(nsis_text "$file")\""
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
  done < <(find "$folder" -type d | LC_ALL=C sort)
} >"$lists/install.nsh"
{
  while IFS= read -r file; do
    echo "Delete \"\$INSTDIR\\$(nsis_text "$(windows_path "${file#"$folder"/}")")\""
  done < <(find "$folder" -type f | LC_ALL=C sort)
  while IFS= read -r dir; do
    echo "RMDir \"\$INSTDIR\\$(nsis_text "$(windows_path "${dir#"$folder"/}")")\""
  done < <(find "$folder" -mindepth 1 -type d | LC_ALL=C sort -r)
} >"$lists/uninstall.nsh"

setup="$out/Torvane-$version-setup.exe"
icon_define=()
if [ -n "$icon" ]; then icon_define=("-DICON=$icon"); fi
makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DOUTFILE=$setup" \
  "-DINSTALL_FILES=$lists/install.nsh" "-DUNINSTALL_FILES=$lists/uninstall.nsh" \
  "${icon_define[@]}" "$here/torvane.nsi"

zip_name="Torvane-$version-windows-x64.zip"
mkdir "$lists/zip"
cp -r "$folder" "$lists/zip/Torvane-$version"
rm -f "$out/$zip_name"
(cd "$lists/zip" && find "Torvane-$version" | LC_ALL=C sort | zip -q -X -9 -@ "$out/$zip_name")
echo "$setup"
echo "$out/$zip_name"
