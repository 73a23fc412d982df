#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on one screen of the table in CMakeLists.txt, started fresh and used as a
# person would: a drag of a ring, each wheel, "3-2" and "Web". After each action the window must
# show exactly what a fresh start of the program shows once it is brought to the same state by
# the shortest way (one move of the ring, then the wheel, harmony and readout clicked), in the C
# locale: so no patch is left stale, and a right-to-left language shows the window as C does.
# Where the ratio is 2 the wheel must be its finer picture, one to one; at 1, the image itself.
# The close box must end the program with status 0, and it must print nothing.
#
# Usage: screens_e2e.sh PROGRAM CLOSE_WINDOW IMAGE_DIR SERVER RATIO [SETTING...]
#   SERVER   xvfb, or weston (then WESTON_DRIVER names the compositor's test module,
#            tests/gui/weston_driver.c)
#   RATIO    the device pixels a pixel the program must get on that screen
#   SETTING  NAME=VALUE in the program's environment, xft=DPI in the X server's resources (set
#            with xrdb before the program starts, as a desktop does), or weston_scale=N
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set).
set -euo pipefail
program=$(realpath "$1") close_window=$(realpath "$2") images=$3 server=$4 ratio=$5
shift 5
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work
. "$(dirname "$0")/window_pixels.sh"

# The case's own environment, and the same without its locale for the fresh starts.
settings=() in_c=() xft= weston_scale=1
for setting in "$@"; do
  case $setting in
    xft=*) xft=${setting#xft=} ;;
    weston_scale=*) weston_scale=${setting#weston_scale=} ;;
    LANG=* | LC_*=* | LANGUAGE=*) settings+=("$setting") ;;
    *=*) settings+=("$setting") in_c+=("$setting") ;;
    *) fail "unknown setting $setting" ;;
  esac
done

# The device pixel whose middle lies in pixel $1 of the screen, across or down.
device() { awk -v p="$1" -v r="$ratio" 'BEGIN { printf "%d", (p + 0.5) * r }'; }
# Device pixels of a length in pixels.
span() { awk -v p="$1" -v r="$ratio" 'BEGIN { printf "%d", p * r + 0.5 }'; }

unlocalised=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE)

# ---- The server: X11 on Xvfb or Wayland on Weston; window coordinates in pixels ------------------

if [ "$server" = weston ]; then
  . "$(dirname "$0")/weston.sh"
  start_weston "$weston_scale"
  run_program() { (cd "$work" && exec env -u DISPLAY -u QT_QPA_PLATFORM "${unlocalised[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$@") }
  await_window() { weston_await_window "${ZIRKELTON_WINDOW_WAIT:-5}" >/dev/null; }
  move_to() { weston_move "$1" "$2"; }
  press() { weston_press; }
  release() { weston_release; }
  park() { weston_away; }
  grab_window() { weston_shot "$1"; }
  close_program() {
    weston_close_windows
    local status=0
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "$1: still running after the compositor's close"
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
  }
else
  # The window's client area lies at (100, 100) pixels; at ratio 2 it reaches to (800, 600).
  start_xvfb 1280x1024x24
  if [ -n "$xft" ]; then echo "Xft.dpi: $xft" | xrdb -merge || fail "xrdb"; fi
  run_program() { (cd "$work" && exec env "${unlocalised[@]}" "$@") }
  await_window() { window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}"); }
  move_to() { xdotool mousemove "$(device $((100 + $1)))" "$(device $((100 + $2)))"; }
  press() { xdotool mousedown 1; }
  release() { xdotool mouseup 1; }
  park() { xdotool mousemove 1270 1010; }
  grab_window() { xwd -silent -id "$window" | convert xwd:- "$1"; }
  close_program() { close_cleanly "$close_window" "$window" "$app"; }
fi

click() { move_to "$1" "$2"; press; release; }
# A drag of marker 0's ring from where it stands at base angle 0 to 45 degrees, in $1 moves.
drag() {
  local steps=$1 step
  move_to 190 100
  press
  for step in $(seq "$steps"); do move_to $((190 - 40 * step / steps)) $((100 + 50 * step / steps)); done
  release
}

same_pixels() { cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-); }

