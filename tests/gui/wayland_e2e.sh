#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on Wayland, and X11 preferred where both are there.
#  1. Weston's headless backend and no X11: the program starts on Wayland, its window shows the
#     wheel in the compositor's screenshot, it prints nothing, and the compositor's request to
#     close the window ends it with status 0.
#  2. Both an X server and the compositor, in a Wayland session: the window opens on X11, at the
#     position the program gives it.
# Usage: wayland_e2e.sh PROGRAM WESTON_CLOSE_MODULE CLOSE_WINDOW [SCREENSHOT.png]
set -euo pipefail
program=$(realpath "$1") close_module=$(realpath "$2") close_window=$(realpath "$3") keep=${4:-}
. "$(dirname "$0")/../../scripts/xvfb.sh"
make_work
chmod 700 "$work"
weston_log() { [ ! -s "$work/weston.log" ] || tail -n 20 "$work/weston.log"; }
on_fail=weston_log

export XDG_RUNTIME_DIR=$work
socket=zirkelton-test
# --debug lets a client take screenshots; the pixman renderer gives the headless output pixels.
weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 --width=640 --height=480 \
  --socket=$socket --modules="$close_module" >"$work/weston.log" 2>&1 &
weston=$! started=$weston
for _ in $(seq 100); do [ -S "$work/$socket" ] && break; sleep 0.05; done
[ -S "$work/$socket" ] || fail "weston did not start"

# Wheel colours the Munsell wheel shows at 45, 90 and 270 degrees, where no gadget covers it.
wheel_shown() {
  local colours
  colours=$(convert "$1" -format %c histogram:info:- 2>/dev/null) || return 1
  for colour in CC4475 564080 FDE600; do grep -qi "#$colour" <<<"$colours" || return 1; done
}

(cd "$work" && exec env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=$socket "$program" >"$work/out" 2>"$work/err") &
app=$! started="$weston $app"
mkdir "$work/shots"
shown=
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || fail "the program ended: $(head -c 300 "$work/err")"
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket weston-screenshooter) >/dev/null 2>&1 || true
  shot=$(find "$work/shots" -name "*.png" -print -quit)
  if [ -n "$shot" ] && wheel_shown "$shot"; then shown=$shot; break; fi
  sleep 0.1
done
[ -n "$shown" ] || fail "no screenshot shows the wheel"
[ -z "$keep" ] || cp "$shown" "$keep"

kill -USR1 "$weston"  # the compositor asks every window to close
status=0
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "still running after the compositor's close"
wait "$app" || status=$?
started=$weston
[ "$status" -eq 0 ] || fail "exit status $status after the compositor's close"
expect_silent "$work/out" "$work/err"

# X11 and Wayland both there, in a Wayland session: X11 it is.
start_xvfb
(cd "$work" && exec env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket "$program" >"$work/out" 2>"$work/err") &
app=$! started="$weston $app"
window=$(wait_for_window Zirkelton) || fail "no window on the X server beside the compositor"
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
[ "$x,$y" = "100,100" ] || fail "client area at $x,$y on X11"
close_cleanly "$close_window" "$window" "$app" 50
started=$weston
echo "wayland e2e: ok"
