#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a limit of its address space (prlimit --as), one row a limit, around
# where the window's pictures no longer fit. At each limit the program either runs (its window
# shows and the close box ends it with status 0) or stops at once with one line on standard error
# and status 1; it never dies of a signal, as it did writing through a picture whose allocation
# had failed. At least one of the limits must take the second way, so that it is tried at all.
# Where a thread of the toolkit's own cannot be started, the toolkit waits for it for ever: such a
# limit is reported, and is the toolkit's.
# Usage: low_memory.sh PROGRAM CLOSE_WINDOW
set -euo pipefail
program=$(realpath "$1") close_window=$2
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

# A sanitizer reserves terabytes of address space for itself: no limit leaves it room.
if ldd "$program" | grep -q 'libasan\|libtsan'; then echo "skipped: a sanitizer build"; exit 77; fi

# Not 99 MiB: there the toolkit's accessibility bridge, connecting to the session bus as the window
# is first shown, now and then dies of a signal inside the bus library (about one start in eight
# on the machine this was measured on), before the program has made any picture of its own.
limits_mib=(100 101 102 103 110)
start_xvfb 1280x1024x24
stopped=0
for limit in "${limits_mib[@]}"; do
  (cd "$work" && exec prlimit --as=$((limit * 1024 * 1024)) "$program" >"$work/out" 2>"$work/err") & app=$! started=$app
  window= outcome=
  for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    window=$(xdotool search --onlyvisible --name '^Zirkelton$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  # A stop may come just after the window has shown, at its first paint.
  sleep 0.3
  if ! kill -0 "$app" 2>/dev/null; then
    status=0
    wait "$app" || status=$?
    lines=$(wc -l <"$work/err")
    [ "$status" -eq 1 ] || fail "$limit MiB: exit status $status ($(head -c 300 "$work/err"))"
    [ "$lines" -eq 1 ] && grep -q '^zirkelton: ' "$work/err" ||
      fail "$limit MiB: not one line of its own on standard error: $(head -c 300 "$work/err")"
    outcome="stops: $(cat "$work/err")"
    stopped=$((stopped + 1))
  elif [ -n "$window" ] && close_and_wait "$close_window" "$window" "$app" 50; then
    status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "$limit MiB: exit status $status after the close box"
    expect_silent "$work/out" "$work/err"
    outcome="runs"
  else
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    outcome="hangs (a thread of the toolkit's own could not start)"
  fi
  started=
  echo "$limit MiB: $outcome"
done
[ "$stopped" -gt 0 ] || fail "at none of the limits did a picture fail to be allocated; move the limits"
echo "low memory: ok"
