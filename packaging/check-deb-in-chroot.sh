#!/usr/bin/env bash
# Installs the Debian package into a clean Debian system made by debootstrap
# (Debian 12, bookworm, unless SUITE names another), letting apt pull every
# dependency, then starts the desktop entry's Exec line there under Xvfb and
# waits for the window titled "w". Where the source package lies beside the
# .deb (as check-deb.sh OUT_DIR leaves it), the package's own tests are run
# there too, with autopkgtest's null runner (packaging/run-autopkgtest.sh).
#
#   sudo bash packaging/check-deb-in-chroot.sh ../torvane_1.0.0.1-1_amd64.deb [SUITE]
#
# The package is what `dpkg-buildpackage -us -uc -b` leaves beside the source
# tree, or what `bash packaging/check-deb.sh OUT_DIR` leaves in OUT_DIR; it is
# installed into the release it was built on.
#
# Needs root, debootstrap and Debian's archive; takes minutes, so CI does not
# run it. The mirror is the one the machine's apt sources name, unless
# TORVANE_DEBIAN_MIRROR names another.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
deb="$(realpath "$1")"
suite="${2:-bookworm}"
id=io.github.torvane.Torvane
# shellcheck source=scripts/chroot-lib.sh
. "$here/../scripts/chroot-lib.sh"

chroot_begin "$suite"
cp "$deb" "$chroot_root/root/"
package="/root/$(basename "$deb")"

log="$chroot_root.apt.log"
apt() {
  DEBIAN_FRONTEND=noninteractive in_chroot apt-get -o Dpkg::Use-Pty=0 "$@" >>"$log" 2>&1 ||
    { tail -n 40 "$log"; rm -f "$log"; exit 1; }
}
echo "==> apt-get install ./$(basename "$deb")"
apt update -qq
echo "==> apt installs $(in_chroot apt-get install -s "$package" 2>/dev/null | grep -c '^Inst ') packages onto debootstrap's minimal base"
apt install -y -qq "$package"
# apt installs recommended packages too: the Wayland platform comes along.
in_chroot dpkg-query -W torvane qt6-qpa-plugins fonts-arphic-uming qt6-wayland
[ -f "$chroot_root/usr/share/man/man1/Torvane.1.gz" ] || { echo "no manual page installed"; exit 1; }
# Only what the check itself needs: a display and a way to list windows.
apt install -y -qq --no-install-recommends xvfb x11-utils
rm -f "$log"

exec_line="$(sed -n 's/^Exec=//p' "$chroot_root/usr/share/applications/$id.desktop")"
read -r -a exec_argv <<<"$exec_line"
echo "==> Exec=$exec_line under Xvfb"
# Both are ended with everything else running inside when the script ends.
in_chroot Xvfb :71 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 50); do in_chroot xwininfo -display :71 -root >/dev/null 2>&1 && break; sleep 0.1; done
in_chroot env DISPLAY=:71 "${exec_argv[@]}" &
app_pid=$!
up=0
for _ in $(seq 100); do
  if in_chroot xwininfo -display :71 -root -tree 2>/dev/null | grep -q '"w": ("Torvane" "Torvane")'; then
    echo "==> window \"w\" is up"
    in_chroot xwininfo -display :71 -root -tree | grep '"w"'
    up=1
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before its window appeared"; exit 1; }
  sleep 0.1
done
[ "$up" -eq 1 ] || { echo "no window \"w\" within 10 s"; exit 1; }
kill "$app_pid" 2>/dev/null || true

version="$(dpkg-deb -f "$deb" Version)"
dsc="$(dirname "$deb")/torvane_${version}.dsc"
if [ ! -f "$dsc" ]; then
  echo "==> no $(basename "$dsc") beside the .deb: autopkgtest not run"
  exit 0
fi
mkdir -p "$chroot_root/root/packages"
cp "$deb" "$dsc" "$(dirname "$deb")/torvane_${version%-*}.orig.tar.xz" \
  "$(dirname "$deb")/torvane_${version}.debian.tar.xz" "$chroot_root/root/packages/"
cp "$here/run-autopkgtest.sh" "$chroot_root/root/"
echo "==> autopkgtest"
apt install -y -qq --no-install-recommends autopkgtest
rm -f "$log"
start=$SECONDS
in_chroot bash /root/run-autopkgtest.sh /root/packages
echo "<== autopkgtest: $((SECONDS - start)) s"
