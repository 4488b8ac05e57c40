#!/usr/bin/env bash
# Bragg, Bytewing and Bean on a virtual X display, in the real app started with `--glimmet <id>` and
# GLIMMETS_SHOW_UNPUBLISHED=1:
# - Bragg stands on the floor in a 104 x 80 panel; started with "glimmet.user-display-scale.bragg"
#   stored as 1.25, his panel is 1.25 times as wide (and as high).
# - "Actions" > "Fire Breath" from Bytewing's menu widens its panel about its bottom centre while the
#   flames last, and about 7 s later it is 104 wide again, its bottom centre where it was.
# - A held press on Bean shows its squeeze pose until the release; then Bean rests where it was.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
# Usage: bragg_bytewing_bean.sh <app binary> [bragg|bytewing|bean]: one of the three (Bragg the default);
# bytewing_fire_breath.sh and bean_squeeze.sh run the other two, so that the three run side by side.
set -u
binary="$1"
part="${2:-bragg}"
case "$part" in bragg|bytewing|bean) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" "$prefs_dir" "$part" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; prefs_dir="$5"; source "$support/app_on_virtual_display.sh"; part="$6"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
export GLIMMETS_SHOW_UNPUBLISHED=1

prefs() {
  echo "{\"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled\": false $1}" \
    > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
}
capture() {
  [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] || return 0
  python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$1.png" >/dev/null
}

# The creature's panel as "x y width height" (y down): the app's window $want_h high (any height when
# unset) whose width lies in $want_w ("104" or "104-400").
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk -v w="$want_w" -v h="$want_h" '
    BEGIN { split(w, r, "-"); low = r[1]; high = (r[2] == "" ? r[1] : r[2]) }
    $3 >= low && $3 <= high && (h == "" || $4 == h) { print; found = 1; exit } END { exit !found }'
}
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) = 800 ]; }
launch() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no ${want_w} x ${want_h} panel on the floor"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}
# The palette of Art/<id> and how many of the panel's pixels on the screen show one of its colours.
palette_of() { sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/$1/species.txt" | paste -sd, -; }
art_pixels() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid "$want_w" "$want_h" "$colours" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows_art() { [ "$(art_pixels)" -ge "$1" ]; }

if [ "$part" = bragg ]; then
# --- Bragg, at his own size and at 1.25 -------------------------------------------------------------
prefs ""
want_w=104; want_h=80; colours=$(palette_of bragg)
launch bragg
wait_until 10 shows_art 1500 || fail "Bragg's art is not on the screen ($(art_pixels) pixels)"
read -r bx by plain_w plain_h < <(panel)
capture bragg
stop_app $pid bragg || fail "bragg: no clean stop"
echo "OK: Bragg stands on the floor in a $plain_w x $plain_h panel in his art"

prefs ', "glimmet.user-display-scale.bragg": 1.25'
want_w=$((plain_w * 5 / 4)); want_h=$((plain_h * 5 / 4))
launch bragg
read -r bx by scaled_w scaled_h < <(panel)
[ "$((scaled_w * 4))" = "$((plain_w * 5))" ] || fail "Bragg at 1.25 is $scaled_w wide, not 1.25 x $plain_w"
capture bragg-1.25
stop_app $pid "bragg at 1.25" || fail "bragg at 1.25: no clean stop"
echo "OK: Bragg's stored size 1.25 gave a $scaled_w x $scaled_h panel, 1.25 times as wide"
fi

if [ "$part" = bytewing ]; then
# --- Bytewing's fire breath ------------------------------------------------------------------------
# Its panel is 104 high and as wide as the pose shown needs (at least 104).
prefs ""
want_w=104-400; want_h=104; colours=$(palette_of bytewing)
launch bytewing
wait_until 10 shows_art 1200 || fail "Bytewing's art is not on the screen ($(art_pixels) pixels)"
# The app's plain normal windows: the control centre, and the menus while they are open.
normal_windows() { normal_window_count "$pid"; }
more_windows_than() { [ "$(normal_windows)" -gt "$1" ]; }
# Its panel's window, found once, then read with xdotool alone (quick enough to see every change).
# It may change its width between the two looks while it walks: then look again.
find_kaiju() {
  local w
  read -r x0 y0 w0 h0 < <(panel) || return 1
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH $HEIGHT" = "$w0 $h0" ] && [ $((Y + HEIGHT)) = 800 ] && { kaiju=$w; return 0; }
  done
  return 1
}
wait_until 5 find_kaiju || fail "Bytewing's panel window was not found"
frame() { eval "$(xdotool getwindowgeometry --shell "$kaiju")" && echo "$X $Y $WIDTH $HEIGHT"; }
wider_than() { local p; p=($(frame)) && [ "${p[2]}" -gt "$1" ] && [ $((p[1] + p[3])) = 800 ]; }
narrower_than() { local p; p=($(frame)) && [ "${p[2]}" -lt "$1" ] && [ $((p[1] + p[3])) = 800 ]; }
base_windows=$(normal_windows)
read -r x0 y0 w0 h0 < <(frame)
# "Actions" is the menu's first item, "Fire Breath" the lower of its submenu's two.
xdotool mousemove $((x0 + w0 / 2)) $((y0 + h0 * 2 / 3)) click 3
wait_until 5 more_windows_than "$base_windows" || fail "no context menu on Bytewing"
xdotool key Down Right
wait_until 5 more_windows_than "$((base_windows + 1))" || fail "the Actions submenu did not open"
# The submenu: of the app's menus, the shortest (the creature's own menu has more rows). Its item is
# clicked: a key pressed as it opens could reach it before it has chosen its first row.
submenu() {
  local w best=""
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ -z "$best" ] || [ "$HEIGHT" -lt "${best##* }" ]; then best="$X $Y $WIDTH $HEIGHT"; fi
  done
  [ -n "$best" ] && echo "$best"
}
read -r sx sy sw sh < <(submenu) || fail "the Actions submenu was not found"
read -r x0 y0 w0 h0 < <(frame)
xdotool mousemove $((sx + sw / 2)) $((sy + sh * 3 / 4)) click 1
breath_started=$(date +%s%N)
# The flames reach past its body: the panel grows by at least half its width, on the floor.
wait_until 5 wider_than $((w0 * 3 / 2)) || fail "Bytewing's panel did not widen for the fire breath ($(frame))"
read -r wx wy ww wh < <(frame)
# A walk between the last look and the choice moves it at most a few points.
[ $(( (wx + ww / 2) - (x0 + w0 / 2) )) -le 6 ] && [ $(( (x0 + w0 / 2) - (wx + ww / 2) )) -le 6 ] \
  || fail "the wide panel ($wx $ww) is not about the narrow one's centre ($x0 $w0)"
