#!/usr/bin/env bash
# A bar chart of one run's start-up figures: bench/chart.sh LAUNCH_TSV OUT.png
# Two panels, time to first map and peak RSS, medians with the min-max range as error bars.
set -euo pipefail
tsv=$1
out=$2
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# One row per program: name, map median, min, max, RSS median, min, max.
awk -F'\t' 'NR > 1 { k = $1; if (!(k in seen)) { seen[k] = 1; order[++n] = k }
                     if ($2 == "map_ms") m[k] = $3 " " $4 " " $5; if ($2 == "peak_rss_mb") r[k] = $3 " " $4 " " $5 }
            END { for (i = 1; i <= n; ++i) print order[i], m[order[i]], r[order[i]] }' "$tsv" >"$data"
gnuplot <<GNUPLOT
set terminal pngcairo size 900,420 font "DejaVu Sans,10"
set output "$out"
set multiplot layout 1,2 title "Start-up and footprint on Xvfb (medians of one run; bars show min-max)"
set style data histograms
set style histogram errorbars gap 1 lw 1
set style fill solid 0.8 border -1
set boxwidth 0.8
set xtics rotate by -30 nomirror
set grid ytics
set key off
set yrange [0:*]
set title "time to first map, ms"
plot "$data" using 2:3:4:xtic(1) linecolor rgb "#3b6ea5"
set title "peak RSS, MB"
plot "$data" using 5:6:7:xtic(1) linecolor rgb "#c0504d"
unset multiplot
GNUPLOT
