#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark and writes the figures: bench/run.sh BUILD_DIR RESULTS_DIR
#
#   RESULTS_DIR/inprocess.txt   in-process figures, offscreen platform (median, min, max of 10 runs)
#   RESULTS_DIR/instructions.md instructions per operation, offscreen, counted by callgrind
#   RESULTS_DIR/launch.tsv      start-up and memory per program, whole process on Xvfb
#   RESULTS_DIR/drag.tsv        the drag on Xvfb, one row a run: the program and the two floors,
#                               two markers and five, paced at 1 kHz and as a flood
#   RESULTS_DIR/xvfb_instructions.tsv  instructions to the first paint and of a move, on Xvfb
#   RESULTS_DIR/wine.tsv        the drag under Wine at 250 Hz, the program and the Win32 floor
#   RESULTS_DIR/load.txt        the machine's load average before and after
#   RESULTS_DIR/summary.md      the tables for the README
#   RESULTS_DIR/chart.png       the chart, made from launch.tsv by bench/chart.sh
#
# The floors take part in the same run: qt-floor (bench/minimal_qt_window.cpp), xcb-floor
# (bench/bare_window.c) and, under Wine, win32-floor (bench/win32_floor.c). The peers take part in
# the start-up figures where installed. RUNS (default 10) sets the counted start-ups per program,
# DRAG_RUNS (default 5) the runs of each drag. The figures under Wine need the Windows build in
# WINDOWS_BUILD (default: build-windows beside this folder; make windows).
set -euo pipefail
build=$(realpath "$1")
results=$(mkdir -p "$2" && realpath "$2")
here=$(dirname "$(realpath "$0")")
. "$here/../scripts/test-helpers.sh"
runs=${RUNS:-10}
program=$build/app/zirkelton
qt_floor=$build/bench/zirkelton_minimal_qt_window
xcb_floor=$build/bench/zirkelton_bare_window
windows_build=${WINDOWS_BUILD:-$here/../build-windows}
drag_runs=${DRAG_RUNS:-5}
echo "before: $(cat /proc/loadavg)" >"$results/load.txt"

# Freshly linked binaries have their pages dirty in the page cache until written back, and
# smaps counts those as private dirty memory: the figures below are of the program, not the build.
sync

echo "== In process (offscreen platform): CPU time of one operation, 10 repetitions in random order"
QT_QPA_PLATFORM=offscreen "$build/bench/zirkelton_inprocess_bench" --benchmark_filter=-Counted \
  --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 \
  --benchmark_out="$results/inprocess.json" --benchmark_out_format=json 2>/dev/null |
  grep -E '_(median|min|max) ' | tee "$results/inprocess.txt"

echo
echo "== In process (offscreen platform): instructions of one operation, counted by callgrind"
"$here/instructions.sh" "$build" | tee "$results/instructions.md"

# A private home for every program, so that none reads or writes the user's settings; the
# fontconfig cache is carried over, so that no run pays for building it.
home=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state" "$home/runtime"
chmod 700 "$home/runtime"
[ -d "$HOME/.cache/fontconfig" ] && cp -r "$HOME/.cache/fontconfig" "$home/.cache/"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
  XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime

# -noreset (scripts/test-helpers.sh passes it): the server keeps its state between clients, as a desktop
# session does, so that no program pays for the server's first-client set-up again.
start_xvfb 1280x1024x24

programs=("zirkelton=$program" "qt-floor=$qt_floor" "xcb-floor=$xcb_floor")
for peer in gcolor3 gpick kcolorchooser; do
  if command -v "$peer" >/dev/null; then programs+=("$peer=$(command -v "$peer")"); else echo "($peer is not installed: make bench-peers)"; fi
done

echo
echo "== Whole process on Xvfb: $runs start-ups each after 2 warm-up rounds, programs alternating"
"$build/bench/zirkelton_launch_timer" --runs "$runs" --warmup 2 --idle-ms 700 --tsv "$results/launch.tsv" \
  "${programs[@]}" 2>/dev/null | tee "$results/launch.txt"

echo
echo "== Drag on Xvfb: $drag_runs runs of each, programs alternating; paced: 3,000 moves at 1 kHz, flood: 10,000"
printf 'run\tprogram\tmarkers\tmode\tprogram_us\tserver_us\n' >"$results/drag.tsv"
drag() {  # run name markers mode command...
  local run=$1 name=$2 markers=$3 mode=$4 pace=(--moves 10000)
  shift 4
  [ "$mode" = paced ] && pace=(--moves 3000 --rate 1000)
  "$build/bench/zirkelton_drag_load" "${pace[@]}" --server-pid "$XVFB_PID" --tsv "$results/drag-run.tsv" "$@" \
    >/dev/null 2>&1 || { echo "($name, $markers markers, $mode: the drag failed)"; return 0; }
  awk -v run="$run" -v name="$name" -v markers="$markers" -v mode="$mode" 'NR > 1 { v[$1] = $2 }
    END { printf "%s\t%s\t%s\t%s\t%s\t%s\n", run, name, markers, mode, v["program_us"], v["server_us"] }' \
    "$results/drag-run.tsv" | tee -a "$results/drag.tsv"
  rm -f "$results/drag-run.tsv"
}
for run in $(seq "$drag_runs"); do
  for mode in paced flood; do
    for markers in 2 5; do
      # The program takes five markers by a click on "3-2"; the floors are told at their start.
      harmony=
      [ "$markers" = 2 ] || harmony="--harmony 5"
      rows=("zirkelton $harmony $program" "qt-floor $qt_floor --markers $markers"
            "xcb-floor $xcb_floor --markers $markers")
      for k in 0 1 2; do
        read -r name command <<<"${rows[$(((run + k) % 3))]}"
        # shellcheck disable=SC2086 # the options and the command's words
        drag "$run" "$name" "$markers" "$mode" $command
      done
    done
  done
done

echo
echo "== Instructions on Xvfb, counted by callgrind: to the first paint, and of one move at a slow pace"
"$here/xvfb_instructions.sh" "$build" "$results/xvfb_instructions.tsv"

echo
if [ -x "$windows_build/app/zirkelton.exe" ] && command -v wine >/dev/null; then
  echo "== Drag under Wine on the same Xvfb: $drag_runs runs of 1,000 moves at 250 Hz, programs alternating"
  RUNS=$drag_runs "$here/wine_drag.sh" "$windows_build" "$build" "$results/wine.tsv"
  cat "$results/wine.tsv"
else
  echo "(no Windows build in $windows_build, or no Wine: make windows for the figures under Wine)"
  rm -f "$results/wine.tsv"
fi
echo "after: $(cat /proc/loadavg)" >>"$results/load.txt"
stop_xvfb

"$here/summary.sh" "$results" >"$results/summary.md"
"$here/chart.sh" "$results/launch.tsv" "$results/chart.png"
echo
cat "$results/summary.md"
echo
echo "Figures in $results (chart: $results/chart.png)"
