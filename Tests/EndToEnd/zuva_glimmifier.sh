#!/usr/bin/env bash
# Zuva on a virtual X display. First the app started with --glimmet zuva (Zuva is unpublished, so the
# launch shows it only with GLIMMETS_SHOW_UNPUBLISHED=1): a lone 104 x 80 window stands on the floor and
# shows Zuva's art colours, none of its placeholder's. Then the kit's gag test with the application's
# roster and art and injected rolls (ZuvaGlimmifierEndToEnd): the beam window on frames 5 and 6, Viraze's
# swaying hat on the screen, a balloon lift to the top, and the balloon window's input shape.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# Zuva's head and suit shades.
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(head.*\|suit.*\)$/\1/p' \
  "$here/../../Art/zuva/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/zuva/species.txt"; exit 1; }

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: zuva: $*"; cat "$work/app.log"; exit 1; }
# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
zuva() { windows | awk '$3 == 104 && $4 == 80 { print $1, $2; found = 1 } END { exit !found }'; }
alone() { [ "$(windows | wc -l)" = 1 ] && zuva >/dev/null; }
on_the_floor() { local z; z=$(zuva) && [ $(( ${z#* } + 80 )) -eq 800 ]; }
# Placeholder head (0.45, 0.85, 0.2), suit (0.2, 0.15, 0.28) and ray gun (0.75, 0.35, 0.85).
colour_counts() {
  read -r zx zy < <(zuva) || return 1
  python3 "$support/x11_tool.py" colours "$zx" "$zy" 104 80 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
banned = {"73d933", "332647", "bf59d9"}
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c in banned))
' "$art_colours"
}
art_on_screen() { read -r art banned < <(colour_counts) || return 1; [ "$art" -gt 800 ] && [ "$banned" = 0 ]; }

GLIMMETS_SHOW_UNPUBLISHED=1 "$binary" --glimmet zuva > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 window on the floor"; }
alone || fail "not alone: $(windows | tr '\n' ';')"
wait_until 30 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts))"
stop_app $pid "zuva" || fail "no clean stop"
echo "OK: Zuva stands alone on the floor in a 104 x 80 window and shows its art"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'ZuvaGlimmifierEndToEnd.*'
