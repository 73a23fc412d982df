#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on Wayland, and X11 preferred where both are there.
#  1. Weston's headless backend and no X11, at output scale 1 and 2: the program starts on Wayland
#     with a buffer of that scale, its window shows the wheel in the compositor's screenshot; a
#     drag with the compositor's pointer moves a ring, clicks choose a wheel and a scheme; it prints
#     nothing, and the compositor's request to close the window ends it with status 0.
#  2. Both an X server and the compositor, in a Wayland session: the window opens on X11, at the
#     position the program gives it.
# Usage: wayland_e2e.sh PROGRAM WESTON_DRIVER_MODULE CLOSE_WINDOW IMAGE_DIR
set -euo pipefail
program=$(realpath "$1") WESTON_DRIVER=$(realpath "$2") close_window=$(realpath "$3") images=$4
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work
. "$(dirname "$0")/../e2e/weston.sh"
weston_log() { [ ! -s "$work/weston.log" ] || tail -n 20 "$work/weston.log"; }
on_fail=weston_log

# Pixels of the screenshots are device pixels, $scale to a pixel of the window.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'; }
dark() { local c; c=$(pixel "$@"); [ $((16#${c:0:2})) -le 48 ] && [ $((16#${c:2:2})) -le 48 ] && [ $((16#${c:4:2})) -le 48 ]; }
# A ring's top stroke is dark at its column 5, at either scale.
ring_at() { dark "$work/$1.png" $(($2 * scale + 5 * scale)) $(($3 * scale)); }
expect_ring() { ring_at "$@" || fail "$1: no ring at $2,$3 at scale $scale"; }
# The wheel's top band, from (60, 0) to (140, 45), where no gadget stands at start-up nor after a
# drag to 45 degrees, shows the picture of wheel $2 for this scale over the button face its
# corner shows. Qt and ImageMagick blend the rim's edge a unit or two apart; with the client area
# a device pixel off, the rim there differs by 38 or more.
wheel_shown() {
  local picture=$images/$2.png band="$((80 * scale))x$((45 * scale))+$((60 * scale))+0" largest
  [ "$scale" -eq 1 ] || picture=$images/$2@${scale}x.png
  largest=$(convert "$work/$1.png" -crop "$band" +repage \
    \( "$picture" -background "#$(pixel "$work/$1.png" 1 1)" -flatten -crop "$band" +repage \) \
    -compose difference -composite -format '%[fx:round(255*maxima)]' info:)
  [ "$largest" -le 4 ]
}
# Takes screenshot $1 until the check given holds of it, for up to five seconds: the program
# paints a moment after the pointer's events reach it.
shot_until() {
  local name=$1
  shift
  for _ in $(seq 50); do
    weston_shot "$work/$name.png"
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
click() { weston_move "$1" "$2"; weston_press; weston_release; weston_away; }

for scale in 1 2; do
  start_weston "$scale"
  (cd "$work" && exec env -u DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err") &
  app=$! started="$WESTON_PID $app"
  where=$(weston_await_window 10) || fail "no window at scale $scale: $(head -c 300 "$work/err")"
  read -r _ _ output_scale buffer_scale width height <<<"$where"
  [ "$output_scale $buffer_scale ${width}x$height" = "$scale $scale 300x200" ] ||
    fail "at output scale $scale: buffer scale $buffer_scale, client area ${width}x$height on output scale $output_scale"
  shot_until start-$scale wheel_shown start-$scale Munsell || fail "start-$scale: no Munsell wheel"
  expect_ring start-$scale 186 96   # marker 0 at 0 degrees
  expect_ring start-$scale 6 96     # marker 1 at 180

  # From marker 0's ring to (150, 150), 45 degrees.
  weston_move 190 100
  weston_press
  for step in 1 2 3 4 5 6 7 8 9 10; do weston_move $((190 - 4 * step)) $((100 + 5 * step)); done
  weston_release
  weston_away
  shot_until dragged-$scale ring_at dragged-$scale 159 159 || fail "dragged-$scale: no ring at 159,159"
  expect_ring dragged-$scale 32 32   # marker 1 at 225 degrees
  ! ring_at dragged-$scale 186 96 || fail "dragged-$scale: a ring is left at 0 degrees"

  click 215 56   # "Küppers"
  shot_until kueppers-$scale wheel_shown kueppers-$scale Kueppers || fail "kueppers-$scale: not the Küppers wheel"
  click 215 176   # "3-2"
  shot_until scheme-$scale ring_at scheme-$scale 119 182 || fail "scheme-$scale: no ring at 119,182"
  expect_ring scheme-$scale 159 159   # 45
  expect_ring scheme-$scale 182 119   # 45 - 30
  expect_ring scheme-$scale 9 72      # 45 + 150
  expect_ring scheme-$scale 72 9      # 45 + 210

  weston_close_windows  # the compositor asks every window to close
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "still running after the compositor's close at scale $scale"
  status=0
  wait "$app" || status=$?
  started=$WESTON_PID
  [ "$status" -eq 0 ] || fail "exit status $status after the compositor's close at scale $scale"
  expect_silent "$work/out" "$work/err"
  stop_weston
done

# X11 and Wayland both there, in a Wayland session: X11 it is.
start_weston 1
start_xvfb
(cd "$work" && exec env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland "$program" >"$work/out" 2>"$work/err") &
app=$! started="$WESTON_PID $app"
window=$(wait_for_window Zirkelton) || fail "no window on the X server beside the compositor"
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
[ "$x,$y" = "100,100" ] || fail "client area at $x,$y on X11"
close_cleanly "$close_window" "$window" "$app" 50
started=$WESTON_PID
echo "wayland e2e: ok"
