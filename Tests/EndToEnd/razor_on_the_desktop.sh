#!/usr/bin/env bash
# Razor on a virtual X display with a compositor (his panel is translucent), in the real app started
# with `--glimmet razor` and GLIMMETS_SHOW_UNPUBLISHED=1:
# - he stands on the floor in a 104 x 80 panel in his art's colours, and walks off along the floor;
# - "Objects" > "Drop Police Baton" from his menu puts a 52 x 16 baton on his floor line 96 points
#   ahead of him (or against the screen's edge, when that is nearer);
# then the kit's case with the real Vovad and Razor in their own views, draws scripted: Vovad picks up a
# bottle dropped in front of him and throws it, and Razor catches it and plays the catch.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art/razor/species.txt" \
  "$prefs_dir" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; prefs_dir="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
export GLIMMETS_SHOW_UNPUBLISHED=1
x11() { python3 "$support/x11_tool.py" "$@"; }

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false, "desktopglimmets.settings.activityMode": "quiet"}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
capture() {
  [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] || return 0
  x11 screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$1.png" >/dev/null
}

# His panel as "x y width height" (y down).
panel() {
  x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'
}
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) = 800 ]; }
"$binary" --glimmet razor > "$work/app.log" 2>&1 &
pid=$!
wait_until 30 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 Razor panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make razor|razor could not be made" && fail "razor was not made"
art_pixels() { art_pixels_of $pid 104 80 "$palette" 2>/dev/null || echo 0; }
shows_art() { [ "$(art_pixels)" -ge "$1" ]; }

# --- On the floor, in his art, walking ------------------------------------------------------------
wait_until 10 shows_art 600 || fail "Razor's art is not on the screen ($(art_pixels) pixels)"
capture standing
echo "OK: Razor stands on the floor in a 104 x 80 panel in his art ($(art_pixels) pixels of its colours)"

# After an idle of 2 s he may hold an ambient or a combat pose first (each at most once in 10 s), so the
# walk may take a few idles.
read -r fx fy fw fh < <(panel)
moved() { local p; p=($(panel)) && [ "${p[0]}" != "$fx" ] && on_the_floor; }
wait_until 60 moved || fail "Razor does not walk (panel $(panel))"
wait_until 5 shows_art 600 || fail "Razor's art is not on the screen while he walks ($(art_pixels) pixels)"
capture walking
echo "OK: Razor walks along the floor in his art"

# --- "Drop Police Baton" --------------------------------------------------------------------------
# Walking, he takes up a baton lying within reach of his next step, a frame or two after it fell: he is
# asked to stand still first (his menu's third item), so that the baton stays where it was put. The
# right-click aims at his chest, and comes again should he have walked off it meanwhile. One process
# watches for the baton from before the keys. Should a menu drop no baton, it is chosen from again,
# and the windows it left are named.
open_menu() {
  local attempt
  for attempt in 1 2 3 4 5; do
    read -r rx ry rw rh < <(panel) || fail "no Razor panel"
    menus_before=$(normal_window_count $pid)
    xdotool mousemove $((rx + rw / 2)) $((ry + rh / 2)) click 3
    x11 await $pid 3 "menus>=$((menus_before + 1))" && return 0
  done
  return 1
}
open_menu || fail "no context menu"
xdotool key Down Down Down Return
x11 await $pid 5 "menus<=$menus_before" || fail "the menu stayed open after Stand still"
# Standing still: the same place for 2 s running.
wait_until_still 20 2000 panel || fail "Razor does not stand still (panel $(panel))"
echo "OK: Stand still holds him in place"
bx=""
for choice in 1 2 3; do
  open_menu || fail "no context menu"
  x11 track $pid 52 16 8 > "$work/baton.track" &
  tracking=$!
  xdotool key Down Right
  x11 await $pid 5 "menus>=$((menus_before + 2))" || fail "no Objects submenu"
  xdotool key Down
  read -r rx ry rw rh < <(panel)
  xdotool key Return
  wait $tracking
  read -r bx by bw bh < <(head -n 1 "$work/baton.track")
  [ -n "${bx:-}" ] && break
  echo "   no baton after choice $choice (windows: $(x11 windows $pid | tr '\n' ';'))"
  xdotool key Escape Escape
  x11 await $pid 5 "menus<=$menus_before" || true
done
[ -n "${bx:-}" ] || fail "no 52 x 16 baton was seen"
capture baton
[ $((by + bh)) = $((ry + rh)) ] || fail "the baton's bottom is at $((by + bh)), his at $((ry + rh))"
ahead=$(( (bx + bw / 2) - (rx + rw / 2) ))
off=$(( ${ahead#-} - 96 ))
if [ "${off#-}" -gt 4 ] && [ "$bx" != 0 ] && [ $((bx + bw)) != 1280 ]; then
  fail "the baton lies $ahead points from his centre, not 96 (him: $rx $ry $rw $rh; baton: $bx $by $bw $bh)"
fi
echo "OK: Drop Police Baton put a 52 x 16 baton on his floor line, $ahead points from his centre"
stop_app $pid razor || fail "no clean stop"
SCRIPT

# --- Vovad throws, Razor catches --------------------------------------------------------------------
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'RazorCatchX11.*' || { echo "FAIL: the catch"; exit 1; }
echo "OK: Vovad threw the bottle dropped for him and Razor caught it and played the catch"
