#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the program side by side, for the figure of one change: bench/compare.sh BEFORE AFTER
# Start-ups alternate in one run of the start-up timer; drags paced at 1 kHz alternate too (DRAGS
# each, default 3, of MOVES moves, default 3,000), with the X server's CPU time. Uses the timer and
# drag tools of the bench build in BENCH_BUILD (default build-bench).
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
tools=$(realpath "${BENCH_BUILD:-$here/../build-bench}")/bench
. "$here/../scripts/test-helpers.sh"
home=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
  XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime
start_xvfb 1280x1024x24
"$tools/zirkelton_launch_timer" --runs "${RUNS:-10}" --warmup 2 --idle-ms 500 "after=$after" "before=$before" 2>/dev/null
echo
for run in $(seq "${DRAGS:-3}"); do
  for which in before after; do
    program=$before; [ $which = after ] && program=$after
    printf '%-7s' $which
    "$tools/zirkelton_drag_load" --moves "${MOVES:-3000}" --rate 1000 --server-pid "$XVFB_PID" "$program" 2>/dev/null |
      sed -n 2p
  done
done
