#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per operation, counted by callgrind on the offscreen platform: a drag move with two
# and with five markers, and a wheel switch. Unlike times, these do not drift with the machine's
# load, so they show the effect of a change exactly: bench/instructions.sh BUILD_DIR
set -euo pipefail
bench=$(realpath "$1")/bench/zirkelton_inprocess_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {  # filter, operations, label
  local total='' try
  # A second try: under valgrind the toolkit now and then fails to load its platform plugin.
  for try in 1 2; do
    if QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg" \
         "$bench" --benchmark_filter="$1\$" >/dev/null 2>"$out/log"; then
      total=$(grep -o 'Collected : [0-9]*' "$out/log" | awk '{print $3}')
      break
    fi
  done
  if [ -z "$total" ]; then
    printf '| %s | (not counted: %s) |\n' "$3" "$(grep -v '^==' "$out/log" | head -n 1)"
    return
  fi
  printf '| %s | %s |\n' "$3" "$(awk -v t="$total" -v n="$2" 'BEGIN { printf "%.0f", t / n }')"
}
echo "| operation (offscreen, instructions counted by callgrind) | instructions |"
echo "|---|---|"
count 'DragMoveCounted/0/iterations:2000' 2000 "drag move, 2 markers"
count 'DragMoveCounted/5/iterations:2000' 2000 "drag move, 5 markers"
count 'WheelSwitchCounted/iterations:300' 300 "wheel switch"
