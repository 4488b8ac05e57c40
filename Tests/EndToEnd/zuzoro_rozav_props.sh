#!/usr/bin/env bash
# The Zuzoro Rozav creatures' props in the real app on a virtual X display, driven with the real pointer
# and keyboard (xdotool). `DesktopGlimmets --glimmet zira`: standing still (so that he cannot eat it
# before it is looked at), Objects ▸ Place Food shows a 64 × 46 panel on the floor 96 points ahead of
# Zira, in the food's art; walking again, he walks up to it, the panel goes when he starts eating, and
# his meal lands in progress.json. `DesktopGlimmets --glimmet ame`: standing still (so that
# she meets nothing), Objects ▸ Drop Leaf shows a 16 × 12 panel that drifts down toward
# her; Objects ▸ Place Puddle shows a 34 × 12 panel on the floor, and Objects ▸ Remove My Objects removes
# both panels.
# Usage: zuzoro_rozav_props.sh <app binary> [zira|ame]: Zira's food (the default) or Vav's leaf and
# puddle; zuzoro_rozav_leaf_and_puddle.sh runs the second, so that the two run side by side.
set -u
binary="$1"
part="${2:-zira}"
case "$part" in zira|ame) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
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

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$food_colours" "$part" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; food_colours="$4"; source "$support/app_on_virtual_display.sh"; part="$5"
progress="$work/data/com.zentrova.DesktopGlimmets/Achievements/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The app's visible windows other than the control centre and the menus (the windows of the normal
# type), one "x y width height" line each (y down), all read at one moment.
windows() { python3 "$support/x11_tool.py" windows $pid; }
# The first window of a size, "x y width height"; fails when none.
window_of() { windows | awk -v w="$1" -v h="$2" '!found && $3 == w && $4 == h { print; found = 1 } END { exit !found }'; }
# Waits in one look-up process, looking every 20 ms, until all the conditions hold (see x11_tool.py).
await_x11() { local seconds=$1; shift; python3 "$support/x11_tool.py" await $pid "$seconds" "$@"; }
# The app's windows of the plain normal type: the control centre, and the context menu and its submenu
# while they are open (the creature's and props' panels are utility windows, and so is a banner).
normal_windows() { python3 "$support/x11_tool.py" normal-windows $pid | wc -l; }
no_window() { ! window_of "$1" "$2" >/dev/null; }
creature() { window_of 104 80; }
on_the_floor() { local p; p=($(creature)) && [ $((p[1] + p[3])) = 800 ]; }
# Right-click the creature's middle and wait for its menu to take the keys: the menu shows before it
# grabs the keyboard, and keys sent in between are lost. Right after launch the panel takes clicks only
# once its first picture has shaped it, and a walking creature may have left the place read: try again.
# `windows_before`: the normal windows while no menu is open (the control centre).
open_menu() {
  local p i
  for ((i = 0; i < 5; i++)); do
    p=($(creature)) || fail "no creature window"
    xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 3
    if await_x11 8 "menus>=$((windows_before + 1))" keyboard; then
      # The pointer off the menu, so that the item under it is not chosen instead of the keys' one.
      xdotool mousemove 0 0
      return 0
    fi
    await_x11 0 "menus>=$((windows_before + 1))" && fail "the context menu never took the keyboard"
  done
  fail "no context menu ($(windows | tr '\n' ';'))"
}
# Return on the chosen item. The creature stands still while its menu is open, so with `note_place`
# set its place read here is where it stood when the item acted: "x y width height" in $at_choice.
choose() {
  if [ -n "${note_place:-}" ]; then at_choice=$(creature) || fail "no creature window"; fi
  xdotool key Return
  await_x11 10 "menus<=$windows_before" || fail "the menu did not close"
}
# `xdotool key` arguments: the key as often as given.
keys() { local i; for ((i = 0; i < $2; i++)); do echo "$1"; done; }
# The top-level item reached by as many Downs as given (4 Stand still).
menu_top() {
  open_menu
  [ "$1" -gt 0 ] && xdotool key $(keys Down "$1")
  choose
}
# The submenu reached by `$1` Downs (1 Actions, 2 Objects), then Down as often as given from its first
# item. The keys after Right wait in the app's queue behind it, so they reach the submenu it opens.
menu_item() {
  open_menu
  xdotool key $(keys Down "$1") Right
  await_x11 10 "menus>=$((windows_before + 2))" || fail "the submenu did not open"
  [ "$2" -gt 0 ] && xdotool key $(keys Down "$2")
  choose
}
# The food panel: at least two fifths of it drawn in the art's colours (the rest is transparent).
in_food_colours() {
  python3 "$support/x11_tool.py" window-colours $pid 64 46 | tail -n +2 | python3 -c '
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

if [ "$part" = zira ]; then
# Zira: Objects ▸ Place Food.
"$binary" --glimmet zira > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Zira never stood on the floor"; }
# The control centre opens at launch: a menu opened before it would close as it comes up.
await_x11 20 "menus>=1" || fail "the control centre never opened"
windows_before=$(normal_windows)
meal_recorded && fail "a meal was recorded before any meal"
# Standing still, he cannot meet his food before it is looked at; he goes for it once he walks again.
menu_top 4      # Stand still
note_place=1 menu_item 2 0   # Objects ▸ Place Food
await_x11 20 window=64x46 || fail "no 64 x 46 food panel after Place Food ($(windows | tr '\n' ';'))"
food=($(window_of 64 46))
[ $((food[1] + food[3])) = 800 ] || fail "the food is not on the floor (${food[*]})"
# 96 points ahead of his centre where he stood when Place Food acted (he sets off toward it after).
zira=($at_choice)
distance=$(( food[0] + 32 - zira[0] - 52 )); distance=${distance#-}
[ "$distance" -ge 94 ] && [ "$distance" -le 98 ] || fail "the food is $distance points from Zira's centre, not 96"
wait_until 10 in_food_colours || fail "the food is not drawn in its art's colours"
echo "OK: Place Food put a 64 x 46 panel on the floor 96 points from Zira, in its art"
menu_top 4      # Stand still off
await_x11 30 gone=64x46 || fail "the food is still there: Zira never ate it ($(windows | tr '\n' ';'))"
echo "OK: Zira walked up to his food and the panel went when he started eating"
wait_until 15 meal_recorded || fail "no zira.finishedMeal in progress.json after the meal"
echo "OK: the meal is in progress.json"
stop_app $pid "zira" || fail "no clean stop"
fi

if [ "$part" = ame ]; then
# Vav: standing still, a leaf and a puddle, then Remove My Objects. Zira is not brought back with her.
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
"$binary" --glimmet ame > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vav never stood on the floor"; }
# The control centre opens at launch: a menu opened before it would close as it comes up.
await_x11 20 "menus>=1" || fail "the control centre never opened"
windows_before=$(normal_windows)
menu_top 4      # Stand still
# The leaf's fall is over in a moment: its places are watched from before it is dropped.
python3 "$support/x11_tool.py" track $pid 16 12 60 > "$work/leaf" &
tracker=$!
menu_item 2 1   # Objects ▸ Drop Leaf
wait_until 20 test -s "$work/leaf" || fail "no 16 x 12 leaf panel after Drop Leaf ($(windows | tr '\n' ';'))"
vav=($(creature))
leaf=($(head -n 1 "$work/leaf"))
[ $((leaf[1] + leaf[3])) -lt "${vav[1]}" ] || fail "the leaf (${leaf[*]}) does not start above Vav (${vav[*]})"
# Toward her: the gap between the centres shrinks while the leaf sinks.
gap() { local d=$(( $1 + 8 - vav[0] - 52 )); echo "${d#-}"; }
gap0=$(gap "${leaf[0]}"); y0=${leaf[1]}
drifted() {
  local x y w h
  while read -r x y w h; do
    [ "$y" -ge $((y0 + 4)) ] && [ "$(gap "$x")" -le $((gap0 - 3)) ] && return 0
  done < "$work/leaf"
  return 1
}
wait_until 30 drifted || fail "the leaf did not drift down toward Vav (its places: $(tr '\n' ';' < "$work/leaf"))"
kill "$tracker" 2>/dev/null
echo "OK: Drop Leaf showed a 16 x 12 leaf drifting down toward Vav"
menu_item 2 0   # Objects ▸ Place Puddle
await_x11 20 window=34x12 || fail "no 34 x 12 puddle panel after Place Puddle ($(windows | tr '\n' ';'))"
puddle=($(window_of 34 12))
[ $((puddle[1] + puddle[3])) = 800 ] || fail "the puddle is not on the floor (${puddle[*]})"
menu_item 2 3   # Objects ▸ Remove My Objects
await_x11 20 gone=34x12 || fail "the puddle is still there after Remove My Objects"
no_window 16 12 || fail "the leaf is still there after Remove My Objects"
echo "OK: Place Puddle put a 34 x 12 puddle on the floor and Remove My Objects removed it"
stop_app $pid "ame" || fail "no clean stop"
fi
SCRIPT
