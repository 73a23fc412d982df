#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A bar chart of one run's start-up figures: bench/chart.sh LAUNCH_TSV OUT.png
# Three panels: time to first map and to first paint, peak RSS (VmHWM), and private dirty memory;
# medians with the min-max range as error bars.
set -euo pipefail
tsv=$1
out=$2
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# One row per program: name, then median, min and max of first map, first paint, peak RSS and
# private dirty memory.
awk -F'\t' 'NR > 1 { k = $1; if (!(k in seen)) { seen[k] = 1; order[++n] = k; p[k] = "0 0 0"; d[k] = "0 0 0" }
                     f = $3 " " $4 " " $5
                     if ($2 == "map_ms") m[k] = f; if ($2 == "paint_ms") p[k] = f; if ($2 == "peak_rss_mb") r[k] = f
                     if ($2 == "private_dirty_mb") d[k] = f }
            END { for (i = 1; i <= n; ++i) { k = order[i]; print k, m[k], p[k], r[k], d[k] } }' "$tsv" >"$data"
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,420 font "DejaVu Sans,10"
set output "$out"
set multiplot layout 1,3 title "Start-up and footprint on Xvfb (medians of one run; bars show min-max)"
set style data histograms
set style histogram errorbars gap 1 lw 1
set style fill solid 0.8 border -1
set boxwidth 0.8
set xtics rotate by -30 nomirror
set grid ytics
set key top left
set yrange [0:*]
set title "start-up, ms"
plot "$data" using 2:3:4:xtic(1) title "first map" linecolor rgb "#3b6ea5", \
     "" using 5:6:7 title "first paint" linecolor rgb "#9bbb59"
set key off
set title "peak RSS (VmHWM), MB"
plot "$data" using 8:9:10:xtic(1) linecolor rgb "#c0504d"
set title "private dirty memory, MB"
plot "$data" using 11:12:13:xtic(1) linecolor rgb "#8064a2"
unset multiplot
GNUPLOT
