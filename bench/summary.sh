#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's tables from one run's figures: bench/summary.sh RESULTS_DIR
set -euo pipefail
results=$1

# Median of the n figures in v[1..n], which it sorts (insertion sort: there are a handful).
awk_median='
  function median(v, n,   i, j, x) {
    for (i = 2; i <= n; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "–" }'

echo "Start-up on Xvfb (medians, min–max in brackets; ratios: ours / its):"
echo
echo "| program | first paint, ms | first map, ms | first paint: ours / its | private dirty, MB | VmHWM, MB | PSS, MB | USS, MB | private dirty: ours / its | VmHWM: ours − its, MB |"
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
    printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", p, cell(p, "paint_ms"), cell(p, "map_ms"), ratio(p, "paint_ms"),
      cell(p, "private_dirty_mb"), cell(p, "peak_rss_mb"), cell(p, "pss_mb"), cell(p, "uss_mb"), ratio(p, "private_dirty_mb"),
      above(p, "peak_rss_mb") } }
' "$results/launch.tsv"

if [ -f "$results/drag.tsv" ]; then
  echo
  echo "The drag on Xvfb, CPU time per move: the program's, and the X server's after the plus (medians of $(awk -F'\t' 'NR > 1 && $1 > n { n = $1 } END { print n + 0 }' "$results/drag.tsv") runs; min–max of the program's in brackets):"
  echo
  echo "| drag | zirkelton, µs | qt-floor, µs | xcb-floor, µs | ours / qt-floor: program, with server | ours / xcb-floor: program, with server |"
  echo "|---|---|---|---|---|---|"
  awk -F'\t' "$awk_median"'
    NR == 1 { next }
    { k = $2 SUBSEP $3 SUBSEP $4; p[k, ++n[k]] = $5; s[k, n[k]] = $6 }
    function figures(name, markers, mode,   k, i, a, b, lo, hi) {
      k = name SUBSEP markers SUBSEP mode
      if (!(k in n)) { Program = Server = 0; return "–" }
      for (i = 1; i <= n[k]; ++i) { a[i] = p[k, i]; b[i] = s[k, i] }
      Program = median(a, n[k]); lo = a[1]; hi = a[n[k]]; Server = median(b, n[k])
      return sprintf("%.0f (%.0f–%.0f) + %.0f", Program, lo, hi, Server) }
    END {
      split("paced 2|paced 5|flood 2|flood 5", rows, "|")
      for (r = 1; r <= 4; ++r) {
        split(rows[r], f, " ")
        ours = figures("zirkelton", f[2], f[1]); op = Program; os = Server
        qt = figures("qt-floor", f[2], f[1]); qp = Program; qs = Server
        xcb = figures("xcb-floor", f[2], f[1]); xp = Program; xs = Server
        printf "| %s, %s markers | %s | %s | %s | %s, %s | %s, %s |\n", f[1] == "paced" ? "paced at 1 kHz" : "flood", f[2], ours, qt, xcb,
          ratio(op, qp), ratio(op + os, qp + qs), ratio(op, xp), ratio(op + os, xp + xs) } }' "$results/drag.tsv"
fi

if [ -f "$results/xvfb_instructions.tsv" ]; then
  echo
  echo "Instructions on Xvfb, counted by callgrind in the real programs:"
  echo
  echo "| program | exec to first paint | a move, 2 markers | a move, 5 markers |"
  echo "|---|---|---|---|"
  awk -F'\t' '
    NR == 1 { next }
    { if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
      if ($3 ~ /^[0-9]+$/) paint[$1] = $3
      if ($4 ~ /^[0-9]+$/) move[$1, $2] = $4 }
    function grouped(x,   s, out) { s = sprintf("%d", x); out = ""
      while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
      return s out }
    function cell(a, k) { return (k in a) ? grouped(a[k]) : "–" }
    function times(a, k, f) { return (k in a) && (f in a) && a[f] > 0 ? sprintf("%.2f", a[k] / a[f]) : "–" }
    END {
      for (i = 1; i <= n; ++i) { p = order[i]
        printf "| %s | %s | %s | %s |\n", p, cell(paint, p), cell(move, p SUBSEP 2), cell(move, p SUBSEP 5) }
      for (i = 2; i <= n; ++i) { f = order[i]
        printf "| %s / %s | %s | %s | %s |\n", order[1], f, times(paint, order[1], f), times(move, order[1] SUBSEP 2, f SUBSEP 2),
          times(move, order[1] SUBSEP 5, f SUBSEP 5) } }' "$results/xvfb_instructions.tsv"
fi

if [ -f "$results/wine.tsv" ]; then
  echo
  echo "The drag under Wine at 250 Hz (medians of $(awk -F'\t' 'NR > 1 && $1 > n { n = $1 } END { print n + 0 }' "$results/wine.tsv") runs of 1,000 moves): the share of moves handled, and the CPU time per handled move of the program, Wine's server and the X server:"
  echo
  echo "| program | markers | moves handled | CPU per handled move, ms: program + Wine server + X server = all | all: ours / win32-floor |"
  echo "|---|---|---|---|---|"
  awk -F'\t' "$awk_median"'
    NR == 1 || $5 == 0 { next }
    { k = $2 SUBSEP $3; i = ++n[k]; share[k, i] = $5 / $4
      per = $4 / $5 / 1000; p[k, i] = $6 * per; w[k, i] = $7 * per; s[k, i] = $8 * per; t[k, i] = ($6 + $7 + $8) * per }
    function med(a, k,   i, v) { for (i = 1; i <= n[k]; ++i) v[i] = a[k, i]; return median(v, n[k]) }
    END {
      for (m = 2; m <= 5; m += 3) {
        f = "win32-floor" SUBSEP m
        floor = (f in n) ? med(t, f) : 0
        split("zirkelton win32-floor", names, " ")
        for (j = 1; j <= 2; ++j) { k = names[j] SUBSEP m
          if (!(k in n)) continue
          all = med(t, k)
          printf "| %s | %d | %.1f %% | %.2f + %.2f + %.2f = %.2f | %s |\n", names[j], m, 100 * med(share, k), med(p, k), med(w, k), med(s, k),
            all, j == 1 ? ratio(all, floor) : "" } } }' "$results/wine.tsv"
fi

[ -f "$results/load.txt" ] && { echo; echo "Load average (1, 5, 15 min) $(sed -n 's/^before: \([^ ]* [^ ]* [^ ]*\).*/\1/p' "$results/load.txt") before the run, $(sed -n 's/^after: \([^ ]* [^ ]* [^ ]*\).*/\1/p' "$results/load.txt") after."; }

echo
echo "| operation (ours, in process) | median | min | max | target |"
echo "|---|---|---|---|---|"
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
    label["RingRepaint"] = "part of a move: the repaint of one ring, its place marked for the one paint of the move (offscreen, CPU)"; target["RingRepaint"] = ""
    label["TextFieldRepaint"] = "part of a move: one resting text field repainted (offscreen, CPU)"; target["TextFieldRepaint"] = ""
    label["TextFieldText"] = "part of a move: the text of one resting text field set (offscreen, CPU)"; target["TextFieldText"] = ""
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
