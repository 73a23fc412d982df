#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under strace on Xvfb: start, a drag, a click on every radio button, close by the
# close box. Lists every file that the process and its threads open for writing, create, rename,
# link, remove or truncate, and every socket they bind to a path, and checks that list against the
# one expected below. Usage: no_writes.sh PROGRAM CLOSE_WINDOW
#
# Each run has a fresh empty HOME and no XDG_*_HOME, so that anything written to the user's caches or
# settings shows: once as in a user's session (XDG_RUNTIME_DIR set), once without XDG_RUNTIME_DIR.
# Both have a session bus of their own, as a desktop has, started here and not traced.
set -euo pipefail
program=$(realpath "$1") close_window=$2
here=$(dirname "$(realpath "$0")")
. "$here/../../scripts/test-helpers.sh"
make_work

user=$(id -un)
start_xvfb
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid"
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.address") bus=$(cat "$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS
started=$bus

# trace NAME VAR=VALUE...: one traced run in the environment given; leaves the list of what was
# written in $work/NAME.list.
trace() {
  local name=$1 run=$work/$1 window
  shift
  mkdir -p "$run/home" "$run/cwd" "$run/runtime" "$run/tmp"
  chmod 700 "$run/runtime"
  # LeakSanitizer cannot run under a tracer; leaks are the sanitizer suite's business.
  (cd "$run/cwd" && exec env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    -u XDG_STATE_HOME HOME="$run/home" TMPDIR="$run/tmp" "$@" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -s 512 -o "$run/trace" \
      -e trace=open,openat,openat2,creat,mkdir,mkdirat,mknod,mknodat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,rmdir,truncate,bind \
      "$program" >"$run/out" 2>"$run/err" </dev/null) & local app=$!
  started="$bus $app"
  window=$(wait_for_window Zirkelton) || fail "$name: no window titled Zirkelton"
  sleep 0.5

  # A drag of marker 0's ring (at the right of the wheel) to 45 degrees, then a click on every
  # radio button: the wheels, the harmonies, the readouts, in client coordinates of the window.
  xdotool mousemove --window "$window" 190 100 mousedown 1 mousemove --window "$window" 170 140 \
    mousemove --window "$window" 150 150 mouseup 1
  for point in "250 24" "250 40" "250 56" "250 96" "250 112" "250 128" "250 144" "250 160" "250 176" \
               "250 192" "250 24" "100 108" "100 92"; do
    read -r x y <<<"$point"
    xdotool mousemove --window "$window" "$x" "$y" click 1
  done
  sleep 0.3

  close_cleanly "$close_window" "$window" "$app"
  expect_silent "$run/out" "$run/err"
  python3 "$here/written_files.py" "$run/trace" "$work" >"$work/$name.list"
}

# check NAME EXPECTED...: the list of that run is exactly the one expected.
check() {
  local name=$1 list
  shift
  list=$(cat "$work/$name.list")
  echo "written in the $name run:"
  echo "${list:-(nothing)}" | sed 's/^/  /'
  [ "$list" = "$(printf '%s\n' "$@" | sort)" ] || fail "$name: expected exactly: $*"
}

# In a user's session nothing at all is written.
trace session XDG_RUNTIME_DIR="$work/session/runtime"
check session

# Without XDG_RUNTIME_DIR the toolkit falls back to $TMPDIR/runtime-$USER, and creates it (see the
# notes in docs/testing.md).
trace bare
check bare "mkdir <work>/bare/tmp/runtime-$user"
echo "no writes: ok"
