#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One stage of a make target, said in one line: the command's output goes to a log, and only when
# the command fails is the end of that log shown.
# Usage: step.sh WHAT LOG COMMAND [ARGUMENT...]
set -uo pipefail
what=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "==> $what"
"$@" >"$log" 2>&1 && exit 0
status=$?
tail -n 40 "$log" >&2
echo "failed: $what (exit status $status; the whole output is in $log)" >&2
exit "$status"
