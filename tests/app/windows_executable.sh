#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Windows executable is made of, read from the file: it imports the system's DLLs only
# (libstdc++, libgcc, winpthread, libpng and zlib are linked in, so no DLL of theirs may be
# named) and nothing newer than Windows 10, version 1607, the oldest Windows it runs on, and it
# carries an icon group, which Explorer shows, a manifest, and a version, which the file's
# properties show.
#   windows_executable.sh zirkelton.exe OBJDUMP
set -euo pipefail
exe=$1 objdump=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$("$objdump" -p "$exe")

# The DLLs Windows 10 has in system32; the program may use more of them later.
system='^(kernel32|user32|gdi32|msvcrt|comctl32|shell32|advapi32|ole32|oleaut32|oleacc|uxtheme|msimg32|shcore)\.dll$'
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || fail "no imports read from $exe"
for dll in "${dlls[@]}"; do
  grep -qiE "$system" <<<"$dll" || fail "$exe imports $dll, which is no system DLL"
done

# Functions that came after Windows 10, version 1607 (the per-monitor DPI functions the program
# uses came with it): none of them may be imported.
newer='^(GetSystemDpiForProcess|GetDpiFromDpiAwarenessContext|SetThreadDpiHostingBehavior|GetThreadDpiHostingBehavior|GetWindowDpiHostingBehavior|SetDialogControlDpiChangeBehavior|GetDialogControlDpiChangeBehavior|SetDialogDpiChangeBehavior|GetDialogDpiChangeBehavior|GetAwarenessFromDpiAwarenessContext|SetProcessDpiAwarenessContext)$'
mapfile -t functions < <(awk '/^[[:space:]]*DLL Name:/ { on = 1; next } on && /^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[A-Za-z_]/ { print $3 }' <<<"$headers")
[ ${#functions[@]} -gt 0 ] || fail "no imported functions read from $exe"
for function in "${functions[@]}"; do
  ! grep -qE "$newer" <<<"$function" || fail "$exe imports $function, which Windows 10 1607 has not"
done

# Resource types at the top of the resource directory: 3 icon, 14 icon group, 16 version,
# 24 manifest.
types=$(awk '/Resource Directory section/ { on = 1 } on && /^0[0-9a-f]+   Entry: ID:/ {  sub(",", "", $4); print $4 }' <<<"$headers")
for type in 0x000003 0x00000e 0x000010 0x000018; do
  grep -qx "$type" <<<"$types" || fail "$exe has no resource of type $type (found: $(echo $types))"
done
# The version's texts, as UTF-16 strings in the file.
texts=$(strings -e l "$exe")
for text in "Zirkelton" "1.0.0" "zirkelton.exe" "MIT licence" "harmonious colours on a colour wheel"; do
  grep -qF "$text" <<<"$texts" || fail "$exe has no \"$text\" in its version"
done
echo "imports ${dlls[*]} (${#functions[@]} functions); carries an icon group, a manifest and a version"
