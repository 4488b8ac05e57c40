#!/usr/bin/env bash
# Photo mode on a virtual X display. With "desktopglimmets.settings.photoModeEnabled" stored true and
# the app started with --glimmet vodizada: a 520 x 88 "Photo Mode" panel stands centred at the top of
# the screen; a click on Vodizada and Down Arrow freeze it, and its panel stays where it is; a drag
# leaves it where it was dropped in mid-air, without a fall; Escape drops the focus but keeps it frozen;
# its menu's second item ("Unfreeze") lets it move on; frozen again, closing the photo-mode panel writes
# false to the preferences and Vodizada walks again.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen with the panel and the focus ring is kept there.
set -u
binary="$1"
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.photoModeEnabled": true
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$prefs_dir" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; prefs="$4/com.zentrova.DesktopGlimmets.json"; keep="$5"
source "$support/app_on_virtual_display.sh"
fail() {
  echo "FAIL: $*"
  [ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "${keep%.png}-fail.png" >/dev/null
  cat "$work/app.log"; exit 1
}

# The photo-mode panel's window and its geometry as "x y width height".
hud_window() { xdotool search --all --onlyvisible --pid $pid --name '^Photo Mode$' 2>/dev/null | head -1; }
hud() { local w; w=$(hud_window) && [ -n "$w" ] && eval "$(xdotool getwindowgeometry --shell "$w")" && echo "$X $Y $WIDTH $HEIGHT"; }
hud_at_top() { local h; h=($(hud)) && [ "${h[2]}" = 520 ] && [ "${h[3]}" = 88 ] && [ "${h[0]}" = $(((1280 - 520) / 2)) ] && [ "${h[1]}" -ge 24 ] && [ "${h[1]}" -le 64 ]; }
# Vodizada's panel, 104 high (a poke may widen it), as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 >= 100 && $3 <= 160 && $4 == 104 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge 798 ]; }
at() { local p; p=($(panel)) && [ "${p[0]}" = "$1" ] && [ "${p[1]}" = "$2" ]; }
moved_from() { local p; p=($(panel)) && { [ "${p[0]}" != "$1" ] || [ "${p[1]}" != "$2" ]; }; }
# The panel stays at (x, y) for the given milliseconds.
stays() { holds_for "$3" at "$1" "$2"; }
normal_windows() { normal_window_count "$pid"; }
menus_open() { [ "$(normal_windows)" -gt "$normal_before" ]; }
# Right-clicks Vodizada and presses the keys given in the menu that opens.
menu_keys() {
  normal_before=$(normal_windows)
  local p; p=($(panel)) || fail "no Vodizada panel"
  xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] * 2 / 3)) click 3
  wait_until 5 menus_open || fail "no context menu"
  xdotool key "$@"
}
pref_is() { python3 -c 'import json,sys; v=json.load(open(sys.argv[1])).get("desktopglimmets.settings.photoModeEnabled"); sys.exit(0 if v is (sys.argv[2]=="true") else 1)' "$prefs" "$1" 2>/dev/null; }

"$binary" --glimmet vodizada > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vodizada is not on the floor"; }
wait_until 10 hud_at_top || fail "no 520 x 88 Photo Mode panel centred at the top ($(hud))"
echo "OK: a 520 x 88 Photo Mode panel stands centred at the top ($(hud))"

# A click focuses it (the ring), Down freezes it.
read -r px py pw ph < <(panel)
xdotool mousemove $((px + pw / 2)) $((py + ph * 2 / 3)) click 1
xdotool key Down
read -r fx fy _ _ < <(panel)
# Frames already on their way may still move it a point; then it holds still.
wait_until 2 stays "$fx" "$fy" 500 || read -r fx fy _ _ < <(panel)
stays "$fx" "$fy" 3000 || fail "frozen Vodizada moved (from $fx $fy to $(panel))"
echo "OK: a click and Down keep Vodizada's panel still for 3 s"

# Dragged up into mid-air, right of the control centre, and dropped there: no fall.
gx=$((fx + 52)); gy=$((fy + 70)); dx=1160; dy=380
xdotool mousemove $gx $gy mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((gx + (dx - gx) * step / 10)) $((gy + (dy - gy) * step / 10))
done
xdotool mouseup 1
dropped() { local p; p=($(panel)) && [ $((p[1] + p[3])) -lt 600 ]; }
wait_until 5 dropped || fail "the drag did not move Vodizada ($(panel))"
read -r ax ay _ _ < <(panel)
stays "$ax" "$ay" 2000 || fail "Vodizada fell after the drop (from $ax $ay to $(panel))"
echo "OK: dropped in mid-air, Vodizada stays there ($ax $ay)"
# The press that began the drag focused it again: its ring and the panel's frozen text show.
if [ -n "$keep" ]; then python3 "$support/x11_tool.py" screenshot "$keep" >/dev/null; fi

# Escape drops the focus only.
xdotool key Escape
stays "$ax" "$ay" 2000 || fail "Escape unfroze Vodizada ($(panel))"
echo "OK: Escape keeps Vodizada frozen"
# The menu's second item is "Unfreeze" now: Vodizada moves on from where it was dropped.
menu_keys Down Down Return
wait_until 40 moved_from "$ax" "$ay" || fail "the menu's second item did not unfreeze Vodizada ($(panel))"
echo "OK: its menu offers Unfreeze, and Vodizada moves again"

# Frozen again, then the panel closed: the preference goes false and Vodizada walks. A click on a
# walking creature can land between its pixels (they let it through); then it is tried again.
for try in 1 2 3; do
  read -r px py pw ph < <(panel)
  xdotool mousemove $((px + pw / 2)) $((py + ph * 2 / 3)) click 1
  xdotool key Down
  read -r fx fy _ _ < <(panel)
  wait_until 2 stays "$fx" "$fy" 500 || read -r fx fy _ _ < <(panel)
  stays "$fx" "$fy" 2000 && break
  [ $try = 3 ] && fail "Vodizada did not freeze again"
done
python3 "$support/x11_tool.py" close "$(hud_window)"
hud_gone() { [ -z "$(hud_window)" ]; }
wait_until 5 hud_gone || fail "the Photo Mode panel did not close"
wait_until 5 pref_is false || fail "closing the panel did not store false ($(cat "$prefs"))"
wait_until 40 moved_from "$fx" "$fy" || fail "Vodizada does not walk again"
echo "OK: closing the panel stores false and Vodizada walks again"
stop_app $pid "vodizada" || fail "no clean stop"
SCRIPT
