#!/usr/bin/env bash
# Rareduzude and Vaziver on a virtual X display. First the real app, once per kaiju, started with
# `--glimmet <id>`: a 104 x 104 panel stands on the bottom of the screen and moves along it within 20 s
# (a personality pose may come first). The kit's cases run in tiny_kaiju_personality_cases.sh, beside
# this script.
set -u
binary="$1"
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The x of the app's visible 104 x 104 window whose bottom edge is the screen's, if there is one.
kaiju_x() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 104 ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X"; return 0; fi
  done
  return 1
}
moved_from() { local x; x=$(kaiju_x "$1") && [ "$x" != "$2" ]; }

for id in rareduzude vaziver; do
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 kaiju_x $pid > /dev/null || { kill -TERM $pid 2>/dev/null; fail "$id: no 104 x 104 panel on the floor"; }
  start=$(kaiju_x $pid)
  # Idle spells last about twice their tuned time; one may end in a pose, the next then moves.
  wait_until 20 moved_from $pid "$start" || { kill -TERM $pid; fail "$id: it did not move along the floor"; }
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a 104 x 104 panel and moved along it"
done
SCRIPT
