#!/usr/bin/env bash
# The Vorureru Vevi on a virtual X display. First the real app, started with `--glimmet keyboard-duck`:
# a 104 x 80 panel stands on the bottom of the screen and walks along it. Then the kit's end-to-end
# cases: the duck's art on screen, React to typing with Space, Return and BackSpace typed through the
# X server striking its three poses, and a duck thrown with the real pointer landing again.
set -u
binary="$1"
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
# The virtual display is an X11 session whatever the caller's session is.
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The x of the app's visible 104 x 80 window whose bottom edge is the screen's, if there is one.
duck_x() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X"; return 0; fi
  done
  return 1
}
moved_from() { local x; x=$(duck_x "$1") && [ "$x" != "$2" ]; }

"$binary" --glimmet keyboard-duck > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 duck_x $pid > /dev/null || { kill -TERM $pid 2>/dev/null; fail "no 104 x 80 panel on the floor"; }
start=$(duck_x $pid)
wait_until 20 moved_from $pid "$start" || { kill -TERM $pid; fail "it did not walk along the floor"; }
stop_app $pid keyboard-duck || fail "no clean stop"
if grep -q "typing reactions unavailable" "$work/app.log"; then fail "typing reactions were started at launch"; fi
echo "OK: the duck stood on the floor in a 104 x 80 panel and walked"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'KeyboardDuckEndToEndX11.*'
