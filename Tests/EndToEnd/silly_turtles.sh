#!/usr/bin/env bash
# Doveva, Radov, Doredu, Duvived and Didida on a virtual X display, one real launch each
# (`DesktopGlimmets --glimmet <turtle>`): a 104 x 80 panel stands on the bottom of the screen in the
# pixel art of the turtle (at least 10 colours that each cover 12 or more pixels, and no more than two
# and a half times as many colours in all, which an antialiased vector drawing exceeds), in its shell
# colour with its eyes open (Duvived with his foil hat), walks along it, and, dragged up by a real
# pointer and let go with a flick, leaves the floor and lands on it again. (A blink shuts the eyes for a moment, so open eyes are
# waited for; the view's tests cover the blink.) Where a walking turtle stands and what its panel shows
# are read at one moment. Set GLIMMETS_E2E_SCREENSHOT
# to a folder to keep a screenshot of each turtle.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $name: $*"; cat "$work/app.log"; kill -TERM $pid 2>/dev/null; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }

# The app's visible windows other than the control centre, one "x y width height" line each (y down),
# all read at one moment.
windows() { x11 windows $pid; }
# Duvived's panel grows for his thought and while held, so only the width tells the turtle.
turtle() { windows | awk '!found && $3 == 104 && $4 >= 80 { print; found = 1 } END { exit !found }'; }
on_the_floor() { local p; p=($(turtle)) && [ $((p[1] + p[3])) = 800 ]; }
# Pixels within 3 of the colour "r g b" in the standing turtle's panel, or in the part "x y w h" of it
# given after the colour: the panel's place and its pixels are read at one moment, as it walks.
pixels_near() {
  x11 window-colours $pid 104 80 "${@:4}" | tail -n +2 | python3 -c '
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
shows_shell() { [ "$(pixels_near "$@")" -gt 500 ]; }
# Pixel art, not a vector drawing: many colours each over a patch of pixels, few colours in all.
pixel_art() {
  x11 window-colours $pid 104 80 | tail -n +2 |
    awk '{ all++ } $2 >= 12 { solid++ } END { exit !(solid >= 10 && all * 2 <= solid * 5) }'
}
# The eye's white (two art pixels, at 2 points each). A blink shuts it for a moment: it is waited for.
eyes_open() { [ "$(pixels_near 243 245 236)" -ge 8 ]; }
# Duvived's foil hat: its pale grey.
foil() { [ "$(pixels_near 201 203 206)" -gt 40 ]; }
for spec in "doveva 110 82 160" "radov 201 154 44" "doredu 47 143 134" "duvived 63 74 156" "didida 180 81 58"; do
  set -- $spec
  name=$1; shell=($2 $3 $4)
  "$binary" --glimmet "$name" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no panel on the floor"; }
  # Its colours are read from its standing 104 x 80 panel: none standing reads as none.
  wait_until 30 pixel_art ||
    fail "not in pixel art ($(x11 window-colours $pid 104 80 | tail -n +2 | wc -l) colours; its panel: $(turtle))"
  wait_until 10 shows_shell "${shell[@]}" ||
    fail "not in its shell colour ($(pixels_near "${shell[@]}") pixels; its panel: $(turtle))"
  if [ "$name" = duvived ]; then
    wait_until 10 foil || fail "no foil hat"
  else
    wait_until 10 eyes_open || fail "no open eyes"
  fi
  if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
    mkdir -p "$GLIMMETS_E2E_SCREENSHOT" && x11 screenshot "$GLIMMETS_E2E_SCREENSHOT/$name.png"
  fi
  # Its places are watched from here on, each look reading its panel at one moment: the walk, then
  # the drag, the throw and the landing, which are soon over under a busy machine's slow looks.
  x11 track $pid 104 80+ 90 800 > "$work/flight" &
  tracker=$!
  walked() { awk '$2 + $4 == 800 { xs[$1] = 1 } END { exit length(xs) < 2 }' "$work/flight"; }
  wait_until 30 walked || fail "did not walk along the floor"
  echo "OK: $name stood on the floor in its pixel art and shell colour, with its eyes open (or foil hat) and walked"

  # Press on the shell, drag it up in steps and let go with a flick: it is carried off the floor,
  # flies and lands on the floor again.
  last_up() { awk 'END { exit !($2 + $4 < 780) }' "$work/flight"; }
  p=($(tail -n 1 "$work/flight"))
  x=$((p[0] + 52)); y=$((p[1] + 60))
  xdotool mousemove $x $y mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((x + step * 4)) $((y - step * 25)); done
  wait_until 20 last_up || { xdotool mouseup 1; fail "not carried by the drag ($(tr '\n' ';' < "$work/flight"))"; }
  xdotool mousemove $((x + 60)) $((y - 290)) mousemove $((x + 90)) $((y - 320)) mouseup 1
  wait $tracker
  awk 'END { exit !($2 + $4 == 800) }' "$work/flight" ||
    fail "did not land after the throw ($(tr '\n' ';' < "$work/flight"))"
  landed=($(tail -n 1 "$work/flight"))
  [ "${landed[0]}" != "${p[0]}" ] || fail "landed where it was picked up"
  echo "OK: $name was dragged up, thrown and landed at x=${landed[0]}"
  stop_app $pid "$name" || fail "no clean stop"
done
SCRIPT
