#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine in the prefix PREFIX, as CTest's emulator for the Windows
# build: nothing of Wine's own is printed, only what the program prints.
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# A test that wine-test.sh runs in a copy of the prefix of its own runs there instead: it names
# the copy in ZIRKELTON_OWN_PREFIX.
set -euo pipefail
export WINEPREFIX=${ZIRKELTON_OWN_PREFIX:-$1}
shift
export WINEDEBUG=-all
# Gecko and Mono are never asked for: no program of ours needs them. Wine's debugger is off: a
# program that faults ends at once, rather than waiting for a debugger that nobody attends.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
exec wine "$@"
