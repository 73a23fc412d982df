#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's tables from one run's figures: bench/summary.sh RESULTS_DIR
set -euo pipefail
results=$1

echo "| program | first map, ms | first paint, ms | VmHWM, MB | PSS, MB | USS, MB | private dirty, MB | map: ours / its | VmHWM: ours − its, MB | private dirty: ours / its |"
echo "|---|---|---|---|---|---|---|---|---|---|"
awk -F'\t' '
  NR == 1 { next }
  { key = $1 SUBSEP $2; median[key] = $3; low[key] = $4; high[key] = $5
    if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  function cell(p, m) { k = p SUBSEP m; return (k in median) ? sprintf("%.1f (%.1f–%.1f)", median[k], low[k], high[k]) : "–" }
  function ratio(p, m) { k = p SUBSEP m; o = order[1] SUBSEP m
    return (p == order[1] || !(k in median) || !(o in median) || median[k] <= 0) ? "" : sprintf("%.2f", median[o] / median[k]) }
  function above(p, m) { k = p SUBSEP m; o = order[1] SUBSEP m
    return (p == order[1] || !(k in median) || !(o in median)) ? "" : sprintf("%+.1f", median[o] - median[k]) }
  END { for (i = 1; i <= n; ++i) { p = order[i]
    printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", p, cell(p, "map_ms"), cell(p, "paint_ms"), cell(p, "peak_rss_mb"),
      cell(p, "pss_mb"), cell(p, "uss_mb"), cell(p, "private_dirty_mb"), ratio(p, "map_ms"), above(p, "peak_rss_mb"), ratio(p, "private_dirty_mb") } }
' "$results/launch.tsv"

echo
echo "| operation (ours) | median | min | max | target |"
echo "|---|---|---|---|---|"
for markers in 2 5; do
  awk -F'\t' -v markers="$markers" '
    NR == 1 || $2 != markers { next }
    { v[++n] = $5; if ($7 == 1) queued++ }
    END {
      if (n == 0) exit
      # median of the runs, by insertion sort: there are a handful
      for (i = 2; i <= n; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "| drag flood on Xvfb, CPU per move, %s (%d runs of 10,000 moves; %d with moves still queued at the end) | %.1f µs | %.1f µs | %.1f µs | %s |\n", \
        markers == 5 ? "\"3-2\", five markers" : "\"Komplement.\", two markers", n, queued + 0, m, v[1], v[n], markers == 5 ? "≤ 100 µs" : "≤ 60 µs"
    }' "$results/drag.tsv"
done
# Google Benchmark's JSON has one field a line.
awk '
  /"name":/ { gsub(/.*"name": "|",$/, ""); name = $0 }
  /"cpu_time":/ { gsub(/.*: |,$/, ""); cpu = $0 }
  /"time_unit":/ { gsub(/.*: "|".*$/, ""); unit = $0
    split(name, part, "_"); stat = part[length(part)]; base = substr(name, 1, length(name) - length(stat) - 1)
    if (stat == "median" || stat == "min" || stat == "max") {
      if (!(base in seen)) { seen[base] = 1; order[++n] = base }
      f[base, stat] = sprintf("%.1f %s", cpu, unit == "us" ? "µs" : unit) } }
  END {
    label["DragMove/0"] = "drag move, 2 markers (offscreen, CPU)"; target["DragMove/0"] = "≤ 60 µs"
    label["DragMove/5"] = "drag move, 5 markers (offscreen, CPU)"; target["DragMove/5"] = "≤ 100 µs"
    label["DragMoveThroughRouter"] = "drag move through the input path, 2 markers (offscreen, CPU)"; target["DragMoveThroughRouter"] = "≤ 60 µs"
    label["WheelSwitch"] = "wheel switch (offscreen, CPU)"; target["WheelSwitch"] = "≤ 1 ms"
    label["HarmonySwitch"] = "harmony switch (offscreen, CPU)"; target["HarmonySwitch"] = ""
    label["RingRepaint"] = "part of a move: one ring repainted in place (offscreen, CPU)"; target["RingRepaint"] = ""
    label["TextFieldRepaint"] = "part of a move: one text field repainted in place (offscreen, CPU)"; target["TextFieldRepaint"] = ""
    label["TextFieldText"] = "part of a move: the text of one text field set (offscreen, CPU)"; target["TextFieldText"] = ""
    label["DecodeImages"] = "part of start-up: the four images decoded (CPU)"; target["DecodeImages"] = ""
    label["StartUpToFirstWait"] = "start-up to the first wait, toolkit running (offscreen, CPU)"; target["StartUpToFirstWait"] = ""
    # The order of the README, whatever order the repetitions ran in.
    m = split("DragMove/0 DragMove/5 DragMoveThroughRouter RingRepaint TextFieldRepaint TextFieldText WheelSwitch HarmonySwitch DecodeImages StartUpToFirstWait", fixed, " ")
    for (i = 1; i <= m; ++i) if (fixed[i] in seen) { listed[fixed[i]] = 1; row(fixed[i]) }
    for (i = 1; i <= n; ++i) if (!(order[i] in listed)) row(order[i]) }
  function row(b) {
    printf "| %s | %s | %s | %s | %s |\n", (b in label) ? label[b] : b, f[b, "median"], f[b, "min"], f[b, "max"], target[b] }
' "$results/inprocess.json"

if [ -f "$results/instructions.md" ]; then
  echo
  # The counts with their targets beside them.
  awk -F' [|] ' '
    /^\|---/ { print "|---|---|---|"; next }
    /^\| operation/ { print $0 " target |"; next }
    { t = ""; if ($1 ~ /2 markers/) t = "≤ 220,000"; if ($1 ~ /5 markers/) t = "≤ 560,000"
      n = $2; sub(/ \|$/, "", n); printf "%s | %s | %s |\n", $1, grouped(n), t }
    function grouped(n,   out) { if (n !~ /^[0-9]+$/) return n
      out = ""; while (length(n) > 3) { out = "," substr(n, length(n) - 2) out; n = substr(n, 1, length(n) - 3) }
      return n out }' "$results/instructions.md"
fi
