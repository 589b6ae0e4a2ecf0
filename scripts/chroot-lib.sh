# shellcheck shell=bash
# Making a fresh Debian system with debootstrap, mounting what programs inside
# it need, and taking it all down again on every way out. Sourced by
# scripts/test-in-chroot.sh and packaging/check-deb-in-chroot.sh.
#
#   chroot_begin SUITE      debootstrap --variant=minbase SUITE into a new
#                           folder ($chroot_root), with /proc, /dev, /dev/pts
#                           and /dev/shm mounted; undone when the script ends,
#                           however it ends (an error, Ctrl+C, a kill)
#   chroot_bind_ro DIR PATH DIR made visible, read-only, at PATH inside
#   in_chroot CMD...        CMD inside, with a clean environment (but CI and
#                           DEBIAN_FRONTEND)
#
# The mirror is the one this machine's own apt sources name, unless
# TORVANE_DEBIAN_MIRROR names another.

chroot_root=""
chroot_mounts=()

# The first Debian archive (not its security archive, nor updates or
# backports) that the machine's apt sources name, as apt itself reads them
# (one-line and deb822 entries, options, disabled entries); APT_DIR is
# /etc/apt unless given.
chroot_host_mirror() {
  local apt_dir="${1:-/etc/apt}"
  # shellcheck disable=SC2016  # apt's own placeholders
  apt-get indextargets -o Dir::Etc="$apt_dir" --no-release-info --format '$(REPO_URI) $(RELEASE)' \
    'Target-Of: deb' |
    awk '$1 ~ /^(https?|file):/ && $2 !~ /-(security|updates|backports|proposed-updates)$/ &&
         $2 !~ /\// { sub(/\/$/, "", $1); print $1; exit }'
}

chroot_mirror() {
  if [ -n "${TORVANE_DEBIAN_MIRROR:-}" ]; then
    echo "$TORVANE_DEBIAN_MIRROR"
  else
    chroot_host_mirror
  fi
}

# Every process whose root is inside the chroot: those the script started
# there, and whatever they left running.
chroot_processes() {
  local link pid
  for link in /proc/[0-9]*/root; do
    pid="${link#/proc/}"
    pid="${pid%/root}"
    if [ "$(readlink "$link" 2>/dev/null)" = "$chroot_root" ]; then echo "$pid"; fi
  done
}

# What is mounted at the chroot's root or under it.
chroot_mounted() {
  findmnt --list --noheadings --output TARGET |
    awk -v root="$chroot_root" '$0 == root || index($0, root "/") == 1'
}

chroot_end() {
  local status=$? pids i mount_point signal
  trap - EXIT INT TERM
  [ -n "$chroot_root" ] || exit "$status"
  for signal in TERM KILL; do
    pids="$(chroot_processes)"
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086  # one pid a word
    kill -s "$signal" $pids 2>/dev/null || true
    for _ in $(seq 30); do
      [ -n "$(chroot_processes)" ] || break
      sleep 0.1
    done
  done
  for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do
    mount_point="${chroot_mounts[i]}"
    if mountpoint -q "$mount_point"; then
      umount "$mount_point" 2>/dev/null || umount --lazy "$mount_point" || true
    fi
  done
  # Remove the tree only once nothing of the host is mounted inside it.
  if [ -z "$(chroot_mounted)" ]; then
    rm -rf --one-file-system "$chroot_root"
  else
    echo "left mounted under $chroot_root:" >&2
    chroot_mounted >&2
    status=1
  fi
  exit "$status"
}

# chroot_mount PATH ARG...: mount ARG... at PATH inside.
chroot_mount() {
  local target="$chroot_root/$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  chroot_mounts+=("$target")
  # Where the host's mounts are shared, what is mounted under a bind of them
  # would appear on the host too.
  mount --make-private "$target"
}

chroot_bind_ro() {
  chroot_mount "$2" --bind "$1"
  mount -o remount,bind,ro "$chroot_root/$2"
}

# The environment inside is made anew; of the caller's, only CI and apt's
# DEBIAN_FRONTEND are carried in.
in_chroot() {
  chroot "$chroot_root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI="$CI"} \
    ${DEBIAN_FRONTEND:+DEBIAN_FRONTEND="$DEBIAN_FRONTEND"} "$@"
}

chroot_begin() {
  local suite="$1" mirror log
  [ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap, mount and chroot need it" >&2; exit 1; }
  command -v debootstrap >/dev/null || { echo "debootstrap is not installed" >&2; exit 1; }
  mirror="$(chroot_mirror)"
  [ -n "$mirror" ] || {
    echo "no Debian archive found in /etc/apt/sources.list or /etc/apt/sources.list.d; set TORVANE_DEBIAN_MIRROR" >&2
    exit 1
  }
  chroot_root="$(mktemp -d "${TMPDIR:-/var/tmp}/torvane-$suite.XXXXXX")"
  # apt fetches as its own user, who must reach the folders inside.
  chmod 755 "$chroot_root"
  trap chroot_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  log="$chroot_root.debootstrap.log"
  echo "==> debootstrap --variant=minbase $suite from $mirror"
  if ! debootstrap --variant=minbase "$suite" "$chroot_root" "$mirror" >"$log" 2>&1; then
    echo "cannot make a Debian $suite system from $mirror: $(grep -E '^E:' "$log" | tail -n 1)" >&2
    tail -n 20 "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  # The root a mount of its own, as on a booted system: programs inside can
  # then make private mount namespaces.
  chroot_mount "" --bind "$chroot_root"
  chroot_mount proc -t proc proc
  chroot_mount dev --bind /dev
  chroot_mount dev/pts --bind /dev/pts
  chroot_mount dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  # No service is started by a package's installation inside.
  printf '#!/bin/sh\nexit 101\n' >"$chroot_root/usr/sbin/policy-rc.d"
  chmod 755 "$chroot_root/usr/sbin/policy-rc.d"
}
