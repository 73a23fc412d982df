#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on its own Xvfb, on Qt's X11 platform, and stops the server after it.
set -u
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 640x480x24 || exit 1
QT_QPA_PLATFORM=xcb "$@"
status=$?
stop_xvfb
exit $status
