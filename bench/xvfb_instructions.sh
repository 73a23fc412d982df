#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions on Xvfb, counted by callgrind in the real program and in the two floors:
#   bench/xvfb_instructions.sh BUILD_DIR OUT.tsv
# Needs DISPLAY, an Xvfb that run.sh started.
#
#   - to the first paint: from exec to the first drawing into the window (the start-up timer ends
#     the program soon after it; what runs in between is the idle loop's few instructions);
#   - a drag move: the program dragged twice through drag_load, paced at PACE Hz (default 20, so
#     that each move is handled on its own under callgrind, wake-up included), once with SHORT
#     moves and once with SHORT + 120 (one turn of the wheel, 3 degrees a move); the difference of
#     the two totals over 120 is one move, free of start-up and ending.
# Counts do not drift with the machine's load; the same binary and input give the same total.
set -euo pipefail
build=$(realpath "$1")
out=$2
bench=$build/bench
short=${SHORT:-40}
pace=${PACE:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
callgrind=(valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p")

total() {  # the instructions of the one callgrind output in $work, which it then removes
  local files=("$work"/cg.*)
  [ -f "${files[0]}" ] || { echo "-"; return; }
  awk '/^summary:/ { print $2 }' "${files[0]}"
  rm -f "$work"/cg.*
}

printf 'program\tmarkers\tfirst_paint_instructions\tmove_instructions\n' >"$out"
for row in "zirkelton 2 $build/app/zirkelton" "zirkelton 5 $build/app/zirkelton" \
           "qt-floor 2 $bench/zirkelton_minimal_qt_window" "qt-floor 5 $bench/zirkelton_minimal_qt_window --markers 5" \
           "xcb-floor 2 $bench/zirkelton_bare_window" "xcb-floor 5 $bench/zirkelton_bare_window --markers 5"; do
  read -r name markers command <<<"$row"
  # The program switches to five markers by a click on "3-2"; the floors are told at start.
  harmony=(); [ "$name" = zirkelton ] && [ "$markers" = 5 ] && harmony=(--harmony 5)
  paint=-
  if [ "$markers" = 2 ]; then
    "$bench/zirkelton_launch_timer" --runs 1 --warmup 0 --idle-ms 300 --paint-wait-ms 60000 \
      "$name=${callgrind[*]} $command" >/dev/null 2>&1 || true
    paint=$(total)
  fi
  counts=()
  for moves in "$short" $((short + 120)); do
    # shellcheck disable=SC2086 # the command's words
    "$bench/zirkelton_drag_load" --moves "$moves" --rate "$pace" --patience-ms 60000 "${harmony[@]}" \
      "${callgrind[@]}" $command >/dev/null 2>&1 || true
    counts+=("$(total)")
  done
  move=-
  [[ ${counts[0]} =~ ^[0-9]+$ && ${counts[1]} =~ ^[0-9]+$ ]] && move=$(( (counts[1] - counts[0]) / 120 ))
  printf '%s\t%s\t%s\t%s\n' "$name" "$markers" "$paint" "$move" | tee -a "$out"
done
