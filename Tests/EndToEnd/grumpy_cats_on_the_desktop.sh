#!/usr/bin/env bash
# Grumpy cats on a virtual X display: the app started with --glimmet sir-hissington shows the cat on its
# spring; a gargoyle spawns when unpublished species are shown; then the kit's cases: the cat's art on
# screen, the late poke after a click on its pad, its menu switch stored, and Rirarez's spring beside a
# stand-in Rirarez.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

# The creature windows of the app as "width height", the control centre left out.
windows() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$WIDTH $HEIGHT"
  done
}
creature_shown() { [ -n "$(windows)" ]; }

run() {
  local name="$1" species="$3"; shift
  "$binary" "$@" > "$work/$name.log" 2>&1 &
  pid=$!
  wait_until 20 creature_shown || { kill -0 $pid 2>/dev/null || fail "$name: the app exited early"; fail "$name: no creature window"; }
  log_has "$work/$name.log" "unknown Glimmet|cannot make $species|$species could not be made" && fail "$name: $species was not made"
  stop_app $pid "$name" || fail "$name: no clean stop"
}

run sir --glimmet sir-hissington
GLIMMETS_SHOW_UNPUBLISHED=1 run grumble --glimmet grumble
echo "OK: sir-hissington and grumble shown"
SCRIPT

if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$support/kit_tests_on_virtual_display.sh" "$binary" 'GrumpyCatsEndToEndX11.*'
