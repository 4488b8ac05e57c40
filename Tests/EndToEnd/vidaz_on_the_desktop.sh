#!/usr/bin/env bash
# Vidaz on a virtual X display. First the real app, `DesktopGlimmets --glimmet vidaz`: a 104 x 80 panel
# stands on the bottom of the screen and walks along it; his menu's Objects ▸ Drop Toolbox, chosen with
# the keyboard after a real right-click, puts a 52 x 40 toolbox on the floor beside him. Then the kit's
# end-to-end case: his pixel art's colours (none of his placeholder's) on screen, a click that stops him
# for his inspect and "Hammer" from his menu.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; kill -TERM $pid 2>/dev/null; exit 1; }

# The app's visible windows other than the control centre, one "id x y width height" line each (y down).
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
  done
}
window_of() {
  local id x y w h
  while read -r id x y w h; do
    [ "$w" = "$1" ] && [ "$h" = "$2" ] && [ $((y + h)) = 800 ] && { echo "$x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
turtle() { window_of 104 80; }
on_the_floor() { turtle > /dev/null; }
moved_from() { local p; p=($(turtle)) && [ "${p[0]}" != "$1" ]; }
toolbox() { window_of 52 40; }
has_toolbox() { toolbox > /dev/null; }
menus_open() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge "$((windows_before + $1))" ]; }

"$binary" --glimmet vidaz > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
start=($(turtle))
wait_until 20 moved_from "${start[0]}" || fail "Vidaz did not walk along the floor"
echo "OK: Vidaz stood on the floor in a 104 x 80 panel and walked"

# Right-click his shell, then Objects with the keyboard (Down past Actions and Comedy), open it and take
# its first item, Drop Toolbox.
windows_before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
p=($(turtle)) || fail "no Vidaz"
xdotool mousemove $((p[0] + p[2] / 2 - 10)) $((p[1] + 40)) click 3
wait_until 5 menus_open 1 || fail "no context menu"
xdotool key Down Down Down Right
wait_until 5 menus_open 2 || fail "the Objects submenu did not open"
xdotool key Return
wait_until 5 has_toolbox || fail "no 52 x 40 toolbox on the floor after Drop Toolbox ($(windows | tr '\n' ';'))"
t=($(toolbox)); p=($(turtle))
distance=$(( (t[0] + 26) - (p[0] + 52) )); distance=${distance#-}
[ "$distance" -le 400 ] || fail "the toolbox is $distance points from him"
echo "OK: Objects ▸ Drop Toolbox put a toolbox on the floor $distance points from his middle"
stop_app $pid "vidaz" || fail "no clean stop"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'VidazEndToEndX11.*'
