#!/usr/bin/env bash
# The Climber on a virtual X display. First the app started with --glimmet climber: a lone 104 x 80
# window shows the spider's art colours. Then the kit's test with the application's roster and art
# (ClimberWebAndBroodEndToEnd): the spider in the top-right corner spins its web there in a window
# directly below its own, four 52 x 40 click-through windows trail it once the brood has hatched, and a
# grab takes web and brood away.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(outline\|body.*\|near leg\|far leg\)$/\1/p' \
  "$here/../../Art/climber/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/climber/species.txt"; exit 1; }

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: climber: $*"; cat "$work/app.log"; exit 1; }
# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
spider() { windows | awk '$3 == 104 && $4 == 80 { print $1, $2; found = 1 } END { exit !found }'; }
# Art pixels in the spider's window; it moves, so the window is read again for every look.
art_on_screen() {
  local sx sy n
  read -r sx sy < <(spider) || return 1
  n=$(python3 "$support/x11_tool.py" colours "$sx" "$sy" 104 80 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
print(sum(int(n) for c, n in (line.split() for line in sys.stdin) if c in wanted))
' "$art_colours")
  [ "${n:-0}" -gt 150 ]
}

"$binary" --glimmet climber > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 spider >/dev/null || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 window"; }
wait_until 20 art_on_screen || fail "the spider's art is not on the screen"
stop_app $pid "climber" || fail "no clean stop"
echo "OK: the spider shows in a 104 x 80 window in its art"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'ClimberWebAndBroodEndToEnd.*'
