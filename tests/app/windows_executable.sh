#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Windows executable is made of, read from the file: it imports the system's DLLs only
# (libstdc++, libgcc, winpthread, libpng and zlib are linked in, so no DLL of theirs may be
# named), and it carries an icon group, which Explorer shows, and a manifest.
#   windows_executable.sh zirkelton.exe OBJDUMP
set -euo pipefail
exe=$1 objdump=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$("$objdump" -p "$exe")

# The DLLs every Windows since 7 has in system32; the program may use more of them later.
system='^(kernel32|user32|gdi32|msvcrt|comctl32|shell32|advapi32|ole32|oleaut32|oleacc|uxtheme|msimg32|shcore)\.dll$'
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || fail "no imports read from $exe"
for dll in "${dlls[@]}"; do
  grep -qiE "$system" <<<"$dll" || fail "$exe imports $dll, which is no system DLL"
done

# Resource types at the top of the resource directory: 3 icon, 14 icon group, 24 manifest.
types=$(awk '/Resource Directory section/ { on = 1 } on && /^0[0-9a-f]+   Entry: ID:/ {  sub(",", "", $4); print $4 }' <<<"$headers")
for type in 0x000003 0x00000e 0x000018; do
  grep -qx "$type" <<<"$types" || fail "$exe has no resource of type $type (found: $(echo $types))"
done
echo "imports ${dlls[*]}; carries an icon group and a manifest"
