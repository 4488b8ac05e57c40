#!/usr/bin/env bash
# The pose inspector in the real app on a virtual X display, `DesktopGlimmets --glimmet duve` with the
# developer setting "desktopglimmets.debug.poseInspectorEnabled" on: a right-click on Duve offers
# "Pose inspect" as the first item (Down, Return chooses it), which opens one screen-sized window titled
# "Pose inspect — Duve · N poses · Esc to close", N being Duve's own stems in the bundle, showing the
# checkerboard's two greys and Duve's colours; Escape hides it. Then, with the setting off, the first
# item of the same menu is Duve's "Actions" submenu and no grid opens. Set GLIMMETS_E2E_SCREENSHOT to a
# PNG path to keep the capture of the grid.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
sprites="$(dirname "$binary")/Resources/GlimmetsFamily_DesktopGlimmets"
[ -d "$sprites" ] || { echo "FAIL: no resource bundle at $sprites"; exit 1; }
# Duve's own stems: the image names beginning "duve-", less those of the one other species whose id
# begins so, Duve's bobblehead ("duve-bobblehead").
poses=$(find "$sprites" -name 'duve-*.png' -printf '%f\n' | sed 's/\.png$//' |
  grep -v -e '^duve-bobblehead$' -e '^duve-bobblehead-' | sort -u | wc -l)
[ "$poses" -gt 0 ] || { echo "FAIL: no Duve stems in $sprites"; exit 1; }
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/duve/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/duve/species.txt"; exit 1; }

source "$here/support/app_on_virtual_display.sh"
fresh_home
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
mkdir -p "$(dirname "$prefs")"

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$prefs" "$poses" "$art_colours" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; prefs="$4"; poses="$5"; art_colours="$6"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; kill -KILL $pid 2>/dev/null; exit 1; }
# The developer setting as given; the marker keeps the one-time migration from turning it off.
write_prefs() {
  printf '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false, "desktopglimmets.debug.poseInspectorRelocatedToDeveloper.v1": true, "desktopglimmets.debug.poseInspectorEnabled": %s}\n' "$1" > "$prefs"
}
# Duve's panel ("x y width height", y down): the 104 × 80 window of the app that is not a normal window.
creature() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
on_the_floor() { read -r cx cy cw ch < <(creature) || return 1; [ "$((cy + ch))" = "800" ]; }
# The grid: the app's visible window whose title begins "Pose inspect".
grid() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in "Pose inspect"*) echo "$w"; return 0 ;; esac
  done
  return 1
}
no_grid() { ! grid >/dev/null; }
windows_beyond() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge "$((windows_before + $1))" ]; }
right_click_duve() {
  windows_before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  read -r cx cy cw ch < <(creature) || fail "no window for Duve"
  xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 3
  wait_until 5 windows_beyond 1 || fail "no context menu"
}
# The grid's pixels: the checkerboard's light and dark greys, and Duve's palette.
grid_colours() {
  python3 "$support/x11_tool.py" colours 0 0 1280 800 | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
n = lambda c: int(counts.get(c, 0))
print(n("f5f5f5"), n("dbdbdb"), sum(int(v) for c, v in counts.items() if c in art))
' "$art_colours"
}
grid_drawn() { read -r light dark art < <(grid_colours) || return 1; [ "$light" -gt 5000 ] && [ "$dark" -gt 5000 ] && [ "$art" -gt 5000 ]; }
launch() {
  "$binary" --glimmet duve > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Duve never stood on the floor"; }
}

# 1. The setting on: "Pose inspect" first, the grid over the whole screen, Escape hides it.
write_prefs true
launch
right_click_duve
xdotool key Down Return
wait_until 10 grid >/dev/null || fail "\"Pose inspect\" was not the first item, or no grid opened"
window=$(grid)
title=$(xdotool getwindowname "$window")
expected="Pose inspect — Duve · $poses poses · Esc to close"
[ "$title" = "$expected" ] || fail "the grid's title is '$title', not '$expected'"
screen_sized() { eval "$(xdotool getwindowgeometry --shell "$window")"; [ "$X $Y $WIDTH $HEIGHT" = "0 0 1280 800" ]; }
wait_until 5 screen_sized || fail "the grid does not fill the screen: $(xdotool getwindowgeometry "$window")"
wait_until 10 grid_drawn || fail "no checkerboard or Duve's colours on the grid (light, dark, art: $(grid_colours))"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
wait_until 5 no_grid || fail "Escape did not hide the grid"
stop_app $pid "with the pose inspector on" || fail "no clean stop"

# 2. The setting off: the menu's first item is Duve's "Actions" submenu.
write_prefs false
launch
right_click_duve
xdotool key Down Right
wait_until 5 windows_beyond 2 || fail "the first item is not the Actions submenu"
no_grid || fail "a grid opened with the setting off"
xdotool key Escape Escape
stop_app $pid "with the pose inspector off" || fail "no clean stop"
echo "OK: Pose inspect led Duve's menu and opened the $poses-pose grid, which Escape hid; off, it was absent"
SCRIPT
