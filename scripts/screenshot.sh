#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the program under Xvfb, writes a PNG of its window, and closes it by its close box:
# screenshot.sh PROGRAM CLOSE_WINDOW OUT.png
set -euo pipefail
program=$(realpath "$1") close_window=$2 out=$3
here=$(dirname "$(realpath "$0")")
. "$here/test-helpers.sh"

make_work
start_xvfb
(cd "$work" && exec "$program") & app=$! started=$app
window=$(wait_for_window Zirkelton) || fail "no window"
sleep 0.3
xwd -silent -id "$window" | convert xwd:- "$out"
close_cleanly "$close_window" "$window" "$app"
echo "$out"
