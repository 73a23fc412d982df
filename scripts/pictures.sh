#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures from the real program under Xvfb: the window at start-up, each of
# the three wheels, the five markers of "3-2", an animated GIF of a drag once around the wheel, and
# the window at device ratio 2 (QT_SCALE_FACTOR=2) beside the same window with its pixels doubled.
# Usage: pictures.sh PROGRAM CLOSE_WINDOW OUT_DIR
set -euo pipefail
program=$(realpath "$1") close_window=$2
out=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
. "$here/test-helpers.sh"
make_work

# The window's client area is at (100, 100) on the screen; these are screen positions.
declare -A button=(
  [Munsell]="315 124" [Itten]="315 140" [Kueppers]="315 156"
  ["Komplement."]="315 196" ["3 Farben"]="315 212" ["3-2"]="315 276"
  [Hue]="188 192" [Web]="188 208"
)
# Clicks a button, then moves the pointer off the window so that nothing shows hover or a tooltip.
click() { xdotool mousemove ${button[$1]} click 1 mousemove 500 400; }
# Writes the window's pixels to $1, once they differ from those in $2 (if given): a picture is taken
# only after the program has drawn what the last input asked for.
shot() {
  local file=$1 previous=${2:-}
  for _ in $(seq 40); do
    xwd -silent -id "$window" | convert xwd:- "$file"
    [ -z "$previous" ] || ! cmp -s <(convert "$file" rgb:-) <(convert "$previous" rgb:-) && return 0
    sleep 0.05
  done
  echo "the window did not change after the last input: $file" >&2
  return 1
}

# Large enough for the window at ratio 2, which reaches to (800, 600).
start_xvfb 1280x1024x24
(cd "$work" && exec "$program") & app=$! started=$app
window=$(wait_for_window Zirkelton) || fail "no window"
sleep 0.3
mkdir -p "$out"

shot "$work/startup.png"
click "3 Farben"; shot "$work/wheel-munsell.png" "$work/startup.png"
click Itten;      shot "$work/wheel-itten.png" "$work/wheel-munsell.png"
click Kueppers;   shot "$work/wheel-kueppers.png" "$work/wheel-itten.png"
click Munsell
click "3-2"
click Web;        shot "$work/scheme-3-2.png" "$work/wheel-kueppers.png"
click Hue;        shot "$work/frame-start.png" "$work/scheme-3-2.png"

# The drag: press on the reference ring at 0 degrees, go once around the circle of the rings in steps
# of 10 degrees, release. Each frame has the pointer drawn in, as the crosshair the program shows
# while a marker is dragged (a screen grab holds no pointer).
crosshair() {
  local x=$1 y=$2 arms="" d
  # Four arms from 6 to 11 pixels out, so that the ring under the pointer stays in sight.
  for d in "-11 0 -6 0" "6 0 11 0" "0 -11 0 -6" "0 6 0 11"; do
    set -- $d
    arms+=$(printf -- '-draw "line %d,%d %d,%d" ' $((x + $1)) $((y + $2)) $((x + $3)) $((y + $4)))
  done
  printf -- '-fill none -stroke white -strokewidth 3 %s -stroke black -strokewidth 1 %s' "$arms" "$arms"
}
xdotool mousemove 290 200 mousedown 1
previous=$work/frame-start.png
frames=()
for step in $(seq 1 36); do
  read -r x y < <(awk -v a="$((10 * step))" 'BEGIN { r = a * atan2(0, -1) / 180;
    printf "%d %d\n", 100 + 90 * cos(r) + 0.5, 100 + 90 * sin(r) + 0.5 }')
  xdotool mousemove $((100 + x)) $((100 + y))
  frame=$work/frame-$(printf %02d "$step").png
  # The last step comes back to 0 degrees, the picture of the first; it needs no change to show.
  if [ "$step" -eq 36 ]; then sleep 0.2; shot "$frame"; else shot "$frame" "$previous"; fi
  eval convert "$frame" "$(crosshair "$x" "$y")" "$work/drawn-$(printf %02d "$step").png"
  frames+=("$work/drawn-$(printf %02d "$step").png")
  previous=$frame
done
xdotool mouseup 1

# One palette for every frame and no dithering, so that the still wheel has the same pixels in each
# frame and a frame stores only the markers and numbers that moved.
convert "${frames[@]}" -append +dither -colors 255 -unique-colors "$work/palette.png"
convert -delay 12 -loop 0 "${frames[@]}" +dither -remap "$work/palette.png" -layers Optimize "$work/drag.gif"

for picture in wheel-munsell wheel-itten wheel-kueppers scheme-3-2; do
  convert "$work/$picture.png" -strip "$out/$picture.png"
done
convert "$work/startup.png" -strip "$out/screenshot.png"
cp "$work/drag.gif" "$out/drag.gif"
close_cleanly "$close_window" "$window" "$app"

(cd "$work" && exec env QT_SCALE_FACTOR=2 "$program") & app=$! started=$app
window=$(wait_for_window Zirkelton) || fail "no window at ratio 2"
sleep 0.3
shot "$work/ratio2.png"
convert "$work/ratio2.png" -strip "$out/hidpi-ratio2.png"
convert "$work/startup.png" -scale 200% -strip "$out/hidpi-ratio2-doubled.png"
close_cleanly "$close_window" "$window" "$app"
ls -l "$out"
