#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine on a screen of DPI dots an inch (144 is 150 %, 192 is 200 %): the
# layout stays in pixels, each dpi / 96 device pixels, the wheel shows its finer picture, and a
# drag and clicks in device pixels do what they do at 96 dpi.
# Usage: hidpi_e2e.sh DPI WINE_RUN PREFIX PROGRAM CLOSE_WINDOW IMAGE_DIR
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set).
#
# Wine takes the dots an inch from HKCU\Control Panel\Desktop LogPixels when a program starts
# (HKCC\Software\Fonts LogPixels plays no part in Wine 8). So that the other tests keep their
# 96 dpi, also when CTest runs tests side by side, the test sets it in a copy of the build's
# prefix, with a Wine server of its own.
set -euo pipefail
dpi=$1 wine_run=$2 prefix=$3 program=$4 close_window=$5 images=$6
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work
. "$(dirname "$0")/window_pixels.sh"

# Where an edge at pixel $1 lies in device pixels: ceil($1 * dpi / 96), as the program places it.
dev() { echo $(( ($1 * dpi + 95) / 96 )); }
# The screen's first device pixel of pixel $1 of the client area, across or down.
on_screen() { echo $(( $(dev 100) + $(dev "$1") )); }
# A ring's top stroke is dark at its middle column, at every scale of its finer picture.
dark() { local c; c=$(pixel "$@"); [ $((16#${c:0:2})) -le 48 ] && [ $((16#${c:2:2})) -le 48 ] && [ $((16#${c:4:2})) -le 48 ]; }
ring_at_pixels() { dark "$work/$1.png" $(( $(dev "$2") + 5 * dpi / 96 )) "$(dev "$3")"; }
expect_ring() { ring_at_pixels "$@" || fail "$1: no ring at $2,$3 at $dpi dpi"; }
# The largest difference of a channel between two pictures of one size.
largest_difference() { convert "$1" "$2" -compose difference -composite -format '%[fx:round(255*maxima)]' info:; }
# The part of the wheel between pixels (60, 20) and (140, 45), where no gadget stands at start-up
# or after a drag to 45 degrees, in device pixels, from the window's picture $1 into $2.
wheel_part() { convert "$1" -crop "$(( $(dev 140) - $(dev 60) ))x$(( $(dev 45) - $(dev 20) ))+$(dev 60)+$(dev 20)" +repage "$2"; }
# What the finer picture $1 shows there at this scale: itself at 200 %, averaged over each device
# pixel's area elsewhere.
finer_part() { convert "$1" -scale "$(dev 200)x$(dev 200)" -crop "$(( $(dev 140) - $(dev 60) ))x$(( $(dev 45) - $(dev 20) ))+$(dev 60)+$(dev 20)" +repage "$2"; }
expect_finer_wheel() {
  local shot=$1 wheel=$2 largest
  wheel_part "$work/$shot.png" "$work/$shot-part.png"
  finer_part "$images/$wheel@2x.png" "$work/$wheel-part.png"
  largest=$(largest_difference "$work/$shot-part.png" "$work/$wheel-part.png")
  # Exact where the finer picture is drawn as it is; its own scaling rounds by one unit elsewhere.
  if [ "$dpi" -eq 192 ]; then [ "$largest" -eq 0 ]; else [ "$largest" -le 2 ]; fi ||
    fail "$shot: not the finer $wheel wheel (a channel differs by $largest)"
}

# Down the column through the wheel's centre from the top: the button face, the rim, then the
# wheel. The finer picture's rim takes at most two device pixels; the image itself, scaled, more.
# Pixels of a PNG as lines "red green blue", from the crop $2.
channels() { convert "$1" -crop "$2" -depth 8 txt:- | sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'; }
expect_crisp_rim() {
  local column=$(( 201 * dpi / 192 )) rows blended
  rows=$(dev 20)
  # The corner shows the button face through the wheel image; below the rim lies the wheel.
  blended=$( { channels "$work/$1.png" 1x1+1+1; channels "$work/$1.png" "1x1+$column+$rows";
               channels "$work/$1.png" "1x$rows+$column+0"; } |
    awk 'function apart(i, j,   c, d, most) { for (c = 1; c <= 3; c++) { d = v[i, c] - v[j, c]; if (d < 0) d = -d; if (d > most) most = d } return most }
         { for (c = 1; c <= 3; c++) v[NR, c] = $c }
         NR > 2 && apart(NR, 1) > 2 && apart(NR, 2) > 16 { n++ }
         END { print n + 0 }')
  [ "$blended" -le 2 ] || fail "$1: the rim spans $blended device pixels at $dpi dpi"
}

wine_pid=
# Ends the programs Wine started in the copy and its server, by the server's id; the copy goes,
# also where KEEP_WORK keeps the pictures.
on_exit=stop_wine
stop_wine() {
  if [ -n "$wine_pid" ]; then
    WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$wine_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$wine_pid" 2>/dev/null || true
    wait "$wine_pid" 2>/dev/null || true
  fi
  rm -rf "$work/wine"
}

cp -a "$prefix" "$work/wine"
# The window reaches to (500, 300) pixels.
start_xvfb 1024x768x24
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wineserver -f -p & wine_pid=$!
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >"$work/reg.log" 2>&1 ||
  fail "could not set LogPixels: $(cat "$work/reg.log")"
# Wine's services start here, not with the program, which would then share its output with them.
wineboot >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 5 "$work/wineboot.log")"

(cd "$work" && exec "$wine_run" "$work/wine" "$program" >"$work/out" 2>"$work/err") & app=$! started=$app
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window"
sleep 0.3

geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
expected="$(dev 100),$(dev 100),$(dev 300),$(dev 200)"
[ "$x,$y,$w,$h" = "$expected" ] || fail "client area at $x,$y size ${w}x$h, not $expected"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified maximum size: $(dev 300) by $(dev 200)" ||
  fail "maximum size hint"

shot start
expect_finer_wheel start Munsell
expect_crisp_rim start
expect_ring start 186 96   # marker 0 at 0 degrees
expect_ring start 6 96     # marker 1 at 180

# From marker 0's ring to (150, 150), 45 degrees, in device pixels, ending on the last device
# pixel of that pixel.
from_x=$(on_screen 190) from_y=$(on_screen 100) to_x=$(( $(on_screen 151) - 1 )) to_y=$(( $(on_screen 151) - 1 ))
xdotool mousemove "$from_x" "$from_y" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $(( from_x + (to_x - from_x) * step / 10 )) $(( from_y + (to_y - from_y) * step / 10 ))
done
xdotool mouseup 1
sleep 0.3
shot dragged
expect_ring dragged 159 159   # marker 0 at 45 degrees
expect_ring dragged 32 32     # marker 1 at 225 degrees
! ring_at_pixels dragged 186 96 || fail "a ring is left at 0 degrees"

xdotool mousemove "$(on_screen 215)" "$(on_screen 56)" click 1   # "Küppers"
xdotool mousemove 1000 700
sleep 0.3
shot kueppers
expect_finer_wheel kueppers Kueppers
xdotool mousemove "$(on_screen 215)" "$(on_screen 176)" click 1   # "3-2"
xdotool mousemove 1000 700
sleep 0.3
shot scheme
expect_ring scheme 159 159   # 45
expect_ring scheme 119 182   # 45 + 30
expect_ring scheme 182 119   # 45 - 30
expect_ring scheme 9 72      # 45 + 150
expect_ring scheme 72 9      # 45 + 210

close_cleanly "$close_window" "$window" "$app"
expect_silent "$work/out" "$work/err"
echo "hidpi e2e at $dpi dpi: ok"
