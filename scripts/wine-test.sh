#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one test of the Windows build in a Wine of its own, so that CTest can run the tests side
# by side: Wine keeps the desktop (the foreground window, the pointer, the window under it) per
# Wine server, so tests that share one would click into each other's windows.
#   wine-test.sh PREFIX PROGRAM.exe [ARGUMENT...]   a test program, run by Wine
#   wine-test.sh PREFIX SCRIPT [ARGUMENT...]        a test script, whose Windows programs run
#                                                   through wine-run.sh
# The test gets a copy of the prefix PREFIX (made and set up by windows-tests.sh) with a Wine
# server of its own, named to wine-run.sh by ZIRKELTON_OWN_PREFIX, and an Xvfb of its own. The
# server, what Wine started in the copy and the Xvfb are stopped by their process ids at the end,
# and the copy goes. Without ZIRKELTON_WINE_COPIES (a folder for the copies, set by
# windows-tests.sh) the test runs in PREFIX itself, as it always did.
set -euo pipefail
scripts=$(dirname "$(realpath "$0")")
prefix=$1
shift
if [ -z "${ZIRKELTON_WINE_COPIES:-}" ]; then
  case $1 in
    *.exe) exec "$scripts/wine-run.sh" "$prefix" "$@" ;;
    *) exec "$@" ;;
  esac
fi

. "$scripts/test-helpers.sh"
copy=$(mktemp -d "$ZIRKELTON_WINE_COPIES/test.XXXXXX")
server=
finish() {
  if [ -n "$server" ]; then
    WINEPREFIX=$copy/wine wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  stop_xvfb || true
  rm -rf "$copy"
}
trap finish EXIT
trap 'exit 143' TERM INT

cp -a "$prefix" "$copy/wine"
start_xvfb
export WINEPREFIX=$copy/wine ZIRKELTON_OWN_PREFIX=$copy/wine WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wineserver -f -p & server=$!
# Wine's services start here, not with the test, which would then share its output with them.
wineboot >"$copy/wineboot.log" 2>&1 || { tail -n 5 "$copy/wineboot.log"; exit 1; }
status=0
case $1 in
  *.exe) "$scripts/wine-run.sh" "$prefix" "$@" & ;;
  *) "$@" & ;;
esac
test=$!
wait "$test" || status=$?
exit "$status"
