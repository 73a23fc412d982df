#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a real X server: its window, its silence, and closing it by its close box.
# Usage: window_e2e.sh PROGRAM CLOSE_WINDOW
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set).
set -euo pipefail
program=$1 close_window=$2
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

start_xvfb
(cd "$work" && exec "$program" >"$work/out" 2>"$work/err") & app=$! started=$app
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window titled Zirkelton"

geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$x,$y,$w,$h" = "100,100,300,200" ] || fail "client area at $x,$y size ${w}x$h"
[ "$(xdotool getwindowname "$window")" = "Zirkelton" ] || fail "title"
# No resizing: the size hints pin the size.
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 300 by 200" || fail "minimum size hint"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified maximum size: 300 by 200" || fail "maximum size hint"

close_cleanly "$close_window" "$window" "$app" 50
expect_silent "$work/out" "$work/err"
echo "window e2e: ok"
