# SPDX-License-Identifier: MIT
# Sourced, after scripts/test-helpers.sh and make_work, by the tests that run the program on Weston's
# headless backend and drive it with the pointer of the module tests/gui/weston_driver.c, whose
# path is in $WESTON_DRIVER. Positions are in logical pixels of the program's client area, its
# content without the title bar Qt draws; the output is 800x600 of them.
#   start_weston SCALE      starts the compositor at output scale SCALE (1 or 2), exports
#                           XDG_RUNTIME_DIR (a private folder under $work), WAYLAND_DISPLAY and
#                           WESTON_PID, and adds the compositor to $started
#   weston_await_window [S] waits up to S seconds (5 unless given) for a window; prints what
#                           weston_where prints
#   weston_where            prints "X Y SCALE BUFFER_SCALE WIDTH HEIGHT": the client area's
#                           top-left on the output, the output's scale, the scale of the window's
#                           buffer (Qt's device pixel ratio), and the client area's size
#   weston_move X Y         moves the pointer to (X, Y); fractions allowed
#   weston_press            presses the left button
#   weston_release          releases it
#   weston_away             moves the pointer off the window, to the wider free side of the output
#   weston_shot FILE        writes what the client area shows, in device pixels, to the PNG FILE;
#                           the pointer's arrow is in it where it stands over the client area
#   weston_close_windows    the compositor asks every window to close
#   stop_weston             stops the compositor
#   weston_command LINE...  has the module carry out these command lines at once (see the
#                           module); prints its replies
# Those that print return 1 with a message on standard error when they fail; the others fail the
# script. The commands wait for the module's reply, a bounded time.
# Room for the window and beside it, and small, as each screenshot is of the whole output.
weston_width=800 weston_height=600
weston_sockets=0

start_weston() {
  local scale=$1
  [ -n "${WESTON_DRIVER:-}" ] || fail "start_weston: \$WESTON_DRIVER names no module"
  export XDG_RUNTIME_DIR=$work/wayland
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  weston_sockets=$((weston_sockets + 1))
  export WAYLAND_DISPLAY=zirkelton-$weston_sockets
  weston_commands=$work/weston-commands
  rm -f "$weston_commands.done"
  # The shell fades the whole output in from black as it starts, and a window in and out: a
  # screenshot taken then shows darker colours. Its own file also keeps the user's weston.ini out.
  printf '[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\nfocus-animation=none\n' \
    >"$work/weston.ini"
  # --debug lets a client take screenshots; the pixman renderer gives the headless output pixels;
  # the output's size is in logical pixels, its frame SCALE times that.
  ZIRKELTON_WESTON_COMMANDS=$weston_commands weston --config="$work/weston.ini" --backend=headless-backend.so \
    --use-pixman --debug --idle-time=0 --width=$weston_width --height=$weston_height --scale="$scale" \
    --socket="$WAYLAND_DISPLAY" --modules="$(realpath "$WESTON_DRIVER")" >"$work/weston.log" 2>&1 &
  export WESTON_PID=$!
  started="${started:-} $WESTON_PID"
  for _ in $(seq 100); do
    [ "$(cat "$weston_commands.done" 2>/dev/null)" = ready ] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "weston did not start: $(tail -n 5 "$work/weston.log")"
}

stop_weston() {
  local pid others=
  [ -n "${WESTON_PID:-}" ] || return 0
  kill "$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  for pid in ${started:-}; do [ "$pid" = "$WESTON_PID" ] || others="$others $pid"; done
  started=$others WESTON_PID=
}

# Has the module carry out the lines given and prints its replies; returns 1 if it does not reply
# within five seconds or a reply is an error.
weston_command() {
  printf '%s\n' "$@" >"$weston_commands"
  rm -f "$weston_commands.done"
  kill -USR2 "$WESTON_PID"
  for _ in $(seq 250); do
    if [ -e "$weston_commands.done" ]; then
      cat "$weston_commands.done"
      ! grep -q '^error' "$weston_commands.done"
      return
    fi
    sleep 0.02
  done
  echo "error: no reply from the compositor to $*" >&2
  return 1
}

weston_where() {
  local reply
  reply=$(weston_command where) || { echo "weston_where: $reply" >&2; return 1; }
  echo "$reply"
}

weston_await_window() {
  for _ in $(seq $((${1:-5} * 20))); do
    weston_command where 2>/dev/null | grep -v '^error' && return 0
    sleep 0.05
  done
  echo "weston_await_window: no window with a client area" >&2
  return 1
}

weston_pointer() {
  local reply
  reply=$(weston_command "$*" 2>&1) || fail "weston: $* gave $reply"
}
weston_move() { weston_pointer move "$1" "$2"; }
weston_press() { weston_pointer press; }
weston_release() { weston_pointer release; }

weston_away() {
  local where x width
  where=$(weston_where) || fail "weston_away: no window"
  read -r x _ _ _ width _ <<<"$where"
  if awk "BEGIN { exit !($x > $weston_width - $x - $width) }"; then
    weston_move "$(awk "BEGIN { print -$x / 2 }")" 10
  else
    weston_move "$(awk "BEGIN { print $width + ($weston_width - $x - $width) / 2 }")" 10
  fi
}

weston_shot() {
  local file=$1 where crop shots shot
  where=$(weston_where) || fail "weston_shot: no window"
  # Device pixels: the screenshot has the output's frame, SCALE of them to a logical pixel.
  crop=$(awk '{ if ($1 * $3 != int($1 * $3) || $2 * $3 != int($2 * $3)) exit 1
                printf "%dx%d+%d+%d", $5 * $3, $6 * $3, $1 * $3, $2 * $3 }' <<<"$where") ||
    fail "weston_shot: the client area at $where lies between device pixels"
  shots=$(mktemp -d "$work/shots.XXXXXX")
  (cd "$shots" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || fail "weston-screenshooter failed"
  shot=$(find "$shots" -name "*.png" -print -quit)
  [ -n "$shot" ] || fail "weston-screenshooter wrote no picture"
  convert "$shot" -crop "$crop" +repage "$file" || fail "weston_shot: could not crop $shot"
  rm -rf "$shots"
}

weston_close_windows() { kill -USR1 "$WESTON_PID"; }
