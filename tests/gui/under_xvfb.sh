#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on its own Xvfb, on Qt's X11 platform, and stops the server after it.
# With --openbox first, a window manager runs on the server too, as on a desktop: it decides
# which window is active, where bare Xvfb makes none so.
# Usage: under_xvfb.sh [--openbox] PROGRAM [ARGUMENT...]
set -u
source "$(dirname "$0")/../../scripts/test-helpers.sh"
manager=
if [ "${1:-}" = --openbox ]; then manager=openbox; shift; fi
# Large enough for the window at twice its size, which the server can then read back whole.
start_xvfb 1280x1024x24 || exit 1
manager_pid=
if [ -n "$manager" ]; then
  "$manager" >/dev/null 2>&1 & manager_pid=$!
  # Running once it has taken the screen's window-manager selection.
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
QT_QPA_PLATFORM=xcb "$@"
status=$?
[ -z "$manager_pid" ] || { kill "$manager_pid" 2>/dev/null; wait "$manager_pid" 2>/dev/null; }
stop_xvfb
exit $status