echo "OK: Fire Breath widened Bytewing's panel from $w0 to $ww about its bottom centre"
# For a capture, the flames at their longest: 3.35 s to 4.55 s into the breath.
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  reached() { [ "$(date +%s%N)" -ge "$1" ]; }
  wait_until 5 reached $((breath_started + 3600000000))
  capture bytewing-fire-breath
fi
# The breath lasts 6.91 s of the creature's time, never less on the wall clock; on a loaded machine
# frames come late and each step is cut to 0.05 s, so it may take longer.
wait_until 20 narrower_than $((w0 + 20)) || fail "Bytewing's panel did not narrow again after the fire breath ($(frame))"
took=$(( ($(date +%s%N) - breath_started) / 1000000 ))
read -r nx ny nw nh < <(frame)
[ "$took" -ge 6500 ] && [ "$took" -le 16000 ] || fail "the panel narrowed after $took ms, not about 7 s"
[ $(( (nx + nw / 2) - (wx + ww / 2) )) -le 1 ] && [ $(( (wx + ww / 2) - (nx + nw / 2) )) -le 1 ] \
  || fail "the narrow panel ($nx $nw) is not about the wide one's centre ($wx $ww)"
capture bytewing-after
stop_app $pid bytewing || fail "bytewing: no clean stop"
echo "OK: about 7 s later ($took ms) the panel was $nw wide again about the same bottom centre"
fi

if [ "$part" = bean ]; then
# --- Bean's squeeze ----------------------------------------------------------------------------------
want_w=104; want_h=80; colours=$(palette_of bean)
launch bean
wait_until 10 shows_art 1500 || fail "Bean's art is not on the screen ($(art_pixels) pixels)"
source "$support/pet_pictures.sh"
pet() { panel; }
resting=$(resting_digest)
read -r px py pw ph < <(panel)
xdotool mousemove $((px + pw / 2)) $((py + ph * 2 / 3)) mousedown 1
wait_until 5 picture_is_not "$resting" || { xdotool mouseup 1; fail "the press did not show Bean's squeeze"; }
squeezed=$(digest)
capture bean-squeezed
# Held for a second, the squeeze stays.
holds_for 1000 picture_is "$squeezed" || { xdotool mouseup 1; fail "Bean's squeeze did not last while the button was held"; }
xdotool mouseup 1
wait_until 5 picture_is "$resting" || fail "the release did not bring Bean's resting picture back"
read -r rx ry rw rh < <(panel)
[ "$rx $ry" = "$px $py" ] || fail "Bean moved from $px $py to $rx $ry"
stop_app $pid bean || fail "bean: no clean stop"
fi
echo "OK: a held press showed Bean's squeeze until the release, and Bean rests where it was"
SCRIPT
