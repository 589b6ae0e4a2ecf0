#!/usr/bin/env bash
# The project's own scripts on the inputs they must judge: which archive the
# machine's apt sources name, install-deps.sh's apt calls (the frontend
# through sudo, one line a step, the log of a failed step) and the releases
# it tries or refuses, the frontend carried into a chroot, the metainfo
# validator's one lowered tag, a chroot that cannot be made, and the Windows
# build's Qt cache after builds that did not end well. The cases that replace
# /etc/os-release (in a private mount namespace) or run debootstrap need root,
# and are skipped without it.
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
  expect "mirror: $name" "$(. "$top/scripts/chroot-lib.sh" && chroot_host_mirror "$dir" 2>/dev/null)" "$want"
}
security='Types: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\nComponents: main\n'
main='Types: deb\n# a comment inside the stanza\nURIs: http://archive.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\n'
mirror_case "deb822, security second" http://archive.example/debian "sources.list.d/debian.sources=$main\n$security"
mirror_case "deb822, security first" http://archive.example/debian "sources.list.d/debian.sources=$security\n$main"
mirror_case "deb822, disabled stanza" http://second.example/debian \
  "sources.list.d/a.sources=Enabled: no\nTypes: deb\nURIs: http://first.example/debian\nSuites: bookworm\nComponents: main\n\nTypes: deb deb-src\nURIs: http://second.example/debian\nSuites: bookworm\nComponents: main\n"
mirror_case "deb822, sources only" "" "sources.list.d/a.sources=Types: deb-src\nURIs: http://archive.example/debian\nSuites: bookworm\nComponents: main\n"
mirror_case "one-line, options and security first" http://archive.example/debian \
  "sources.list=# deb http://commented.example/debian bookworm main\ndeb [arch=amd64 signed-by=/k.gpg] http://security.example/debian-security bookworm-security main\ndeb-src http://src.example/debian bookworm main\n  deb [trusted=yes] http://archive.example/debian bookworm main\n"
mirror_case "one-line, unclosed options" "" "sources.list=deb [arch=amd64 http://archive.example/debian bookworm main\n"
mirror_case "one-line before deb822" http://list.example/debian \
  "sources.list.d/x.list=deb http://list.example/debian trixie main\n" "sources.list.d/y.sources=$main"
mirror_case "nothing" ""

# --- install-deps.sh against a package manager of stubs: every apt-get call
# is written down with the DEBIAN_FRONTEND it saw, and prints as much as dpkg
# does. sudo's stub starts its command with an empty environment, as sudo's
# env_reset does; id's says the uid in $work/uid.
stub="$work/stub"
mkdir -p "$stub" "$work/tmp"
write_stub() { # NAME BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$stub/$1"
  chmod +x "$stub/$1"
}
write_stub apt-get "case \" \$* \" in *' -s '*) echo 'Inst a'; echo 'Inst b'; exit 0 ;; esac
echo \"DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-unset} \$*\" >>'$work/apt-calls'
for i in \$(seq 300); do echo \"Unpacking package\$i ...\"; done
case \" \$* \" in *' install '*) if [ -e '$work/install-fails' ]; then echo 'E: Unable to locate package x'; exit 100; fi ;; esac"
write_stub dpkg-query 'exit 1'
write_stub sudo 'exec env -i PATH="$PATH" "$@"'
write_stub id "if [ \"\$1\" = -u ]; then cat '$work/uid'; else exec /usr/bin/id \"\$@\"; fi"
write_stub locale 'echo de_DE.utf8'
install_deps() { # ARG...: install-deps.sh with the stubs; stdout in $work/out, stderr in $work/err
  rm -f "$work/apt-calls"
  TMPDIR="$work/tmp" PATH="$stub:$PATH" bash "$top/scripts/install-deps.sh" "$@" >"$work/out" 2>"$work/err"
}

# Run as root or through sudo, apt is told to ask nothing, and what it prints
# stays in the log: one line a step, and the log removed after.
for uid in 0 1000; do
  echo "$uid" >"$work/uid"
  install_deps --test
  expect "uid $uid: status" "$?" 0
  expect "uid $uid: apt's frontend" "$(cut -d' ' -f1 "$work/apt-calls" | sort -u)" DEBIAN_FRONTEND=noninteractive
  expect "uid $uid: apt-get calls" "$(grep -Eo ' (update|install)( |$)' "$work/apt-calls" | tr -d ' ' | paste -sd,)" update,install
  expect "uid $uid: lines printed" "$(sed 's/[0-9][0-9]* packages,/N packages,/' "$work/out")" "install-deps.sh: updating the package lists
install-deps.sh: installing N packages, 2 with what they need"
  expect "uid $uid: on stderr" "$(cat "$work/err")" ""
  expect "uid $uid: log left" "$(ls -A "$work/tmp")" ""
