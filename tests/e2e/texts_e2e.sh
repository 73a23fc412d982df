#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's words, read from another program in its Wine prefix: the markers' fields
# show hue numbers at start-up and hex codes after a click on "Web"; resting the pointer on "Hue"
# or "Web" shows its tooltip; a screen reader is told the names, descriptions and roles the
# program gives; the close box ends it with status 0, and it prints nothing.
# Usage: texts_e2e.sh PROGRAM CLOSE_WINDOW WINE_RUN PREFIX WINDOW_TEXTS
#   WINE_RUN PREFIX WINDOW_TEXTS: how to run the reading tool (window_texts.c) beside the program.
# ZIRKELTON_WINDOW_WAIT: seconds to wait for the window (5 unless set). With KEEP_WORK set, the
# work folder keeps a screenshot of each step and what the reader was told.
set -euo pipefail
program=$1 close_window=$2 wine_run=$3 prefix=$4 tool=$5
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

. "$(dirname "$0")/window_pixels.sh"
texts() { "$wine_run" "$prefix" "$tool" "$@"; }
# The whole screen: a tooltip is a window of its own, outside the program's.
screen() { xwd -silent -root | convert xwd:- "$work/$1.png"; }

# Waits a bounded time for the fields to show $2 (one line each), as the click is handled.
expect_fields() {
  local shown
  for _ in $(seq 10); do
    shown=$(texts fields)
    [ "$shown" = "$2" ] && return 0
    sleep 0.2
  done
  fail "$1: the fields show $(tr '\n' ' ' <<<"$shown")instead of $(tr '\n' ' ' <<<"$2")"
}

# Every line "ROLE<tab>NAME<tab>DESCRIPTION" given is among what a screen reader reads.
expect_accessible() {
  local name=$1 line
  shift
  texts accessible >"$work/$name.accessible"
  for line in "$@"; do
    grep -qxF -- "$line" "$work/$name.accessible" || fail "$name: a screen reader is not told '$line'"
  done
}

# Role numbers, as the system's accessibility interface gives them.
frame=9 client=10 grouping=20 text=42
tab=$'\t'

start_xvfb
(cd "$work" && exec "$program" >"$work/out" 2>"$work/err") & app=$! started=$app
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window"
sleep 0.3
# The client area starts at (100, 100) on the screen; the mode buttons lie over the wheel's
# centre, "Hue" at (180, 184) to (220, 200), "Web" below it.
shot start
expect_fields "start-up" $'6\n164'   # the hues of ea3b24 and 0e9874
expect_accessible start \
  "$frame${tab}Zirkelton$tab" \
  "$grouping${tab}Farbkreis:$tab" "$grouping${tab}Farbharmonie:$tab" "$grouping${tab}Anzeige der Farbwerte$tab" \
  "$text${tab}Farbwert Marker 1${tab}Farbton in Grad" "$text${tab}Farbwert Marker 2${tab}Farbton in Grad" \
  "$client${tab}Marker 1${tab}Farbton 6" "$client${tab}Marker 2${tab}Farbton 164"
# The controls keep their texts as their names.
grep -q "^[0-9]*${tab}Küppers$tab\$" "$work/start.accessible" || fail "start: no button named Küppers"

xdotool mousemove 195 208 click 1 mousemove 500 400   # "Web"
expect_fields "Web" $'ea3b24\n0e9874'
shot web
expect_accessible web \
  "$text${tab}Farbwert Marker 1${tab}Hex-Farbcode" "$client${tab}Marker 1${tab}Hex-Farbcode ea3b24" \
  "$client${tab}Marker 2${tab}Hex-Farbcode 0e9874"

# The pointer rests on each mode button in turn, from outside the window, where no tooltip shows.
while read -r button x y tip; do
  xdotool mousemove 500 400
  for _ in $(seq 25); do texts tooltip 0 >/dev/null || break; sleep 0.2; done
  ! texts tooltip 0 >/dev/null || fail "a tooltip still shows with the pointer outside the window"
  xdotool mousemove "$x" "$y"
  shown=$(texts tooltip 5) || fail "no tooltip within 5 s over \"$button\""
  screen "tooltip-$button"
  [ "$shown" = "$tip" ] || fail "the tooltip over \"$button\" says '$shown'"
done <<'EOF'
Hue 195 192 Zeigt die Farbwerte als Farbton (Hue) an.
Web 200 209 Zeigt die Farbwerte als Hex-Farbcodes an.
EOF

close_cleanly "$close_window" "$window" "$app"
expect_silent "$work/out" "$work/err"
echo "texts e2e: ok"
