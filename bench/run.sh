#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark and writes the figures: bench/run.sh BUILD_DIR RESULTS_DIR
#
#   RESULTS_DIR/inprocess.txt   in-process figures, offscreen platform (median, min, max of 10 runs)
#   RESULTS_DIR/instructions.md instructions per operation, counted by callgrind
#   RESULTS_DIR/launch.tsv      start-up and peak RSS per program, whole process on Xvfb
#   RESULTS_DIR/drag.tsv        the drag flood, one row per run, with two markers and with five
#   RESULTS_DIR/summary.md      the table for the README
#   RESULTS_DIR/chart.png       the chart, made from launch.tsv by bench/chart.sh
#
# RUNS (default 10) sets the counted start-ups per program; the peers take part where installed.
set -euo pipefail
build=$(realpath "$1")
results=$(mkdir -p "$2" && realpath "$2")
here=$(dirname "$(realpath "$0")")
. "$here/../scripts/test-helpers.sh"
runs=${RUNS:-10}
program=$build/app/zirkelton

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

programs=("zirkelton=$program" "qt-minimal=$build/bench/zirkelton_minimal_qt_window"
          "xcb-floor=$build/bench/zirkelton_bare_window")
for peer in gcolor3 gpick kcolorchooser; do
  if command -v "$peer" >/dev/null; then programs+=("$peer=$(command -v "$peer")"); else echo "($peer is not installed: make bench-peers)"; fi
done

echo
echo "== Whole process on Xvfb: $runs start-ups each after 2 warm-up rounds, programs alternating"
"$build/bench/zirkelton_launch_timer" --runs "$runs" --warmup 2 --idle-ms 700 --tsv "$results/launch.tsv" \
  "${programs[@]}" 2>/dev/null | tee "$results/launch.txt"

echo
echo "== Drag under load on Xvfb: 10,000 XTest moves, 3 runs with two markers and 3 with five"
printf 'run\tmarkers\tmoves\tflood_ms\tcpu_per_move_us\tdrain_ms\tqueued\n' >"$results/drag.tsv"
for harmony in 0 5; do
  markers=$([ "$harmony" = 5 ] && echo 5 || echo 2)
  for run in 1 2 3; do
    "$build/bench/zirkelton_drag_load" --moves 10000 --harmony "$harmony" --tsv "$results/drag-$run.tsv" "$program" 2>/dev/null
    awk -v run="$run" -v markers="$markers" 'NR > 1 { v[$1] = $2 } END { printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\n", run, markers, v["moves"], v["flood_ms"], v["cpu_per_move_us"], v["drain_ms"], v["queued"] }' \
      "$results/drag-$run.tsv" >>"$results/drag.tsv"
    rm -f "$results/drag-$run.tsv"
  done
done
stop_xvfb

"$here/summary.sh" "$results" >"$results/summary.md"
"$here/chart.sh" "$results/launch.tsv" "$results/chart.png"
echo
cat "$results/summary.md"
echo
echo "Figures in $results (chart: $results/chart.png)"
