#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on its own Xvfb, on Qt's X11 platform, and stops the server after it.
set -u
source "$(dirname "$0")/../../scripts/xvfb.sh"
# Large enough for the window at twice its size, which the server can then read back whole.
start_xvfb 1280x1024x24 || exit 1
QT_QPA_PLATFORM=xcb "$@"
status=$?
stop_xvfb
exit $status
