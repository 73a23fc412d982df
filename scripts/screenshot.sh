#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the program under Xvfb and writes a PNG of its window: screenshot.sh PROGRAM OUT.png
set -euo pipefail
program=$(realpath "$1")
out=$2
here=$(dirname "$(realpath "$0")")
. "$here/xvfb.sh"

start_xvfb
trap stop_xvfb EXIT
"$program" & app=$!
window=$(wait_for_window Zirkelton)
sleep 0.3
xwd -silent -id "$window" | convert xwd:- "$out"
kill "$app"; wait "$app" 2>/dev/null || true
echo "$out"
