#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drags a marker in the real program with the pointer, clicks buttons, and checks the window's
# pixels: the rings stand where the drag put them, over the wheel that was chosen.
# Usage: drag_e2e.sh PROGRAM CLOSE_WINDOW IMAGE_DIR
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set).
set -euo pipefail
program=$1 close_window=$2 images=$3
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

. "$(dirname "$0")/window_pixels.sh"
expect_ring() { ring_at "$@" || fail "$1: no ring at $2,$3"; }

start_xvfb
(cd "$work" && exec "$program") & app=$! started=$app
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window"
sleep 0.2

# The window's client area starts at (100, 100) on the screen; the wheel fills its left 200 pixels.
xdotool mousemove 290 200 mousedown 1
for step in 0 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((290 - 4 * step)) $((200 + 5 * step)); done
xdotool mousemove 250 250 mouseup 1
sleep 0.2
shot dragged
expect_ring dragged 159 159   # marker 0 at 45 degrees
expect_ring dragged 32 32     # marker 1 at 225 degrees
[ "$(pixel "$work/dragged.png" 191 96)" != 000000 ] || fail "a ring is left at 0 degrees"

xdotool mousemove 315 156 click 1   # "Küppers"
xdotool mousemove 315 276 click 1   # "3-2"
xdotool mousemove 500 400
sleep 0.2
shot kueppers
[ "$(pixel "$work/kueppers.png" 100 20)" = "$(pixel "$images/Kueppers.png" 100 20)" ] || fail "not the Küppers wheel"
expect_ring kueppers 159 159   # 45
expect_ring kueppers 119 182   # 45 + 30
expect_ring kueppers 182 119   # 45 - 30
expect_ring kueppers 9 72      # 45 + 150
expect_ring kueppers 72 9      # 45 + 210

close_cleanly "$close_window" "$window" "$app"
echo "drag e2e: ok"
