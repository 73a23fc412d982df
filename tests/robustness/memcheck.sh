#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One run of the real program under valgrind's memcheck on Xvfb: start-up, a drag of marker 0's
# ring, a click on a wheel, a harmony and a readout button, close by the close box. Prints a summary
# of every error memcheck reports, and fails when one of them (an invalid read or write, a use of
# an uninitialised value, an invalid free) happens in the program's own code, or when the program
# does not end with status 0. KEEP_WORK=1 keeps the folder with the log.
# Usage: memcheck.sh PROGRAM CLOSE_WINDOW
set -euo pipefail
program=$(realpath "$1") close_window=$2
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../..")
. "$source_dir/scripts/test-helpers.sh"
make_work

start_xvfb
(cd "$work" && exec valgrind --tool=memcheck --leak-check=no --show-leak-kinds=none --track-origins=yes --num-callers=30 \
  --xml=yes --xml-file="$work/memcheck.xml" "$program" >"$work/out" 2>"$work/err" </dev/null) & app=$! started=$app
# The program starts slowly under valgrind: a minute for its window.
window=$(wait_for_window Zirkelton 60) || fail "no window within a minute"
sleep 2
xdotool mousemove --window "$window" 190 100 mousedown 1
for point in "180 120" "170 140" "150 150" "120 160" "100 170"; do
  read -r x y <<<"$point"
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.2
done
xdotool mouseup 1
sleep 0.5
for point in "250 40" "250 176" "100 108"; do
  read -r x y <<<"$point"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.5
done
close_cleanly "$close_window" "$window" "$app" 600

python3 - "$work/memcheck.xml" "$program" "$source_dir" <<'EOF'
import re
import sys
import xml.etree.ElementTree as ET

log, program, source_dir = sys.argv[1:4]
# Each error on its own: valgrind may append to the document after closing it. Leaks are left to
# the sanitizer suite; the program frees nothing on purpose, ending with _Exit.
text = open(log, errors="replace").read()
errors = [ET.fromstring(block) for block in re.findall(r"<error>.*?</error>", text, re.S)]
errors = [e for e in errors if not (e.findtext("kind") or "").startswith("Leak_")]
ours, libraries, kinds = [], [], {}
for error in errors:
    kind = error.findtext("kind")
    # The error lies where the innermost frame is, past valgrind's own replacements (memcpy and
    # the like), which stand for their caller.
    frames = [f for f in error.findall("stack/frame") if "vgpreload" not in (f.findtext("obj") or "")]
    top = frames[0] if frames else None
    mine = top is not None and ((top.findtext("dir") or "").startswith(source_dir) or top.findtext("obj") == program)
    where = "in our code" if mine else "in a library"
    kinds[(kind, where)] = kinds.get((kind, where), 0) + 1
    if not mine and top is not None:
        libraries.append(f"{kind}: {error.findtext('what')} in {top.findtext('fn')} ({top.findtext('obj')})")
    if mine:
        ours.append(f"{kind}: {error.findtext('what') or error.findtext('xwhat/text')} "
                    f"in {top.findtext('fn')} ({top.findtext('file')}:{top.findtext('line')})")
print(f"memcheck: {len(errors)} error(s) reported")
for (kind, where), count in sorted(kinds.items()):
    print(f"  {count:4d} {kind} {where}")
for line in libraries + ours:
    print("  " + line)
sys.exit(1 if ours else 0)
EOF
echo "memcheck: no error in our code"
