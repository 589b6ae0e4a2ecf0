#!/usr/bin/env bash
# The project's own scripts on the inputs they must judge: which archive the
# machine's apt sources name, a release install-deps.sh does not know, the
# metainfo validator's one lowered tag, a chroot that cannot be made, and the
# Windows build's Qt cache after builds that did not end well.
# The cases that replace /etc/os-release (in a private mount namespace) or
# run debootstrap need root, and are skipped without it.
#
#   bash tests/scripts/scripts_test.sh
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0 skipped=0 cases=0

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
skip() { skipped=$((skipped + 1)); echo "skipped: $1"; }
expect() { # NAME GOT WANT
  if [ "$2" = "$3" ]; then pass; else fail "$1: got '$2', want '$3'"; fi
}
expect_failure() { # NAME STATUS
  if [ "$2" -ne 0 ]; then pass; else fail "$1: passed"; fi
}
is_root() { [ "$(id -u)" -eq 0 ]; }

# --- the archive debootstrap is given: the machine's own, never its security
# archive, updates, backports, a source-only or a disabled entry
mirror_case() { # NAME WANT FILE=CONTENT...
  local name="$1" want="$2" dir="$work/apt-$((++cases))" entry
  shift 2
  mkdir -p "$dir/sources.list.d"
  for entry in "$@"; do printf '%b' "${entry#*=}" >"$dir/${entry%%=*}"; done
  expect "mirror: $name" "$(. "$top/scripts/chroot-lib.sh" && chroot_host_mirror "$dir")" "$want"
}
security='Types: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\nComponents: main\n'
main='Types: deb\n# a comment inside the stanza\nURIs: http://archive.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\n'
mirror_case "deb822, security second" http://archive.example/debian "sources.list.d/debian.sources=$main\n$security"
mirror_case "deb822, security first" http://archive.example/debian "sources.list.d/debian.sources=$security\n$main"
mirror_case "deb822, disabled stanza" http://second.example/debian \
  "sources.list.d/a.sources=Enabled: no\nTypes: deb\nURIs: http://first.example/debian\nSuites: bookworm\n\nTypes: deb deb-src\nURIs: http://second.example/debian\nSuites: bookworm\n"
mirror_case "deb822, sources only" "" "sources.list.d/a.sources=Types: deb-src\nURIs: http://archive.example/debian\nSuites: bookworm\n"
mirror_case "one-line, options and security first" http://archive.example/debian \
  "sources.list=# deb http://commented.example/debian bookworm main\ndeb [arch=amd64 signed-by=/k.gpg] http://security.example/debian-security bookworm-security main\ndeb-src http://src.example/debian bookworm main\n  deb [trusted=yes] http://archive.example/debian bookworm main\n"
mirror_case "one-line, unclosed options" "" "sources.list=deb [arch=amd64 http://archive.example/debian bookworm main\n"
mirror_case "one-line before deb822" http://list.example/debian \
  "sources.list.d/x.list=deb http://list.example/debian trixie main\n" "sources.list.d/y.sources=$main"
mirror_case "nothing" ""

# --- install-deps.sh on a release it does not know: one line naming it and
# the supported releases, a failing status, and no package manager called
# (a private mount namespace, so that the file put over /etc/os-release is
# seen by nothing else; inside a chroot, whose root is no mount, there is none)
if is_root && unshare --mount --propagation private true 2>/dev/null; then
  stub="$work/stub"
  mkdir -p "$stub"
  for tool in apt-get dpkg-query sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$work" >"$stub/$tool"
    chmod +x "$stub/$tool"
  done
  release_case() { # NAME WANT-IN-LINE OS-RELEASE-CONTENT|-
    local name="$1" want="$2" fake="$work/os-release" out status=0
    rm -f "$work/called"
    if [ "$3" = "-" ]; then
      # no /etc/os-release at all: an empty folder mounted over /etc's
      fake="$work/no-etc"
      mkdir -p "$fake"
      out="$(unshare --mount --propagation private bash -c 'mount --bind "$1" /etc && PATH="$2:$PATH" bash "$3"' _ \
        "$fake" "$stub" "$top/scripts/install-deps.sh" 2>&1 >/dev/null)" || status=$?
    else
      printf '%b' "$3" >"$fake"
      out="$(unshare --mount --propagation private bash -c 'mount --bind "$1" /etc/os-release && PATH="$2:$PATH" bash "$3" --test' _ \
        "$fake" "$stub" "$top/scripts/install-deps.sh" 2>&1 >/dev/null)" || status=$?
    fi
    expect "unknown release: $name: status" "$status" 1
    expect "unknown release: $name: lines" "$(grep -c . <<<"$out")" 1
    case "$out" in
      *"$want"*"Debian 12 (bookworm) and Debian 13 (trixie)"*) pass ;;
      *) fail "unknown release: $name: said '$out'" ;;
    esac
    expect "unknown release: $name: package manager called" "$(cat "$work/called" 2>/dev/null)" ""
  }
  release_case "Ubuntu" "Ubuntu 24.04 LTS is not supported" \
    'PRETTY_NAME="Ubuntu 24.04 LTS"\nID=ubuntu\nVERSION_ID="24.04"\nID_LIKE=debian\n'
  release_case "Debian 11" "Debian GNU/Linux 11 (bullseye) is not supported" \
    'PRETTY_NAME="Debian GNU/Linux 11 (bullseye)"\nID=debian\nVERSION_ID="11"\n'
  release_case "Debian testing, no version" "Debian GNU/Linux forky/sid is not supported" \
    'PRETTY_NAME="Debian GNU/Linux forky/sid"\nID=debian\n'
  release_case "no os-release" "this system (no /etc/os-release) is not supported" -
