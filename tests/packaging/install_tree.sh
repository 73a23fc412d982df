#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What `cmake --install --strip` places, and the Debian package ships: every file at its
# GNUInstallDirs path, the desktop entry and the AppStream metadata valid and naming one another,
# the icons of the right sizes and the scalable one under the entry's icon name, and the manual page readable, with
# its exit status, environment and see-also sections, and clean by mandoc's checks.
# Usage: install_tree.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

id=org.zirkelton.Zirkelton
root=$work/root
"$cmake" --install "$build" --prefix "$root/usr" --strip >/dev/null

sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/zirkelton
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/zirkelton.1
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do [ -f "$root/$file" ] || fail "not installed: $file"; done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "installed but not expected: $extra"
[ -x "$root/usr/bin/zirkelton" ] || fail "bin/zirkelton is not executable"

# Validators: the entry on its own, the metadata on its own and with the tree around it (that is
# where a launchable that names no installed entry shows).
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.txt" ||
  { cat "$work/as.txt"; fail "appstreamcli validate"; }
appstreamcli validate-tree --no-net --strict "$root" >"$work/tree.txt" ||
  { cat "$work/tree.txt"; fail "appstreamcli validate-tree"; }
# Each language the entry speaks has its name, comment and keywords there, and the metadata's
# summary and description in it; German and the most spoken languages of the desktop among them.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
languages=$(sed -n 's/^Comment\[\(.*\)\]=.*/\1/p' "$desktop")
for language in de fr es it nl pl pt ru ja zh_CN; do grep -qx "$language" <<<"$languages" || fail "no $language in the entry"; done
for language in $languages; do
  for key in GenericName Keywords; do grep -q "^$key\[$language\]=" "$desktop" || fail "no $key[$language] in the entry"; done
  grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "no $language summary in the metadata"
  [ "$language" = en_US ] || grep -q "<p xml:lang=\"$language\">" "$metainfo" || fail "no $language description in the metadata"
done

# The entry starts the installed program by name, and its icon name is the installed icons' name.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = zirkelton ] || fail "Exec=$(entry Exec)"
[ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon)"
[ "$(entry StartupWMClass)" = zirkelton ] || fail "StartupWMClass=$(entry StartupWMClass)"
grep -q "<id>$id</id>" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "metainfo launchable"

for size in "${sizes[@]}"; do
  dims=$(identify -format '%w %h %[channels]' "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [ "$dims" = "$size $size srgba" ] || fail "${size}x$size icon is $dims"
done
# The scalable icon, as the desktop's SVG renderer draws it at 256 pixels, is the 256-pixel icon
# but for the steps of its wedges and its anti-aliasing: over white, within 2 % root mean square.
rsvg-convert -w 256 -h 256 -b white "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" -o "$work/svg.png" ||
  fail "rsvg-convert cannot draw the scalable icon"
convert "$root/usr/share/icons/hicolor/256x256/apps/$id.png" -background white -flatten "$work/png.png"
# (compare's status says only whether the pictures differ at all.)
rmse=$({ compare -metric RMSE "$work/svg.png" "$work/png.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e <= 0.02) }' || fail "the scalable icon differs from the 256-pixel one: RMSE $rmse"

page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/zirkelton.1" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || fail "man: $(cat "$work/man.err")"
grep -q '^NAME' <<<"$page" && grep -q 'zirkelton - find harmonious colours' <<<"$page" || fail "manual page"
for section in "EXIT STATUS" ENVIRONMENT "SEE ALSO"; do grep -q "^$section" <<<"$page" || fail "manual page: no $section"; done
# mandoc's checks, its style warnings (lines over 80 bytes) included.
mandoc -T lint -W style "$root/usr/share/man/man1/zirkelton.1" >"$work/lint" 2>&1 || fail "mandoc: $(head -n 5 "$work/lint")"

echo "install tree: ok"
