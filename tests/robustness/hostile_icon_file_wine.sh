#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine, started in a folder whose Zirkelton2.exe is hostile: .ico files
# whose directory or image lies outside the file, and copies of the program itself with one of
# its icon structures broken (counts of 65535, directories outside the resource section or back
# at its root, images outside the file, an image header that claims more than it holds, the
# section itself outside the file), and the program unchanged as a control. The platform's icon
# reader trusts what it is given, and faulted on several of these: each time the window must map,
# and the program must answer its close box and end with status 0, silent.
# Usage: hostile_icon_file_wine.sh LAUNCHER CLOSE_WINDOW SAMPLE_FILES_PY PROGRAM.exe
# ZIRKELTON_WINDOW_WAIT: seconds to wait for each window (5 unless set).
set -euo pipefail
launcher=$1 close_window=$2 samples=$3 program=$4
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

python3 "$samples" windows-hostile "$program" "$work/samples"
start_xvfb

for sample in "$work"/samples/*; do
  name=$(basename "$sample")
  folder=$work/run/$name
  mkdir -p "$folder"
  cp "$sample" "$folder/Zirkelton2.exe"
  (cd "$folder" && exec "$launcher" >"$work/$name.out" 2>"$work/$name.err") & app=$!
  started=$app
  window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "$name: no window titled Zirkelton"
  close_and_wait "$close_window" "$window" "$app" 100 || fail "$name: still running 10 s after the close box"
  status=0
  wait "$app" || status=$?
  started=
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  expect_silent "$work/$name.out" "$work/$name.err"
  echo "$name: closed, status 0"
done
echo "hostile Zirkelton2.exe under Wine: ok"
