#!/usr/bin/env bash
# Zira on a virtual X display. First the kit's end-to-end case: spawned by id from the catalogue he
# stands on the floor in his pixel art, dangles through his four frames while held, and "Eat" from his
# menu records "zira.finishedMeal" in progress.json after the 3.2 s beat. Then the real app,
# `DesktopGlimmets --glimmet zira`: his window stands on the floor showing his art's colours and none of
# his placeholder's (body #8c6147), and "Eat" chosen from his context menu with the real pointer and
# keyboard (xdotool) adds "zira.finishedMeal" to progress.json. Set GLIMMETS_E2E_SCREENSHOT to a PNG
# path to keep the kit case's capture (the app's beside it, with "-app" before ".png").
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'ZiraEndToEndX11.*' || exit 1

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# The art's colours, from the palette of its source.
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/zira/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/zira/species.txt"; exit 1; }

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"; source "$support/app_on_virtual_display.sh"
progress="$work/data/com.zentrova.DesktopGlimmets/Achievements/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# Zira's window ("x y width height", y down): the app's visible window that is not the control centre,
# the one window of the normal type.
creature() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
on_the_floor() {
  read -r cx cy cw ch < <(creature) || return 1
  [ "$((cy + ch))" = "800" ]
}
# The art's pixels inside his window, and no placeholder pixel: "art banned" on stdout.
colour_counts() {
  read -r cx cy cw ch < <(creature) || return 1
  python3 "$support/x11_tool.py" colours "$cx" "$cy" "$cw" "$ch" | python3 -c '
import sys
art = set(sys.argv[1].split())
banned = {"8c6147", "b82e33", "261f1a"}  # the placeholder body, scarf and hair
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in art), sum(int(n) for c, n in counts.items() if c in banned))
' "$art_colours"
}
art_on_screen() {
  read -r art banned < <(colour_counts) || return 1
  [ "$art" -gt 1000 ] && [ "$banned" = 0 ]
}
meal_recorded() {
  python3 - "$progress" <<'PY' 2>/dev/null
import json, sys
progress = json.load(open(sys.argv[1]))
meal = [r for r in progress["records"] if r["id"] == "zira.finishedMeal"]
sys.exit(0 if meal and "unlockedAt" in meal[0] else 1)
PY
}
# More visible windows of the app than before the right-click: a menu (and a submenu) open.
windows_beyond() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge "$((windows_before + $1))" ]; }

"$binary" --glimmet zira > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Zira never stood on the floor"; }
wait_until 15 art_on_screen || fail "Zira's art is not on the screen (art, placeholder pixels: $(colour_counts))"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-app.png"
fi
meal_recorded && fail "a meal was recorded before any meal"

# Right-click his middle, then Actions ▸ Eat with the keyboard: Down selects "Actions", Right opens it
# on "Watchful", five more Downs reach "Eat".
windows_before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
read -r cx cy cw ch < <(creature) || fail "no window for Zira"
xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 3
wait_until 5 windows_beyond 1 || fail "no context menu"
xdotool key Down Right
wait_until 5 windows_beyond 2 || fail "the Actions submenu did not open"
xdotool key Down Down Down Down Down Return
wait_until 15 meal_recorded || fail "no zira.finishedMeal in progress.json after Eat"
stop_app $pid "zira" || fail "no clean stop"
echo "OK: Zira stood on the floor in his art, and Eat from his menu recorded the meal"
SCRIPT
