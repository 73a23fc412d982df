#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed, stripped program on a real X server, as a desktop meets it: its WM_CLASS is the
# desktop entry's StartupWMClass, so the task bar finds the entry and its icon; the window itself
# has no icon of its own, unless the program is started in a folder that holds a copy of it named
# Zirkelton2.exe, whose icon (64 by 64) stripping must have kept. Each start closes with status 0.
# Usage: installed_window.sh CMAKE BUILD_DIR CLOSE_WINDOW
set -euo pipefail
cmake=$1 build=$2 close_window=$3
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

root=$work/root
"$cmake" --install "$build" --prefix "$root/usr" --strip >/dev/null
program=$root/usr/bin/zirkelton
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.zirkelton.Zirkelton.desktop")

# run FOLDER: starts the installed program in FOLDER, checks its WM_CLASS, records its icon
# property in $work/icon, and closes it.
run() {
  local folder=$1 window
  (cd "$folder" && exec "$program" >"$work/out" 2>"$work/err") & local app=$!
  started=$app
  window=$(wait_for_window Zirkelton) || fail "$folder: no window"
  [ "$(xprop -id "$window" WM_CLASS)" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
    fail "$folder: $(xprop -id "$window" WM_CLASS), the entry says $wm_class"
  xprop -id "$window" _NET_WM_ICON >"$work/icon"
  close_cleanly "$close_window" "$window" "$app"
  expect_silent "$work/out" "$work/err"
}

start_xvfb
mkdir "$work/plain" "$work/own-folder"
run "$work/plain"
grep -q 'not found' "$work/icon" || fail "the window has an icon without Zirkelton2.exe: $(head -n 1 "$work/icon")"

cp "$program" "$work/own-folder/Zirkelton2.exe"
run "$work/own-folder"
grep -q 'Icon (64 x 64)' "$work/icon" || fail "no 64 by 64 icon from the stripped program: $(head -n 1 "$work/icon")"

echo "installed window: ok"
