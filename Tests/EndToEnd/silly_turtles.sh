#!/usr/bin/env bash
# Doveva, Radov, Doredu, Duvived and Didida on a virtual X display, one real launch each
# (`DesktopGlimmets --glimmet <turtle>`): a 104 x 80 panel stands on the bottom of the screen in the
# turtle's shell colour with its eyes open (Duvived, who has none, with his foil hat), walks along it, and, dragged up by a real pointer and let go with a flick, leaves the floor
# and lands on it again. (Its idle spells are shorter than the shortest open-eye interval, so a blink
# on screen is rare; the view's tests cover the blink.) Set GLIMMETS_E2E_SCREENSHOT
# to a folder to keep a screenshot of each turtle.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $name: $*"; cat "$work/app.log"; kill -TERM $pid 2>/dev/null; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }

# The app's visible windows other than the control centre, one "x y width height" line each (y down).
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
# Duvived's panel grows for his thought and while held, so only the width tells the turtle.
turtle() { windows | awk '$3 == 104 && $4 >= 80 { print; exit }' | grep .; }
standing() { windows | awk '$3 == 104 && $4 == 80 { print; exit }' | grep -q .; }
on_the_floor() { local p; p=($(turtle)) && [ $((p[1] + p[3])) = 800 ]; }
off_the_floor() { local p; p=($(turtle)) && [ $((p[1] + p[3])) -lt 780 ]; }
moved_from() { local p; p=($(turtle)) && [ "${p[0]}" != "$1" ]; }
# Pixels of the panel within 3 of the colour "r g b".
shell_pixels() {
  local p; p=($(turtle)) || { echo 0; return; }
  x11 colours "${p[0]}" "${p[1]}" 104 80 | python3 -c '
import sys
want = [int(v) for v in sys.argv[1:4]]
n = 0
for line in sys.stdin:
    key, count = line.split()
    have = [int(key[i:i + 2], 16) for i in (0, 2, 4)]
    if all(abs(h - w) <= 3 for h, w in zip(have, want)):
        n += int(count)
print(n)' "$1" "$2" "$3"
}
shows_shell() { [ "$(shell_pixels "$@")" -gt 1500 ]; }
# The eyes' whites: the band across the shell where both eyes sit, whichever way the turtle faces.
eye_whites() { local p; p=($(turtle)) && x11 count $((p[0] + 36)) $((p[1] + 24)) 32 11 ffffff; }
# Duvived's foil hat: light grey above the middle of his shell.
foil() { local p; p=($(turtle)) && x11 count $((p[0] + 40)) "${p[1]}" 24 12 c7c7c7; }
for spec in "doveva 112 178 82" "radov 117 186 76" "doredu 107 199 71" "duvived 89 173 46" "didida 115 184 71"; do
  set -- $spec
  name=$1; shell=($2 $3 $4)
  "$binary" --glimmet "$name" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no panel on the floor"; }
  wait_until 10 standing || fail "no 104 x 80 panel ($(turtle))"
  wait_until 10 shows_shell "${shell[@]}" || fail "not in its shell colour ($(shell_pixels "${shell[@]}") pixels)"
  if [ "$name" = duvived ]; then
    [ "$(foil)" -gt 40 ] || fail "no foil hat"
  else
    [ "$(eye_whites)" -gt 60 ] || fail "no open eyes"
  fi
  if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
    mkdir -p "$GLIMMETS_E2E_SCREENSHOT" && x11 screenshot "$GLIMMETS_E2E_SCREENSHOT/$name.png"
  fi
  start=($(turtle))
  wait_until 30 moved_from "${start[0]}" || fail "did not walk along the floor"
  echo "OK: $name stood on the floor in its shell colour, with its eyes open (or foil hat) and walked"

  # Press on the shell, drag it up in steps and let go with a flick: it is carried off the floor,
  # flies and lands on the floor again.
  wait_until 10 on_the_floor || fail "not back on the floor"
  p=($(turtle))
  x=$((p[0] + 52)); y=$((p[1] + 60))
  xdotool mousemove $x $y mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((x + step * 4)) $((y - step * 25)); done
  wait_until 5 off_the_floor || { xdotool mouseup 1; fail "not carried by the drag"; }
  xdotool mousemove $((x + 60)) $((y - 290)) mousemove $((x + 90)) $((y - 320)) mouseup 1
  wait_until 5 off_the_floor || fail "not in the air after the throw"
  wait_until 15 on_the_floor || fail "did not land after the throw ($(turtle))"
  landed=($(turtle))
  [ "${landed[0]}" != "${p[0]}" ] || fail "landed where it was picked up"
  echo "OK: $name was dragged up, thrown and landed at x=${landed[0]}"
  stop_app $pid "$name" || fail "no clean stop"
done
SCRIPT
