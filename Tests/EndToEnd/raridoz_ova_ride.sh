#!/usr/bin/env bash
# The Raridoz Ova on a virtual X display. First the app started with --glimmet raridoz-ova: a lone
# 156 x 96 window stands on the floor and shows the kart's art colours, none of its placeholder's.
# Then the kit's ride test with the application's roster and art (RaridozOvaRideEndToEnd): Vuzi let go
# over the cockpit is unmapped and the kart draws the two of them, the occupied kart is thrown with him
# inside, and "Split" maps Vuzi again beside the kart on its bottom line.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# The parked kart's own colours (the ride frame adds Vuzi's).
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(outline\|wood.*\|stripe.*\|disc.*\|tyre.*\|hub.*\)$/\1/p' \
  "$here/../../Art/raridoz-ova/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/raridoz-ova/species.txt"; exit 1; }

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: raridoz-ova: $*"; cat "$work/app.log"; exit 1; }
# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
kart() { windows | awk '$3 == 156 && $4 == 96 { print $1, $2; found = 1 } END { exit !found }'; }
alone() { [ "$(windows | wc -l)" = 1 ] && kart >/dev/null; }
on_the_floor() { local k; k=$(kart) && [ $(( ${k#* } + 96 )) -eq 800 ]; }
# Placeholder body (0.72, 0.42, 0.18) and wheels (0.2, 0.2, 0.22).
colour_counts() {
  read -r kx ky < <(kart) || return 1
  python3 "$support/x11_tool.py" colours "$kx" "$ky" 156 96 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
banned = {"b86b2e", "333338"}
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c in banned))
' "$art_colours"
}
art_on_screen() { read -r art banned < <(colour_counts) || return 1; [ "$art" -gt 2000 ] && [ "$banned" = 0 ]; }

"$binary" --glimmet raridoz-ova > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 156 x 96 window on the floor"; }
alone || fail "not alone: $(windows | tr '\n' ';')"
wait_until 10 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts))"
stop_app $pid "raridoz-ova" || fail "no clean stop"
echo "OK: the kart stands alone on the floor in a 156 x 96 window and shows its art"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'RaridozOvaRideEndToEnd.*'