# shot NAME [UNLIKE]: what the window shows once it has settled, with the pointer off it: two
# pictures 0.15 s apart the same, and, where UNLIKE names an earlier picture, unlike that one
# (every action here changes the picture), so that a slow start or a slow machine is waited for.
# The first picture of a run waits for the wheel, thousands of colours.
shot() {
  local name=$1 unlike=${2:-} previous="$work/$1.previous.png"
  park
  grab_window "$previous"
  for _ in $(seq 100); do
    sleep 0.15
    grab_window "$work/$name.png"
    if same_pixels "$previous" "$work/$name.png" && { [ -z "$unlike" ] || ! same_pixels "$unlike" "$work/$name.png"; } &&
       [ "$(identify -format %k "$work/$name.png")" -gt 1000 ]; then
      return 0
    fi
    mv "$work/$name.png" "$previous"
  done
  fail "$name: the window never settled"
}

# shot_as NAME EXPECTED: the window's picture, once it shows EXPECTED, or after 15 s whatever it
# shows then.
shot_as() {
  local name=$1 expected=$2
  park
  for _ in $(seq 100); do
    grab_window "$work/$name.png"
    same_pixels "$expected" "$work/$name.png" && return 0
    sleep 0.15
  done
}

# Starts the program in the C locale with the settings given, which may name another.
start_program() {
  run_program LANG=C "$@" "$program" >"$work/out" 2>"$work/err" & app=$! started="${started:-} $app"
  await_window || fail "no window ($(head -c 300 "$work/err"))"
}

# ---- The case: each action, the picture after it -------------------------------------------------

# Each state, by name: what clicks bring a fresh start there, and whether the ring is dragged.
states=(start dragged itten kueppers munsell scheme web)
declare -A clicks=(
  [start]="" [dragged]="" [itten]="215 40" [kueppers]="215 56" [munsell]=""
  [scheme]="215 176" [web]="215 176 85 108")
declare -A dragged=([start]=0 [dragged]=1 [itten]=1 [kueppers]=1 [munsell]=1 [scheme]=1 [web]=1)

start_program "${settings[@]}"
shot start
drag 10; shot dragged "$work/start.png"
click 215 40; shot itten "$work/dragged.png"        # "Itten"
click 215 56; shot kueppers "$work/itten.png"       # "Küppers"
click 215 24; shot munsell "$work/kueppers.png"     # "Munsell"
click 215 176; shot scheme "$work/munsell.png"      # "3-2"
click 85 108; shot web "$work/scheme.png"           # "Web"
close_program "the case's run"
expect_silent "$work/out" "$work/err"

expected_size="$(span 300)x$(span 200)"
[ "$(identify -format %wx%h "$work/start.png")" = "$expected_size" ] ||
  fail "the window is $(identify -format %wx%h "$work/start.png") device pixels, not $expected_size at ratio $ratio"

# The wheel, where no gadget stands (pixels 60 to 140 across, 20 to 45 down), is the image itself
# at ratio 1 and its finer picture one to one at ratio 2.
wheel_part() {
  convert "$1" -crop "$(span 80)x$(span 25)+$(span 60)+$(span 20)" +repage -alpha off rgb:-
}
case $ratio in
  1) finer=$images/Munsell.png ;;
  2) finer=$images/Munsell@2x.png ;;
  *) finer= ;;
esac
if [ -n "$finer" ]; then
  cmp -s <(wheel_part "$work/start.png") <(wheel_part "$finer") || fail "the wheel is not $(basename "$finer") one to one"
fi

# Each state again, from a fresh start in the C locale, by the shortest way.
for state in "${states[@]}"; do
  start_program "${in_c[@]}"
  # The drag first: at "Komplement." nothing but the wheel lies where the one move ends.
  [ "${dragged[$state]}" -eq 0 ] || drag 1
  read -r -a points <<<"${clicks[$state]}"
  for ((i = 0; i < ${#points[@]}; i += 2)); do click "${points[i]}" "${points[i + 1]}"; done
  shot_as "$state-fresh" "$work/$state.png"
  close_program "the fresh start for $state"
  difference=$(compare -metric AE "$work/$state.png" "$work/$state-fresh.png" null: 2>&1 || true)
  [ "$difference" = 0 ] || {
    cp "$work/$state.png" "$work/$state-fresh.png" "${ZIRKELTON_KEEP_SHOTS:-$work}/" 2>/dev/null || true
    fail "after $state: $difference device pixels differ from a fresh start brought there"
  }
done
echo "screens e2e ($server, ratio $ratio, $*): ok"