else
  skip "install-deps.sh on unknown releases (needs root and a private mount namespace)"
fi

# --- the metainfo validator lowers the missing home page alone: the shipped
# file passes, the same file with any other warning fails
validate="$top/packaging/validate-metainfo.sh"
metainfo="$top/packaging/io.github.torvane.Torvane.metainfo.xml"
if command -v appstreamcli >/dev/null; then
  bash "$validate" "$metainfo" >/dev/null 2>&1
  expect "metainfo: the shipped file" "$?" 0
  sed 's|<category>Math</category>|<category>NoSuchCategory</category>|' "$metainfo" >"$work/warned.metainfo.xml"
  bash "$validate" "$work/warned.metainfo.xml" >/dev/null 2>&1
  expect_failure "metainfo: another warning (an unknown category)" "$?"
  sed 's|<name>Torvane</name>|<name>Torvane</nam>|' "$metainfo" >"$work/broken.metainfo.xml"
  bash "$validate" "$work/broken.metainfo.xml" >/dev/null 2>&1
  expect_failure "metainfo: broken XML" "$?"
else
  skip "metainfo validator (no appstreamcli)"
fi

# --- a chroot that cannot be made fails with one clear line and leaves
# nothing mounted or behind
if is_root && command -v debootstrap >/dev/null && [ -d "$top/../shared" ]; then
  mkdir -p "$work/chroots"
  out="$(TMPDIR="$work/chroots" TORVANE_DEBIAN_MIRROR=http://127.0.0.1:9/debian \
    bash "$top/scripts/test-in-chroot.sh" trixie </dev/null 2>&1)"
  expect "unreachable archive: status" "$?" 1
  case "$out" in
    *"cannot make a Debian trixie system from http://127.0.0.1:9/debian"*) pass ;;
    *) fail "unreachable archive: said '$out'" ;;
  esac
  expect "unreachable archive: left mounted" "$(findmnt --list --noheadings --output TARGET | grep -cF "$work/")" 0
  expect "unreachable archive: left behind" "$(ls -A "$work/chroots")" ""
else
  skip "a chroot that cannot be made (needs root, debootstrap and ../shared)"
fi

# --- the Windows build's Qt cache: a folder left by a build that was
# stopped (its process gone) is never taken for Qt, even when it looks whole,
# and is removed; a build that fails after writing files leaves nothing that
# looks cached
qt_cache="$work/qt-cache" qt_stubs="$work/qt-stubs"
true &
dead_pid=$!
wait "$dead_pid"
mkdir -p "$qt_cache/.building-$dead_pid/qt/lib/cmake/Qt6" "$qt_stubs"
touch "$qt_cache/.building-$dead_pid/qt/lib/cmake/Qt6/Qt6Config.cmake"
cat >"$qt_stubs/dpkg-query" <<'STUB'
#!/bin/sh
case "$*" in *qt6-base-dev*) echo 6.4.2+dfsg-10 ;; *) echo 12.2.0-14 ;; esac
STUB
cat >"$qt_stubs/apt-get" <<'STUB'
#!/bin/sh
case "$*" in *" source "*) mkdir -p qt6-base-6.4.2+dfsg && touch qt6-base-6.4.2+dfsg/CMakeLists.txt ;; esac
STUB
cat >"$qt_stubs/cmake" <<'STUB'
#!/bin/bash
for arg in "$@"; do
  case "$arg" in -DCMAKE_INSTALL_PREFIX=*) echo "${arg#*=}" >"$QT_STUB_PREFIX_FILE" ;; esac
done
if [ "$1" = --build ]; then
  prefix="$(cat "$QT_STUB_PREFIX_FILE")"
  mkdir -p "$prefix/lib/cmake/Qt6" && touch "$prefix/lib/cmake/Qt6/Qt6Config.cmake"
  exit 1
fi
STUB
chmod +x "$qt_stubs"/*
out="$(PATH="$qt_stubs:$PATH" QT_STUB_PREFIX_FILE="$work/qt-prefix" TORVANE_QT_CACHE="$qt_cache" \
  TORVANE_DEBIAN_MIRROR=http://127.0.0.1:9/debian bash "$top/scripts/windows-qt.sh" 2>/dev/null)"
expect_failure "Qt cache: a failed build" "$?"
expect "Qt cache: printed" "$out" ""
expect "Qt cache: left behind" "$(ls -A "$qt_cache")" ""

echo "scripts: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