done
# A step that fails names itself and its log, shows the log's end, and keeps it.
touch "$work/install-fails"
install_deps
expect_failure "failed install: status" "$?"
log="$(ls "$work/tmp"/torvane-install-deps.*.log 2>/dev/null)"
expect "failed install: first line" "$(head -n 1 "$work/err" | sed 's/[0-9][0-9]* packages,/N packages,/')" \
  "install-deps.sh: failed: installing N packages, 2 with what they need; the end of its log, $log:"
expect "failed install: the log's end" "$(tail -n 1 "$work/err")" "E: Unable to locate package x"
expect "failed install: log kept" "$([ -n "$log" ] && grep -c '^Unpacking' "$log")" 600
rm -f "$work/install-fails" "$work"/tmp/*

# --- install-deps.sh on other releases (a private mount namespace, so that
# the file put over /etc/os-release is seen by nothing else): a Debian newer
# than 13 is tried with Debian 13's names, said in one line; any other
# release is refused in one line naming it and the supported releases, with
# no package manager called.
if is_root && unshare --mount --propagation private true 2>/dev/null; then
  echo 0 >"$work/uid"
  with_os_release() { # OS-RELEASE-CONTENT|- ARG...: install_deps with that /etc/os-release, or none
    local content="$1" fake="$work/os-release" target=/etc/os-release
    shift
    if [ "$content" = "-" ]; then
      # no /etc/os-release at all: an empty folder mounted over /etc's
      fake="$work/no-etc" target=/etc
      mkdir -p "$fake"
    else
      printf '%b' "$content" >"$fake"
    fi
    rm -f "$work/apt-calls"
    TMPDIR="$work/tmp" unshare --mount --propagation private bash -c 'mount --bind "$1" "$2" && shift 2 && PATH="$0:$PATH" bash "$@"' \
      "$stub" "$fake" "$target" "$top/scripts/install-deps.sh" "$@" >"$work/out" 2>"$work/err"
  }
  release_case() { # NAME WANT-IN-LINE OS-RELEASE-CONTENT|-
    local status=0
    with_os_release "$3" --test || status=$?
    expect "unknown release: $1: status" "$status" 1
    expect "unknown release: $1: lines" "$(grep -c . "$work/err")" 1
    case "$(cat "$work/err")" in
      *"$2"*"Debian 12 (bookworm) and Debian 13 (trixie)"*) pass ;;
      *) fail "unknown release: $1: said '$(cat "$work/err")'" ;;
    esac
    expect "unknown release: $1: package manager called" "$(cat "$work/apt-calls" 2>/dev/null)" ""
  }
  release_case "Ubuntu" "Ubuntu 24.04 LTS is not supported" \
    'PRETTY_NAME="Ubuntu 24.04 LTS"\nID=ubuntu\nVERSION_ID="24.04"\nID_LIKE=debian\n'
  release_case "Debian 11" "Debian GNU/Linux 11 (bullseye) is not supported" \
    'PRETTY_NAME="Debian GNU/Linux 11 (bullseye)"\nID=debian\nVERSION_ID="11"\n'
  release_case "no os-release" "this system (no /etc/os-release) is not supported" -
  newer_case() { # NAME OS-RELEASE-CONTENT
    local status=0
    with_os_release "$2" --test || status=$?
    expect "newer release: $1: status" "$status" 0
    expect "newer release: $1: said" "$(cat "$work/err")" \
      "install-deps.sh: $(sed -n 's/^PRETTY_NAME="\(.*\)"$/\1/p' <<<"$(printf '%b' "$2")") is newer than Debian 13 (trixie), the newest tested: trying Debian 13's packages"
    expect "newer release: $1: Debian 13's names" "$(grep -cs ' install .* libasound2t64\( \|$\)' "$work/apt-calls")" 1
  }
  newer_case "testing, no version" \
    'PRETTY_NAME="Debian GNU/Linux forky/sid"\nNAME="Debian GNU/Linux"\nVERSION_CODENAME=forky\nID=debian\n'
  newer_case "Debian 14" \
    'PRETTY_NAME="Debian GNU/Linux 14 (forky)"\nID=debian\nVERSION_ID="14"\nVERSION_CODENAME=forky\n'
else
  skip "install-deps.sh on other releases (needs root and a private mount namespace)"
fi

# --- in_chroot carries apt's frontend into the chroot's clean environment,
# and nothing else of the caller's (chroot's stub runs the command here)
write_stub chroot 'shift; exec "$@"'
expect "in_chroot: DEBIAN_FRONTEND and nothing else" "$(. "$top/scripts/chroot-lib.sh" &&
  PATH="$stub:$PATH" DEBIAN_FRONTEND=noninteractive TORVANE_OTHER=1 in_chroot printenv DEBIAN_FRONTEND TORVANE_OTHER)" \
  noninteractive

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
