#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drag under Wine, paced at RATE Hz (default 250), for the Windows program and the Win32 floor
# (bench/win32_floor.c, built here with mingw-w64), with two markers and with five:
#   bench/wine_drag.sh WINDOWS_BUILD BENCH_BUILD OUT.tsv
# Needs DISPLAY and XVFB_PID, of the Xvfb that run.sh started; the Wine prefix and its server are
# this script's own.
#
# A handled move is a WM_MOUSEMOVE with the button held that the program took from its queue:
# Wine's "msg" debug channel names each message taken (one line a message, a few thousand a run).
# Wine's server merges a move into the one still queued before it, as Windows does, so moves that
# come faster than the program handles them are not handled. The cost of a handled move is the CPU
# time of the program, of Wine's server and of the X server from the first move until the release
# is handled, over the moves handled.
#
# One row a run: run, program, markers, moves sent, moves handled, and the CPU time per move sent
# of the program, of Wine's server and of the X server, in microseconds. RUNS runs (default 5),
# the programs alternating; MOVES moves a run (default 1000).
set -euo pipefail
build=$(realpath "$1")
tools=$(realpath "$2")/bench
out=$3
here=$(dirname "$(realpath "$0")")
runs=${RUNS:-5}
moves=${MOVES:-1000}
rate=${RATE:-250}
work=$(mktemp -d)
server=
finish() {
  if [ -n "$server" ]; then
    wineserver -k 2>/dev/null || true
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

x86_64-w64-mingw32-gcc -O2 -std=c11 -Wall -Wextra -o "$work/win32_floor.exe" "$here/win32_floor.c" -mwindows -lgdi32
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The prefix is made first; then a Wine server of this script's own, whose CPU time is counted,
# and Wine's services, started before anything is counted.
wineboot -i >"$work/wineboot.log" 2>&1 || { tail -n 5 "$work/wineboot.log" >&2; exit 1; }
wineserver -w
wineserver -f -p & server=$!
wineboot >>"$work/wineboot.log" 2>&1 || { tail -n 5 "$work/wineboot.log" >&2; exit 1; }

printf 'run\tprogram\tmarkers\tmoves\thandled\tprogram_us\twineserver_us\tserver_us\n' >"$out"
one() {  # run name markers
  local command harmony=()
  if [ "$2" = zirkelton ]; then
    command=("$build/app/zirkelton.exe")
    [ "$3" = 5 ] && harmony=(--harmony 5)
  else
    command=("$work/win32_floor.exe" --markers "$3")
  fi
  WINEDEBUG=+msg "$tools/zirkelton_drag_load" --moves "$moves" --rate "$rate" "${harmony[@]}" \
    --server-pid "$XVFB_PID" --also-pid "$server" --tsv "$work/run.tsv" wine "${command[@]}" \
    >/dev/null 2>"$work/messages.log" || { echo "($2 with $3 markers: $(grep -v ':trace:' "$work/messages.log" | head -n 1))" >&2; return 0; }
  # Wine makes up a move of its own now and then (seen: one, after the press), which is not one
  # of those sent.
  local handled
  handled=$(grep -c 'msg 200 (WM_MOUSEMOVE) hwnd [0-9a-fx]* wp 1 ' "$work/messages.log" || true)
  [ "$handled" -le "$moves" ] || handled=$moves
  awk -v run="$1" -v name="$2" -v markers="$3" -v handled="$handled" 'NR > 1 { v[$1] = $2 }
    END { printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", run, name, markers, v["moves"], handled, v["program_us"], v["also_us"], v["server_us"] }' \
    "$work/run.tsv" >>"$out"
}
for run in $(seq "$runs"); do
  order="zirkelton win32-floor"; [ $((run % 2)) = 0 ] && order="win32-floor zirkelton"
  for markers in 2 5; do
    for name in $order; do one "$run" "$name" "$markers"; done
  done
done
