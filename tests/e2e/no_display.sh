#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program with no display to open its window on: for each way of missing one, it prints
# one line on standard error that names what it could not reach, nothing on standard output, and
# ends with exit status 1, not with Qt's advice to reinstall it and an abort.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

# An X display with no server behind it, and a session's runtime folder with no Wayland socket.
for number in $(seq 150 250); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
runtime=$work/runtime
mkdir -m 700 "$runtime"

# Each row: what is set in the environment (apart from XDG_RUNTIME_DIR), and the line expected.
cases=(
  "|zirkelton: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
  "DISPLAY=:$number|zirkelton: cannot connect to the X display \":$number\" named in DISPLAY"
  "WAYLAND_DISPLAY=wayland-none|zirkelton: cannot connect to the Wayland display \"wayland-none\" named in WAYLAND_DISPLAY"
  "DISPLAY=:$number WAYLAND_DISPLAY=wayland-none|zirkelton: cannot connect to the X display \":$number\" named in DISPLAY nor to the Wayland display \"wayland-none\" named in WAYLAND_DISPLAY"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$number|zirkelton: the platform \"xcb\" named in QT_QPA_PLATFORM cannot be started"
  "QT_QPA_PLATFORM=nonesuch|zirkelton: the platform \"nonesuch\" named in QT_QPA_PLATFORM cannot be started"
)
for row in "${cases[@]}"; do
  settings=${row%%|*} expected=${row#*|}
  status=0
  # shellcheck disable=SC2086 # the settings are words on purpose
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" $settings \
    timeout 30 "$program" >"$work/out" 2>"$work/err" </dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "[$settings] exit status $status, not 1; stderr: $(head -c 300 "$work/err")"
  [ ! -s "$work/out" ] || fail "[$settings] printed on stdout: $(head -c 200 "$work/out")"
  [ "$(cat "$work/err")" = "$expected" ] || fail "[$settings] stderr is not the one line expected: $(head -c 400 "$work/err")"
done
echo "no display: ${#cases[@]} cases, one line and status 1 each"
