#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pointer's routing quirks in the real program, by the rings' pixels: a right drag moves
# nothing; a release over a label leaves the drag on, so the markers follow the pointer back onto
# the wheel with no button held; during a drag, over another ring the markers stand still.
# Usage: routing_e2e.sh PROGRAM CLOSE_WINDOW
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set).
set -euo pipefail
program=$1 close_window=$2
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

. "$(dirname "$0")/window_pixels.sh"
# Marker 0 at 0 degrees (the right of the wheel, marker 1 opposite), or at 45 (marker 1 at 225).
at_0() { ring_at "$1" 186 96 || [ "$(pixel "$work/$1.png" 191 96)" = 000000 ]; }
at_45() { ring_at "$1" 159 159 && ring_at "$1" 32 32; }

start_xvfb
(cd "$work" && exec "$program" >"$work/out" 2>"$work/err") & app=$! started=$app
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window"
sleep 0.3
# The window's client area starts at (100, 100) on the screen; the wheel's centre is at (200, 200).
shot start
at_0 start || fail "start: marker 0 not at 0 degrees"

# A right drag from marker 0's ring to 45 degrees moves nothing.
xdotool mousemove 290 200 mousedown 3
for step in 0 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((290 - 4 * step)) $((200 + 5 * step)); done
xdotool mousemove 250 250 mouseup 3
sleep 0.3
shot right
at_0 right || fail "a right drag moved the markers"
! ring_at right 159 159 || fail "a right drag put a ring at 45 degrees"

# A left drag to 45 degrees, released over the label "Farbkreis:": the drag stays on, and the
# markers follow the pointer back to 0 degrees with no button held. A click on the wheel ends it.
xdotool mousemove 290 200 mousedown 1
for step in 0 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((290 - 4 * step)) $((200 + 5 * step)); done
xdotool mousemove 250 250
sleep 0.2
shot dragged
at_45 dragged || fail "the left drag did not reach 45 degrees"
xdotool mousemove 340 108 mouseup 1
sleep 0.2
xdotool mousemove 290 200
sleep 0.3
shot after_label
at_0 after_label || fail "after a release over a label the markers did not follow the pointer"
xdotool click 1
sleep 0.2

# "1-3 nah" (markers at 0, 180, 150 and 210 degrees, not the same turned by 180), then a drag from
# marker 0's ring straight onto marker 1's at 180 degrees: the markers stand still there.
xdotool mousemove 350 260 click 1 mousemove 500 400
sleep 0.3
shot before_ring
xdotool mousemove 290 200 mousedown 1 mousemove 110 200
sleep 0.3
shot over_ring
xdotool mouseup 1 mousemove 500 400
for name in before_ring over_ring; do convert "$work/$name.png" -crop 200x200+0+0 "$work/$name-wheel.png"; done
[ "$(compare -metric AE "$work/before_ring-wheel.png" "$work/over_ring-wheel.png" null: 2>&1)" = 0 ] ||
  fail "over another ring the markers moved"

close_cleanly "$close_window" "$window" "$app" 50
expect_silent "$work/out" "$work/err"
echo "routing e2e: ok"
