#!/bin/sh
# run-target.sh QEMU ROOT PROGRAM [ARG...]: runs PROGRAM under the user-mode
# emulator QEMU with the target's libraries from ROOT when it is an ELF file
# for another machine than this one; anything else (a script, a program of
# this machine) runs as it is.
set -eu
qemu="$1" root="$2"
shift 2

# The ELF header's class, byte order and machine (bytes 4, 5, 18 and 19).
elf_machine() {
  od -An -tx1 -j4 -N2 "$1" 2>/dev/null | tr -d ' \n'
  od -An -tx1 -j18 -N2 "$1" 2>/dev/null | tr -d ' \n'
}
is_elf() {
  [ "$(od -An -c -N4 "$1" 2>/dev/null | tr -d ' ')" = '177ELF' ]
}

program="$1"
case "$program" in */*) ;; *) program="$(command -v "$program" || echo "$program")" ;; esac
if [ -f "$program" ] && is_elf "$program" && [ "$(elf_machine "$program")" != "$(elf_machine /bin/sh)" ]; then
  exec "$qemu" -L "$root" "$@"
fi
exec "$@"
