#!/usr/bin/env bash
# The Vodizada bobblehead hears typing on a virtual X display, the real app launched by name with the
# unpublished species shown: once it has settled, pictures of its head agree; while keys are typed
# through the X server they differ; with "glimmet.vodizada-bobblehead.react-to-typing" stored false
# the same typing moves nothing. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen while
# the head reacts.
set -u
binary="$1"
for tool in xdotool python3; do command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }; done
# The virtual display is an X11 session whatever the caller's session is.
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; source "$support/app_on_virtual_display.sh"
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
prefs="$prefs_dir/com.zentrova.DesktopGlimmets.json"
mkdir -p "$prefs_dir"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

# Stores the preferences the run starts with: no guide at launch, and any further "key": value pairs.
store_prefs() {
  python3 - "$prefs" "$@" <<'PY'
import json, sys
values = {"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": False}
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    values[key] = json.loads(value)
json.dump(values, open(sys.argv[1], "w"))
PY
}

start() {
  local name="$1"
  "$binary" --glimmet vodizada-bobblehead > "$work/$name.log" 2>&1 &
  pid=$!
  wait_until 20 log_has "$work/$name.log" "status item" || fail "$name: the launch never reached the status item"
}
stop() { stop_app $pid "$1" || fail "$1: no clean stop"; }

# The toy's panel: "id x y width height" (y down) of the first visible window of the design's
# proportions (236 x 228); the control centre and menus are other windows.
toy() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$((WIDTH * 228))" = "$((HEIGHT * 236))" ] && { echo "$w $X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
read_toy() { read -r tid tx ty tw th < <(toy) && [ -n "${th:-}" ]; }
on_the_floor() { read_toy && [ "$((ty + th))" = 800 ]; }

# The control centre opens at launch beside the toy; it is closed so that nothing but the toy changes
# in the pictures (typed keys may land in it).
control_centre() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$((WIDTH * 228))" != "$((HEIGHT * 236))" ] && [ "$WIDTH" -ge 400 ] && echo "$w"
  done
}
close_control_centre() {
  local w
  for w in $(control_centre); do python3 "$support/x11_tool.py" close "$w"; done
}
no_control_centre() { [ -z "$(control_centre)" ]; }

# A hash of the upper two thirds of the panel, where the head swings.
head_digest() { read_toy && python3 "$support/x11_tool.py" digest "$tx" "$ty" "$tw" "$((th * 2 / 3))"; }
# Settled: the same picture for two seconds and at least three polls in a row (a poll may take
# seconds on a busy machine).
last=""; still=0; since=0
settled() {
  local d; d=$(head_digest) || return 1
  if [ "$d" = "$last" ]; then still=$((still + 1)); else still=0; last=$d; since=$(date +%s%N); fi
  [ "$still" -ge 3 ] && [ $(( $(date +%s%N) - since )) -ge 2000000000 ]
}
launch_and_settle() {
  start "$1"
  wait_until 20 on_the_floor || fail "$1: the Vodizada bobblehead never stood on the floor ($(toy))"
  close_control_centre
  wait_until 10 no_control_centre || fail "$1: the control centre stayed open"
  xdotool mousemove 1279 0
  last=""; still=0; since=0
  wait_until 60 settled || fail "$1: the head never settled"
  resting=$last
}
text="the quick brown fox jumps over the lazy dog while the bobblehead listens"

# 1. Typing moves the head.
store_prefs
launch_and_settle typing
# Typed on until the head is seen to move: a look may take seconds on a busy machine.
( while :; do xdotool type --delay 30 "$text "; done ) &
typer=$!
moved() { [ "$(head_digest)" != "$resting" ]; }
wait_until 30 moved || { kill $typer 2>/dev/null; fail "typing did not move the head"; }
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi
kill $typer 2>/dev/null; wait $typer 2>/dev/null
if log_has "$work/typing.log" "typing observation for bobbleheads unavailable"; then fail "typing was not observed"; fi
stop typing

# 2. Stored false, the same typing moves nothing: a picture after each burst of keys is the resting one
#    (a head that heard them would still swing: it takes over a second to settle).
store_prefs "glimmet.vodizada-bobblehead.react-to-typing=false"
launch_and_settle quiet
for word in $text; do
  xdotool type --delay 30 "$word "
  [ "$(head_digest)" = "$resting" ] || fail "the head moved after \"$word\" was typed with typing off"
done
stop quiet
echo "bobblehead typing: ok"
SCRIPT
