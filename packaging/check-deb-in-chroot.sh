#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 (bookworm) made by
# debootstrap, letting apt pull every dependency, then starts the desktop
# entry's Exec line there under Xvfb and waits for the window titled "w".
#
#   sudo bash packaging/check-deb-in-chroot.sh ../torvane_1.0.0.1-1_amd64.deb
#
# The package is what `dpkg-buildpackage -us -uc -b` leaves beside the source
# tree, or what `bash packaging/check-deb.sh OUT_DIR` leaves in OUT_DIR.
#
# Needs root, debootstrap and the network; takes minutes, so CI does not run
# it. TORVANE_DEBIAN_MIRROR chooses the mirror.
set -euo pipefail

deb="$(realpath "$1")"
mirror="${TORVANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
id=io.github.torvane.Torvane
[ "$(id -u)" -eq 0 ] || { echo "run as root (debootstrap and chroot need it)"; exit 1; }
command -v debootstrap >/dev/null || { echo "install debootstrap first"; exit 1; }

root="$(mktemp -d)"
xvfb_pid=""
app_pid=""
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
  # Remove the tree only once nothing of the host is mounted inside it.
  if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT

echo "==> debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 30 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
cp "$deb" "$root/root/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

log="$root.apt.log"
apt() {
  DEBIAN_FRONTEND=noninteractive in_root apt-get -o Dpkg::Use-Pty=0 "$@" >>"$log" 2>&1 ||
    { tail -n 40 "$log"; exit 1; }
}
echo "==> apt-get install ./$(basename "$deb")"
apt update -qq
echo "==> apt installs $(in_root apt-get install -s "/root/$(basename "$deb")" 2>/dev/null | grep -c '^Inst ') packages onto debootstrap's minimal base"
apt install -y -qq "/root/$(basename "$deb")"
# apt installs recommended packages too: the Wayland platform comes along.
in_root dpkg-query -W torvane qt6-qpa-plugins fonts-arphic-uming libqt6widgets6 qt6-wayland
[ -f "$root/usr/share/man/man1/Torvane.1.gz" ] || { echo "no manual page installed"; exit 1; }
# Only what the check itself needs: a display and a way to list windows.
apt install -y -qq --no-install-recommends xvfb x11-utils
rm -f "$log"

exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")"
read -r -a exec_argv <<<"$exec_line"
echo "==> Exec=$exec_line under Xvfb"
chroot "$root" Xvfb :71 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do in_root xwininfo -display :71 -root >/dev/null 2>&1 && break; sleep 0.1; done
chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY=:71 HOME=/root LANG=C.UTF-8 "${exec_argv[@]}" &
app_pid=$!
for _ in $(seq 100); do
  if in_root xwininfo -display :71 -root -tree 2>/dev/null | grep -q '"w": ("Torvane" "Torvane")'; then
    echo "==> window \"w\" is up"
    in_root xwininfo -display :71 -root -tree | grep '"w"'
    exit 0
  fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before its window appeared"; exit 1; }
  sleep 0.1
done
echo "no window \"w\" within 10 s"
exit 1
