#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader hears of a drag: the real program on Xvfb with an accessibility bus, and a
# listener that prints every object event it sends. Pressing a ring tells no readout; one drag
# step tells each shown marker's new readout once (its field's text replaced, its ring's
# description changed), and the markers the scheme hides tell nothing, from start to close.
# Usage: screen_reader_e2e.sh PROGRAM CLOSE_WINDOW LISTENER
set -euo pipefail
program=$1 close_window=$2 listener=$3
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work
show_events() { echo "events:"; cat "$work/events"; }
on_fail=show_events

start_xvfb
# A session bus of the test's own, and on it the accessibility bus, as a desktop session has them.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null & started=$!
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
[ -s "$work/bus" ] || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & started="$started $!"

"$listener" >"$work/events" 2>"$work/listener.log" & started="$started $!"
for _ in $(seq 100); do grep -q '^listening$' "$work/events" && break; sleep 0.05; done
grep -q '^listening$' "$work/events" || { cat "$work/listener.log"; fail "the listener did not start"; }

# Waits until no event has come for half a second (ten seconds at most); prints the line count.
settled() {
  local before after
  after=$(wc -l <"$work/events")
  for _ in $(seq 20); do
    before=$after
    sleep 0.5
    after=$(wc -l <"$work/events")
    [ "$after" = "$before" ] && break
  done
  echo "$after"
}
# The events after line $1, up to line $2.
between() { sed -n "$(($1 + 1)),$2p" "$work/events"; }
# How many of the events in $1 have type $2 and source $3.
count() { awk -F '\t' -v type="$2" -v source="$3" '$1 == type && $2 == source' <<<"$1" | wc -l; }
text_of() { awk -F '\t' -v type="$2" -v source="$3" '$1 == type && $2 == source { print $5 }' <<<"$1"; }

(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") & app=$! started="$started $app"
window=$(wait_for_window Zirkelton "${ZIRKELTON_WINDOW_WAIT:-5}") || fail "no window"
begin=$(settled)

# The window's client area starts at (100, 100) on the screen; marker 1's ring is at 0 degrees.
xdotool mousemove 290 200 mousedown 1
pressed=$(settled)
xdotool mousemove 280 230
stepped=$(settled)
xdotool mouseup 1
released=$(settled)

press=$(between "$begin" "$pressed")
step=$(between "$pressed" "$stepped")
for marker in 1 2; do
  for source in "Farbwert Marker $marker" "Marker $marker"; do
    for type in object:text-changed:delete object:text-changed:insert object:property-change:accessible-description; do
      [ "$(count "$press" $type "$source")" = 0 ] || fail "pressing the ring: $type from $source"
    done
  done
  field="Farbwert Marker $marker"
  [ "$(count "$step" object:text-changed:delete "$field")" = 1 ] || fail "one step: not one deletion in $field"
  [ "$(count "$step" object:text-changed:insert "$field")" = 1 ] || fail "one step: not one insertion in $field"
  [ "$(count "$step" object:property-change:accessible-description "Marker $marker")" = 1 ] ||
    fail "one step: not one description change of Marker $marker"
  old=$(text_of "$step" object:text-changed:delete "$field")
  new=$(text_of "$step" object:text-changed:insert "$field")
  [[ $new =~ ^[0-9]+$ && $new != "$old" ]] || fail "one step: $field went from '$old' to '$new'"
  [ "$(text_of "$step" object:property-change:accessible-description "Marker $marker")" = "Farbton $new" ] ||
    fail "one step: Marker $marker does not describe hue $new"
done

close_cleanly "$close_window" "$window" "$app"
awk -F '\t' '$2 ~ /Marker [345]$/' "$work/events" | grep -q . && fail "a hidden marker told something"
[ "$(count "$(cat "$work/events")" object:text-changed:insert "Farbwert Marker 1")" -ge 1 ] ||
  fail "no readout told at all"
echo "screen reader e2e: ok ($((released - begin)) events from press to release)"
