#!/usr/bin/env bash
# The Banana Owl on a virtual X display with a compositor (its panel is translucent). First the app
# started with --glimmet banana-owl: a lone 104 x 80 window stands on the floor in the owl's art colours,
# none of its placeholder's, and walks along the floor. Then the kit's cake gag with the application's
# roster (BananaOwlPassBehindEndToEnd): with Stand Still on two clicks raise the armed cake, another
# creature's panel moved into the owl smashes it, and a click cleans it.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen is kept there while the owl walks.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop xcompmgr Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# The owl's feathers: its yellows, wing browns and belly.
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(yellow.*\|wing.*\|belly\)$/\1/p' \
  "$here/../../Art/banana-owl/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/banana-owl/species.txt"; exit 1; }

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"; keep="$5"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: banana-owl: $*"; cat "$work/app.log"; exit 1; }

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
owl() { windows | awk '$3 == 104 && $4 == 80 { print $1, $2; found = 1; exit } END { exit !found }'; }
alone() { [ "$(windows | wc -l)" = 1 ] && owl >/dev/null; }
on_the_floor() { local o; o=$(owl) && [ $(( ${o#* } + 80 )) -eq 800 ]; }
# Art pixels and placeholder-body pixels (0.78, 0.66, 0.48) in the owl's window.
# Read in one server grab with the window's place: a walking owl has moved on before a second look.
colour_counts() {
  python3 "$support/x11_tool.py" window-colours "$pid" 104 80 | tail -n +2 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
banned = {"c7a87a", "c6a87a"}
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c in banned))
' "$art_colours"
}
art_on_screen() { read -r art banned < <(colour_counts) || return 1; [ "$art" -gt 800 ] && [ "$banned" = 0 ]; }

"$binary" --glimmet banana-owl > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 window on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make banana-owl|banana-owl could not be made" && fail "the owl was not made"
alone || fail "not alone: $(windows | tr '\n' ';')"
wait_until 30 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts))"
echo "OK: the Banana Owl stands alone on the floor in a 104 x 80 window in its art"

# Its ground beats are walks of 2.8 s either way or 5 s with the cake up, so it walks within a few beats.
read -r fx fy < <(owl)
moved() { local o; o=$(owl) && [ "${o% *}" != "$fx" ] && on_the_floor; }
wait_until 60 moved || fail "the owl does not walk (window $(owl))"
wait_until 5 art_on_screen || fail "the art is not on the screen while it walks ($(colour_counts))"
if [ -n "$keep" ]; then python3 "$support/x11_tool.py" screenshot "$keep" >/dev/null; fi
echo "OK: the Banana Owl walks along the floor in its art"
stop_app $pid "banana-owl" || fail "no clean stop"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'BananaOwlPassBehindEndToEnd.*'
