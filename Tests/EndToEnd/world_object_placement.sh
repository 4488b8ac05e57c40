#!/usr/bin/env bash
# Placing a prop with the ghost on a virtual X display. First the kit's cases: for a stand-in "ruriro",
# "Place Ice Patch…" from its Objects items opens a ghost at opacity 0.72 directly above it that
# follows the real pointer along its floor line; a press elsewhere reaches the window there; a click
# leaves a 72 × 40 ice patch where the ghost stood; "Remove One Object…" and a click on the patch remove
# its panel. Then the real app, `DesktopGlimmets --glimmet veveru`, driven with xdotool: his menu's
# Objects ▸ Place Little Fish… opens the 48 × 32 ghost at opacity 0.72 on his floor line; it follows the
# pointer; a click leaves the little fish there; Objects ▸ Remove One Object… arms it and a click on it
# takes it away.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'GlimmetWorldObjectPlacementX11.*' || exit 1

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The app's visible windows other than the control centre (the one window of the normal type), one
# "id x y width height opacity" line each (y down; opacity the raw property, or "-").
windows() {
  local w opacity
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    opacity=$(xprop -id "$w" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
    echo "$w $X $Y $WIDTH $HEIGHT ${opacity:--}"
  done
}
# The first window of a size (and, when given, an opacity): "id x y width height"; fails when none.
window_of() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = "$1" ] && [ "$h" = "$2" ] && { [ -z "${3:-}" ] || [ "$o" = "$3" ]; } && { echo "$id $x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
creature() { window_of 104 80 | cut -d' ' -f2-; }
on_the_floor() { local p; p=($(creature)) && [ $((p[1] + p[3])) = 800 ]; }
# 0.72 and 0.88 of the full opacity, as the X property holds them.
ghost_opacity=$(( 4294967295 * 72 / 100 ))
armed_opacity=$(( 4294967295 * 88 / 100 ))
opacity_near() { [ "$1" != - ] && [ $(( $1 - $2 )) -le 2000000 ] && [ $(( $2 - $1 )) -le 2000000 ]; }
ghost() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = 48 ] && [ "$h" = 32 ] && opacity_near "$o" $ghost_opacity && { echo "$id $x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
has_ghost() { ghost >/dev/null; }
no_ghost() { ! ghost >/dev/null; }
# The placed fish: 48 × 32 and not translucent, or armed for removal (0.88).
fish() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = 48 ] && [ "$h" = 32 ] && ! opacity_near "$o" $ghost_opacity && { echo "$id $x $y $w $h $o"; return 0; }
  done < <(windows)
  return 1
}
has_fish() { fish >/dev/null; }
no_fish() { ! fish >/dev/null; }
fish_armed() { local f; f=($(fish)) && opacity_near "${f[5]}" $armed_opacity; }
# The ghost stands on the floor line (VevEru's panel bottom, the screen's) centred under x.
ghost_at() { local g; g=($(ghost)) && [ $((g[1] + g[3] / 2)) = "$1" ] && [ $((g[2] + g[4])) = 800 ]; }
# Moves the pointer there. A move warps the pointer, which the server reports as no motion, so a
# small motion follows, as a hand would make.
point_at() { xdotool mousemove "$1" "$2" mousemove_relative -- 1 0 mousemove_relative -- -1 0; }
menus_open() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge "$((windows_before + $1))" ]; }
# Right-click VevEru's middle, then Objects with the keyboard (Down past Show Fish, Nuzzle, Snuggle and
# Attach), open it, then Down as often as given from its first enabled item, and Return.
objects_item() {
  windows_before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  local p
  p=($(creature)) || fail "no VevEru"
  xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 3
  wait_until 5 menus_open 1 || fail "no context menu"
  xdotool key Down Down Down Down Down Right
  wait_until 5 menus_open 2 || fail "the Objects submenu did not open"
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
}

"$binary" --glimmet veveru > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "VevEru is not on the floor"; }

# Objects ▸ Place Little Fish…: the ghost, translucent, on his floor line.
objects_item 0
wait_until 5 has_ghost || fail "no 48 x 32 ghost at opacity 0.72 after Place Little Fish… ($(windows | tr '\n' ';'))"
echo "OK: Objects ▸ Place Little Fish… opened the ghost at opacity 0.72"

# It follows the pointer along the floor, whatever the pointer's height.
for spot in "200 300" "1000 650" "640 120"; do
  read -r x y <<< "$spot"
  point_at "$x" "$y"
  wait_until 5 ghost_at "$x" || fail "the ghost is not under x $x on the floor ($(ghost))"
done
echo "OK: the ghost follows the pointer along the floor line"

# Away from VevEru, a click on the ghost leaves the fish there.
p=($(creature))
x=$(( p[0] > 640 ? 200 : 1000 ))
point_at "$x" 400
wait_until 5 ghost_at "$x" || fail "the ghost did not come to x $x"
point_at "$x" 784
wait_until 5 ghost_at "$x" || fail "the ghost moved away from x $x"
xdotool click 1
wait_until 5 no_ghost || fail "the ghost is still there after the click"
wait_until 5 has_fish || fail "no little fish after the click ($(windows | tr '\n' ';'))"
f=($(fish))
[ $((f[1] + 24)) = "$x" ] && [ $((f[2] + 32)) = 800 ] || fail "the fish stands at ${f[1]}, ${f[2]}, not under x $x on the floor"
echo "OK: a click left the little fish where the ghost stood"

# Objects ▸ Remove One Object… (Place Little Fish… is disabled now) arms it; a click takes it away.
objects_item 0
wait_until 5 fish_armed || fail "the fish is not armed for removal ($(fish))"
f=($(fish))
point_at $((f[1] + 24)) $((f[2] + 16))
xdotool click 1
wait_until 5 no_fish || fail "the fish is still there ($(windows | tr '\n' ';'))"
echo "OK: Remove One Object… and a click on the fish removed it"
stop_app $pid "veveru" || fail "no clean stop"
SCRIPT
