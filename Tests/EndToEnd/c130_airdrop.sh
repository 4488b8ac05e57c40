#!/usr/bin/env bash
# The C130 on a virtual X display. First the app started with --glimmet c130: a lone 374 x 204 window
# stands still and shows the plane's art colours with its near-black backdrop cleared. Then the
# kit's airdrop test with the application's roster and art (C130AirdropEndToEnd): the Paratrooper let go
# over the plane is unmapped, a 374 x 204 flyby window crosses the screen, he is mapped again under his
# canopy and lands, and the plane is back at its spot.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(hull.*\|wing.*\|engine\)$/\1/p' \
  "$here/../../Art/c130/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/c130/species.txt"; exit 1; }
backdrop=$(sed -n 's/^ *K #\([0-9a-f]\{6\}\) .*$/\1/p' "$here/../../Art/c130/species.txt")
[ -n "$backdrop" ] || { echo "FAIL: no backdrop colour in Art/c130/species.txt"; exit 1; }

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" "$backdrop" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"; backdrop="$5"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: c130: $*"; cat "$work/app.log"; exit 1; }
# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
plane() { windows | awk '$3 == 374 && $4 == 204 { print $1, $2; found = 1 } END { exit !found }'; }
alone() { [ "$(windows | wc -l)" = 1 ] && plane >/dev/null; }
# It does not fall: it stands where it was placed, inside the screen.
placed() { local p; p=$(plane) && [ $(( ${p#* } + 204 )) -le 800 ] && [ "${p#* }" -ge 0 ]; }
parked_at=""
same_place() { [ "$(plane)" = "$parked_at" ]; }
standing() { placed && parked_at=$(plane) && holds_for 1000 same_place; }
# Art pixels and backdrop pixels in the plane's window.
colour_counts() {
  read -r px py < <(plane) || return 1
  python3 "$support/x11_tool.py" colours "$px" "$py" 374 204 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
banned = {sys.argv[2]}
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c in banned))
' "$art_colours" "$backdrop"
}
art_on_screen() { read -r art banned < <(colour_counts) || return 1; [ "$art" -gt 5000 ] && [ "$banned" = 0 ]; }

"$binary" --glimmet c130 > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 standing || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 374 x 204 window standing on the screen"; }
alone || fail "not alone: $(windows | tr '\n' ';')"
wait_until 15 art_on_screen || fail "the art is not on the screen (art, backdrop pixels: $(colour_counts))"
stop_app $pid "c130" || fail "no clean stop"
echo "OK: the plane stands alone in a 374 x 204 window and shows its art without its backdrop"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'C130AirdropEndToEnd.*'
