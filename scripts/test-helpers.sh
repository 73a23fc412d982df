# SPDX-License-Identifier: MIT
# Sourced by the scripts and end-to-end tests, most of which need a real X server:
#   fail MESSAGE         says what failed and ends the script with status 1 (after on_fail, if set)
#   make_work            makes $work, a folder for the script's files; when the script ends, the
#                        function in on_exit (if set) runs, the processes in $started are stopped,
#                        the Xvfb too, and the folder goes (unless KEEP_WORK is set)
#   start_xvfb [WxHxD]   starts Xvfb on a display it finds free, exports DISPLAY and XVFB_PID
#   stop_xvfb            stops that Xvfb by its process id
#   wait_for_window      waits a bounded time for a window
#   close_and_wait       closes a window by its close box and waits a bounded time for its process
#   close_cleanly        the same, and the process must end with status 0
#   expect_silent        the program printed nothing into these files
fail() {
  echo "FAIL: $*"
  [ -z "${on_fail:-}" ] || "$on_fail"
  exit 1
}

make_work() {
  work=$(mktemp -d)
  trap end_work EXIT
}

end_work() {
  local pid
  [ -z "${on_exit:-}" ] || "$on_exit"
  for pid in ${started:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stop_xvfb
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}

start_xvfb() {
  local screen=${1:-640x480x24} number_file number=
  # Without a desktop session there is no session bus, and libdbus would start one of its own for
  # the X display (dbus-launch --autolaunch, where installed) that outlives the script and keeps a
  # tracer waiting: the address given names none, so no bus is started and nothing is reported.
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zirkelton-tests-session-bus
  # Xvfb takes a free display itself and writes its number once it accepts clients, so that tests
  # that start servers at the same moment never share one.
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 3>"$number_file" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    number=$(head -n 1 "$number_file")
    [ -n "$number" ] && [ "$(wc -l <"$number_file")" -ge 1 ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [ -n "$number" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    export DISPLAY=":$number" XVFB_PID
    return 0
  fi
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  echo "Xvfb did not start" >&2
  return 1
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# Waits until a top-level window titled $1 is mapped, up to $2 seconds (5 unless given); prints
# its id.
wait_for_window() {
  local id
  for _ in $(seq $((${2:-5} * 20))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# Asks window $2 to close, as its close box does, with the close tool $1, and waits up to $4 tenths
# of a second (100 unless given) for process $3 to end; fails if it does not.
close_and_wait() {
  local tool=$1 window=$2 process=$3
  "$tool" "$window"
  for _ in $(seq "${4:-100}"); do kill -0 "$process" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# As close_and_wait, and the process, a child of this shell, must then have ended with status 0.
close_cleanly() {
  local process=$3 status=0
  close_and_wait "$1" "$2" "$process" "${4:-100}" || fail "still running after the close box"
  wait "$process" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# Fails if the program wrote anything into these files (its standard output and error).
expect_silent() {
  local file
  for file in "$@"; do [ ! -s "$file" ] || fail "printed into $(basename "$file"): $(head -c 200 "$file")"; done
}
