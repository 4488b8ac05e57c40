#!/usr/bin/env bash
# Vovad on a virtual X display with a compositor (his panel is translucent), in the real app started
# with `--glimmet vovad` and GLIMMETS_SHOW_UNPUBLISHED=1:
# - he stands on the floor in a 104 x 80 panel in his art's colours, and walks off along the floor;
# - "Objects" > "Drop Beer Bottle" from his menu puts a 36 x 18 bottle on his floor line 96 points
#   ahead of him (or against the screen's edge, when that is nearer);
# - started with "glimmet.user-display-scale.vovad" stored as 3, his panel is 160 high (the size is
#   held to twice his own).
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art/vovad/species.txt" \
  "$prefs_dir" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; prefs_dir="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
export GLIMMETS_SHOW_UNPUBLISHED=1
x11() { python3 "$support/x11_tool.py" "$@"; }

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

prefs() {
  echo "{\"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled\": false, \"desktopglimmets.settings.activityMode\": \"quiet\" $1}" \
    > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
}
capture() {
  [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] || return 0
  x11 screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$1.png" >/dev/null
}

# His panel as "x y width height" (y down): the app's window $want_w x $want_h.
panel() {
  x11 windows $pid 2>/dev/null |
    awk -v w="$want_w" -v h="$want_h" '$3 == w && $4 == h { print; found = 1; exit } END { exit !found }'
}
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) = 800 ]; }
launch() {
  "$binary" --glimmet vovad > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 30 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no ${want_w} x ${want_h} Vovad panel on the floor"; }
  log_has "$work/app.log" "unknown Glimmet|cannot make vovad|vovad could not be made" && fail "vovad was not made"
}
art_pixels() { art_pixels_of $pid $want_w $want_h "$palette" 2>/dev/null || echo 0; }
shows_art() { [ "$(art_pixels)" -ge "$1" ]; }

# --- On the floor, in his art, walking ------------------------------------------------------------
prefs ""
want_w=104; want_h=80
launch
wait_until 10 shows_art 600 || fail "Vovad's art is not on the screen ($(art_pixels) pixels)"
capture standing
echo "OK: Vovad stands on the floor in a 104 x 80 panel in his art ($(art_pixels) pixels of its colours)"

# After an idle of 2 s he may hold an ambient or a combat pose first (each at most once in 10 s), so the
# walk may take a few idles.
read -r fx fy fw fh < <(panel)
moved() { local p; p=($(panel)) && [ "${p[0]}" != "$fx" ] && on_the_floor; }
wait_until 60 moved || fail "Vovad does not walk (panel $(panel))"
wait_until 5 shows_art 600 || fail "Vovad's art is not on the screen while he walks ($(art_pixels) pixels)"
capture walking
echo "OK: Vovad walks along the floor in his art"

# --- "Drop Beer Bottle" ---------------------------------------------------------------------------
# One process watches for the bottle from before the keys: he may walk up to it and pick it up soon
# after. Clicks go through the panel where it is transparent, so the right-click aims at his chest, and
# comes again should he have walked off it since the last look. (Quiet mode keeps the props' own
# clocks from dropping a bottle of his before this one.)
opened=""
for attempt in 1 2 3 4 5; do
  read -r vx vy vw vh < <(panel) || fail "no Vovad panel"
  menus_before=$(normal_window_count $pid)
  xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2)) click 3
  if x11 await $pid 3 "menus>=$((menus_before + 1))"; then opened=yes; break; fi
done
[ -n "$opened" ] || fail "no context menu"
x11 track $pid 36 18 20 > "$work/bottle.track" &
tracking=$!
xdotool key Down Right
x11 await $pid 5 "menus>=$((menus_before + 2))" || fail "no Objects submenu"
# Where he is as the item is chosen (an idle may have ended in a walk meanwhile: 42 points a second).
read -r vx vy vw vh < <(panel)
xdotool key Return
wait $tracking || fail "no 36 x 18 bottle appeared ($(cat "$work/bottle.track"))"
read -r bx by bw bh < <(head -n 1 "$work/bottle.track")
[ -n "${bx:-}" ] || fail "no 36 x 18 bottle was seen"
capture bottle
[ $((by + bh)) = $((vy + vh)) ] || fail "the bottle's bottom is at $((by + bh)), his at $((vy + vh))"
ahead=$(( (bx + bw / 2) - (vx + vw / 2) ))
off=$(( ${ahead#-} - 96 ))
if [ "${off#-}" -gt 4 ] && [ "$bx" != 0 ] && [ $((bx + bw)) != 1280 ]; then
  fail "the bottle stands $ahead points from his centre, not 96 (him: $vx $vy $vw $vh; bottle: $bx $by $bw $bh)"
fi
echo "OK: Drop Beer Bottle put a 36 x 18 bottle on his floor line, $ahead points from his centre"
stop_app $pid vovad || fail "no clean stop"

# --- His stored size ------------------------------------------------------------------------------
prefs ', "glimmet.user-display-scale.vovad": 3'
want_w=208; want_h=160
launch
wait_until 10 shows_art 2400 || fail "Vovad's art is not on the screen at his stored size ($(art_pixels) pixels)"
capture scaled
stop_app $pid "vovad at his stored size" || fail "no clean stop"
echo "OK: with his size stored as 3 his panel is 208 x 160"
SCRIPT
