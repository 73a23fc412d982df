#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the tests of the Windows build BUILD (preset windows) by CTest under Wine, JOBS of them
# side by side (one a core unless set; JOBS=1 runs them one after another):
#   windows-tests.sh BUILD [CTEST-ARGUMENT...]
# (for instance -R marker_tests, to run fewer).
# The Wine prefix lies in BUILD/wine; it is made on the first run, without any prompt (Gecko and
# Mono are not wanted), which takes a few seconds. Each test then runs in a copy of it with a Wine
# server and an Xvfb of its own (scripts/wine-test.sh), under BUILD/wine-copies: tests that share
# a server share its desktop, and would click into each other's windows. The servers and the
# Xvfbs are stopped by their process ids.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
shift
. scripts/test-helpers.sh

export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
server=
# The trap runs under set -e, so no step of it may fail: a wait on a killed process does.
finish() {
  if [ -n "$server" ]; then
    # Ends the programs Wine started in this prefix (its services, its desktop), then the server.
    wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  stop_xvfb || true
  [ -z "${ZIRKELTON_WINE_COPIES:-}" ] || rm -rf "$ZIRKELTON_WINE_COPIES"
}
trap finish EXIT

start_xvfb
mkdir -p "$WINEPREFIX"
# In the foreground (-f), so that the id is its own; persistent (-p), so that it stays between
# the test programs.
wineserver -f -p &
server=$!

# Wine's services start here, with their output in the log: started by the first test instead,
# they would hold on to the output pipe CTest reads that test's output from, and CTest would wait
# for them until its timeout.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  scripts/step.sh "making the Wine prefix $WINEPREFIX" "$build/logs/wineboot.log" wineboot -i
else
  scripts/step.sh "starting Wine in $WINEPREFIX" "$build/logs/wineboot.log" wineboot
fi
# Wine waits up to 2 s for a window manager to withdraw each window it hides, and the Xvfb here
# runs none: the test programs, which open and close a window for every test, have unmanaged
# windows, so that waiting does not add up. The real program keeps Wine's default, and its
# end-to-end tests allow for the wait.
registry=$WINEPREFIX/drive_c/unmanaged-test-windows.reg
{
  echo REGEDIT4
  for program in "$build"/tests/*/*.exe; do
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\n"Managed"="N"\n' "$(basename "$program")"
  done
} >"$registry"
scripts/step.sh "marking the test programs' windows unmanaged" "$build/logs/wine-registry.log" \
  wine regedit /S 'C:\unmanaged-test-windows.reg'
# The server writes the registry out as it ends; only then is the prefix ready to be copied.
wineserver -k 2>/dev/null || true
wait "$server" 2>/dev/null || true
server=
stop_xvfb
export ZIRKELTON_WINE_COPIES=$build/wine-copies
rm -rf "$ZIRKELTON_WINE_COPIES"
mkdir -p "$ZIRKELTON_WINE_COPIES"
jobs=${JOBS:-$(nproc)}
echo "==> testing $build under Wine ($jobs at a time)"
# CTest in the background, so that a signal to this script is handled at once and the trap
# stops what it started.
trap 'exit 143' TERM INT
status=0
ctest --preset windows -j "$jobs" "$@" & tests=$!
wait "$tests" || status=$?
exit "$status"
