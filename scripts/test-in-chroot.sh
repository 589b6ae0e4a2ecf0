#!/usr/bin/env bash
# Runs the README's commands in a fresh Debian system, as a new user on that
# release would: debootstrap --variant=minbase, then git and a clone of this
# repository's commit (HEAD) with ../shared beside it, read-only; then the run
# command (without a display the program says so in one line), the test
# command, and the package the test command built tested as installed
# (autopkgtest). Prints how many packages each step installed and how long it
# took.
#
#   sudo bash scripts/test-in-chroot.sh [SUITE]     SUITE: trixie (default) or bookworm
#
# Needs root, debootstrap and Debian's archive; the tree and every mount are
# removed again however the script ends.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
suite="${1:-trixie}"
shared="$top/../shared"
# shellcheck source=scripts/chroot-lib.sh
. "$top/scripts/chroot-lib.sh"

[ -d "$shared" ] || { echo "no ../shared beside the source tree" >&2; exit 1; }
commit="$(git -C "$top" rev-parse HEAD)"

installed() { in_chroot dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }

# Each step runs in the background and is waited for, so that a kill of this
# script is acted on at once, not when the step ends.
step() {
  local name="$1" start=$SECONDS before pid status=0
  shift
  before="$(installed)"
  echo "==> $suite: $name"
  in_chroot "$@" &
  pid=$!
  wait "$pid" || status=$?
  echo "<== $suite: $name: $((SECONDS - start)) s, $(($(installed) - before)) packages installed"
  return "$status"
}

start=$SECONDS
chroot_begin "$suite"
echo "<== $suite: debootstrap: $((SECONDS - start)) s, $(installed) packages"

step "git" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ca-certificates git >/dev/null'
mkdir -p "$chroot_root/src"
git clone --quiet --no-checkout "$top" "$chroot_root/src/torvane"
git -C "$chroot_root/src/torvane" checkout --quiet --detach "$commit"
chroot_bind_ro "$shared" src/shared
echo "==> $suite: testing $commit"

# The run command, whose program finds no display here: it must say so in its
# one line and end with status 255. Then the install command.
step "run command" bash -c '
  cd /src/torvane &&
  bash scripts/install-deps.sh &&
  cmake --preset user >/dev/null &&
  cmake --build --preset user >/dev/null || exit 1
  output="$(env -u DISPLAY -u WAYLAND_DISPLAY build/user/app/Torvane 2>&1)" && status=0 || status=$?
  echo "Torvane without a display: status $status: $output"
  [ "$status" -eq 255 ] && [ "$(grep -c . <<<"$output")" -eq 1 ] || exit 1
  cmake --install build/user --prefix /tmp/torvane-install >/dev/null &&
  [ -x /tmp/torvane-install/bin/Torvane ] && [ -f /tmp/torvane-install/share/man/man1/Torvane.1 ] &&
  echo "installed: $(find /tmp/torvane-install -type f | wc -l) files" &&
  TORVANE_EXPECT_BINARY=1 bash packaging/check-install-tree.sh build/user io.github.torvane.Torvane'

# The Windows stage is left to the machine's own round, which keeps the whole
# CI run within its time; README.md says what of it was tried on Debian 13.
step "test command" bash -c 'cd /src/torvane && TORVANE_SKIP_WINDOWS=1 bash scripts/test-all.sh'
# The package the test command built, installed here as a user would install
# it, and its own tests run against it as Debian's CI runs them.
step "autopkgtest" bash -c 'cd /src/torvane && bash packaging/run-autopkgtest.sh build/deb'
echo "<== $suite: all: $((SECONDS - start)) s"
