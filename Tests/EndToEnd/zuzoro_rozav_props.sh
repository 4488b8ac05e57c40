#!/usr/bin/env bash
# The Zuzoro Rozav creatures' props in the real app on a virtual X display, driven with the real pointer
# and keyboard (xdotool). `DesktopGlimmets --glimmet zira`: Objects ▸ Place Food shows a 64 × 46 panel on
# the floor 96 points ahead of Zira, in the food's art; he walks up to it, the panel goes when he starts
# eating, and his meal lands in progress.json. `DesktopGlimmets --glimmet ame`: standing still (so that
# she meets nothing), Objects ▸ Drop Leaf shows a 16 × 12 panel that drifts down toward
# her; Objects ▸ Place Puddle shows a 34 × 12 panel on the floor, and Objects ▸ Remove My Objects removes
# both panels.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

source "$here/support/app_on_virtual_display.sh"
fresh_home
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
# The food's colours, from its sprite and Zira's palette.
food_colours=$(python3 - "$here/../../Art/zira" <<'PY'
import re, sys
folder = sys.argv[1]
palette = dict(re.findall(r"^  (\S) #([0-9a-f]{6}) ", open(folder + "/species.txt").read(), re.M))
grid = open(folder + "/zira-food-onigiri.sprite").read().split("grid\n", 1)[1]
print(" ".join(sorted({palette[c] for c in grid if c in palette})))
PY
)
[ -n "$food_colours" ] || { echo "FAIL: no colours for the food's art"; exit 1; }

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$food_colours" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; food_colours="$4"; source "$support/app_on_virtual_display.sh"
progress="$work/data/com.zentrova.DesktopGlimmets/Achievements/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The app's visible windows other than the control centre (the one window of the normal type), one
# "x y width height" line each (y down).
windows() {
  local w geometry
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    # A window may close while the list is read (a menu, a panel going away).
    geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    eval "$geometry"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
# The first window of a size, "x y width height"; fails when none.
window_of() {
  local x y w h
  while read -r x y w h; do
    [ "$w" = "$1" ] && [ "$h" = "$2" ] && { echo "$x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
# The app's windows of the plain normal type: the control centre, and the context menu and its submenu
# while they are open (the creature's and props' panels are utility windows, and so is a banner).
normal_windows() { normal_window_count "$pid"; }
# The control centre, which opens at launch: a menu opened before it would close as it comes up.
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
has_window() { window_of "$1" "$2" >/dev/null; }
no_window() { ! window_of "$1" "$2" >/dev/null; }
creature() { window_of 104 80; }
on_the_floor() { local p; p=($(creature)) && [ $((p[1] + p[3])) = 800 ]; }
menus_open() { [ "$(normal_windows)" -ge "$((windows_before + $1))" ]; }
# Right-click the creature's middle and wait for its menu (right after launch the panel takes clicks
# only once its first picture has shaped it: try again).
open_menu() {
  windows_before=$(normal_windows)
  local p i
  for ((i = 0; i < 3; i++)); do
    p=($(creature)) || fail "no creature window"
    xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 3
    wait_until 2 menus_open 1 && return 0
  done
  fail "no context menu ($(windows | tr '\n' ';'))"
}
choose() { xdotool key Return; wait_until 5 menus_closed || fail "the menu did not close"; }
# The top-level item reached by as many Downs as given (4 Stand still).
menu_top() {
  open_menu
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  choose
}
# The submenu reached by `$1` Downs (1 Actions, 2 Objects), then Down as often as given from its first
# item.
menu_item() {
  open_menu
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Right
  wait_until 5 menus_open 2 || fail "the submenu did not open"
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  choose
}
menus_closed() { [ "$(normal_windows)" -le "$windows_before" ]; }
# The food panel: at least two fifths of it drawn in the art's colours (the rest is transparent).
in_food_colours() {
  local p
  p=($(window_of 64 46)) || return 1
  python3 "$support/x11_tool.py" colours "${p[0]}" "${p[1]}" "${p[2]}" "${p[3]}" | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
sys.exit(0 if sum(int(n) for c, n in counts.items() if c in art) * 5 >= 64 * 46 * 2 else 1)
' "$food_colours"
}
meal_recorded() {
  python3 - "$progress" <<'PY' 2>/dev/null
import json, sys
progress = json.load(open(sys.argv[1]))
meal = [r for r in progress["records"] if r["id"] == "zira.finishedMeal"]
sys.exit(0 if meal and "unlockedAt" in meal[0] else 1)
PY
}

# Zira: Objects ▸ Place Food.
"$binary" --glimmet zira > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Zira never stood on the floor"; }
wait_until 20 control_centre_up || fail "the control centre never opened"
meal_recorded && fail "a meal was recorded before any meal"
menu_item 2 0
wait_until 5 has_window 64 46 || fail "no 64 x 46 food panel after Place Food ($(windows | tr '\n' ';'))"
# Both panels from one reading of the window list: Zira sets off toward his food at once.
listing=$(windows)
food=($(awk '$3 == 64 && $4 == 46 { print; exit }' <<< "$listing"))
zira=($(awk '$3 == 104 && $4 == 80 { print; exit }' <<< "$listing"))
[ $((food[1] + food[3])) = 800 ] || fail "the food is not on the floor (${food[*]})"
# 96 points ahead of his centre; by the time it is read he may have walked some way toward it.
distance=$(( food[0] + 32 - zira[0] - 52 )); distance=${distance#-}
[ "$distance" -ge 60 ] && [ "$distance" -le 108 ] || fail "the food is $distance points from Zira's centre, not 96"
wait_until 10 in_food_colours || fail "the food is not drawn in its art's colours"
echo "OK: Place Food put a 64 x 46 panel on the floor 96 points from Zira, in its art"
wait_until 20 no_window 64 46 || fail "the food is still there: Zira never ate it ($(windows | tr '\n' ';'))"
echo "OK: Zira walked up to his food and the panel went when he started eating"
wait_until 15 meal_recorded || fail "no zira.finishedMeal in progress.json after the meal"
echo "OK: the meal is in progress.json"
stop_app $pid "zira" || fail "no clean stop"

# Vav: standing still, a leaf and a puddle, then Remove My Objects. Zira is not brought back with her.
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
"$binary" --glimmet ame > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vav never stood on the floor"; }
wait_until 20 control_centre_up || fail "the control centre never opened"
menu_top 4      # Stand still
menu_item 2 1   # Objects ▸ Drop Leaf
wait_until 5 has_window 16 12 || fail "no 16 x 12 leaf panel after Drop Leaf ($(windows | tr '\n' ';'))"
leaf=($(window_of 16 12))
vav=($(creature))
[ $((leaf[1] + leaf[3])) -lt "${vav[1]}" ] || fail "the leaf (${leaf[*]}) does not start above Vav (${vav[*]})"
# Toward her: the gap between the centres shrinks while the leaf sinks.
gap() { local l; l=($(window_of 16 12)) || return 1; local d=$(( l[0] + 8 - vav[0] - 52 )); echo "${d#-} ${l[1]}"; }
read -r gap0 y0 < <(gap)
drifted() { local g y; read -r g y < <(gap) || return 1; [ "$y" -ge $((y0 + 4)) ] && [ "$g" -le $((gap0 - 3)) ]; }
wait_until 5 drifted || fail "the leaf did not drift down toward Vav (from $gap0 / $y0 to $(gap))"
echo "OK: Drop Leaf showed a 16 x 12 leaf drifting down toward Vav"
menu_item 2 0   # Objects ▸ Place Puddle
wait_until 5 has_window 34 12 || fail "no 34 x 12 puddle panel after Place Puddle ($(windows | tr '\n' ';'))"
puddle=($(window_of 34 12))
[ $((puddle[1] + puddle[3])) = 800 ] || fail "the puddle is not on the floor (${puddle[*]})"
menu_item 2 3   # Objects ▸ Remove My Objects
wait_until 5 no_window 34 12 || fail "the puddle is still there after Remove My Objects"
no_window 16 12 || fail "the leaf is still there after Remove My Objects"
echo "OK: Place Puddle put a 34 x 12 puddle on the floor and Remove My Objects removed it"
stop_app $pid "ame" || fail "no clean stop"
SCRIPT
