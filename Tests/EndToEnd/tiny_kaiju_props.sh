#!/usr/bin/env bash
# The tiny kaiju meet their desk props in the real app on a virtual X display, driven with xdotool.
# `--glimmet vodizada`: his menu's Objects ▸ Place Coffee Mug… and a click ahead of him leave a 56 × 64
# mug panel; when he goes for it (he decides once per mug, one time in three, so a mug he passes over is
# removed with Objects ▸ Remove My Objects and another put down), he walks up to it and stops, the
# mug's picture shakes on screen, and the mug stays through his mayhem, at least 3.48 s in all, and goes
# after it. `--glimmet vaziver`: Objects ▸ Place Pencil… and a click leave a 72 × 24 pencil panel,
# which is gone once Vaziver has walked up to it and bitten it.
# Usage: tiny_kaiju_props.sh <app binary> [mug|pencil]: Vodizada's mug (the default) or Vaziver's pencil;
# tiny_kaiju_pencil.sh runs the second, so that the two run side by side.
set -u
binary="$1"
part="${2:-mug}"
case "$part" in mug|pencil) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; part="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; windows; cat "$work/app.log"; exit 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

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
ghost_opacity=$(( 4294967295 * 72 / 100 ))
near_ghost() { [ "$1" != - ] && [ $(( $1 - ghost_opacity )) -le 2000000 ] && [ $(( ghost_opacity - $1 )) -le 2000000 ]; }
# The first window of the size that is not a ghost: "id x y width height"; fails when none.
prop_of() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = "$1" ] && [ "$h" = "$2" ] && ! near_ghost "$o" && { echo "$id $x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
ghost_of() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = "$1" ] && [ "$h" = "$2" ] && near_ghost "$o" && { echo "$id $x $y $w $h"; return 0; }
  done < <(windows)
  return 1
}
has_ghost() { ghost_of "$1" "$2" >/dev/null; }
no_ghost() { ! ghost_of "$1" "$2" >/dev/null; }
has_prop() { prop_of "$1" "$2" >/dev/null; }
no_prop() { ! prop_of "$1" "$2" >/dev/null; }
# The kaiju's panel, found once as the 104 x 104 window on the floor and then followed by its id
# (its actions widen it around its bottom centre): "x y width height".
find_kaiju() {
  local id x y w h o
  while read -r id x y w h o; do
    [ "$w" = 104 ] && [ "$h" = 104 ] && [ $((y + h)) = 800 ] && { kaiju=$id; return 0; }
  done < <(windows)
  return 1
}
kaiju_geometry() { eval "$(xdotool getwindowgeometry --shell "$kaiju")" && echo "$X $Y $WIDTH $HEIGHT"; }
kaiju_centre() { local k; k=($(kaiju_geometry)) && echo $(( k[0] + k[2] / 2 )); }
# Moves the pointer there. A move warps the pointer, which the server reports as no motion, so a
# small motion follows, as a hand would make.
point_at() { xdotool mousemove "$1" "$2" mousemove_relative -- 1 0 mousemove_relative -- -1 0; }
# At least that many of the app's visible windows are new since `before_ids` was taken.
menus_open() {
  local w new=0
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    [[ " $before_ids " == *" $w "* ]] || new=$((new + 1))
  done
  [ "$new" -ge "$1" ]
}
# Right-click the kaiju's middle, go down to "Objects" (the given number of items from the top: after
# "Actions" it is the second) and open it, then Down as often as given from its first enabled item, and
# Return.
objects_item() {
  before_ids=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | tr '\n' ' ')
  local k i try
  # Aimed at the window where it is as the pointer moves (he walks), once more if that still missed.
  for try in 1 2; do
    k=($(kaiju_geometry)) || fail "no kaiju"
    xdotool mousemove --window "$kaiju" $((k[2] / 2)) $((k[3] / 2)) click 3
    wait_until 5 menus_open 1 && break
    [ $try = 2 ] && fail "no context menu"
  done
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Right
  wait_until 5 menus_open 2 || fail "the Objects submenu did not open"
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  xdotool key Return
}
# Places the prop of the size with the ghost, centred at x on the floor; sets `placed` to the prop's
# window line.
place_with_ghost() {
  local x=$1 w=$2 h=$3 g
  wait_until 5 has_ghost "$w" "$h" || fail "no $w x $h ghost ($(windows | tr '\n' ';'))"
  # The ghost takes the click on itself: the pointer goes down onto it.
  point_at "$x" 400
  wait_until 5 eval 'g=($(ghost_of $w $h)) && [ $((g[1] + g[3] / 2)) = '"$x"' ]' || fail "the ghost is not under x $x"
  point_at "$x" 790
  wait_until 5 eval 'g=($(ghost_of $w $h)) && [ $((g[1] + g[3] / 2)) = '"$x"' ]' || fail "the ghost moved from x $x"
  clicked_at=$(now_ms)
  xdotool click 1
  wait_until 5 no_ghost "$w" "$h" || fail "the ghost is still there after the click"
  # Read in the same look that finds it: he may knock it over right after.
  placed=""
  wait_until 5 eval 'placed=$(prop_of '"$w $h"') && [ -n "$placed" ]' || fail "no $w x $h prop after the click ($(windows | tr '\n' ';'))"
}

if [ "$part" = mug ]; then
# ---- Vodizada and his coffee mug ----
"$binary" --glimmet vodizada > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 find_kaiju || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vodizada is not on the floor"; }

met=""
for attempt in $(seq 1 20); do
  # Objects ▸ Place Coffee Mug…, and a click 60 points beyond his side nearer the screen's middle.
  objects_item 2 0
  k=($(kaiju_geometry)) || fail "no Vodizada"
  centre=$(( k[0] + k[2] / 2 ))
  if [ "$centre" -lt 640 ]; then x=$(( k[0] + k[2] + 60 + 28 )); else x=$(( k[0] - 60 - 28 )); fi
  # The mug's far half from him (none of his frames comes there) is watched by one process from before
  # it is placed, since a program started once he stands may take longer than a shift on a busy machine.
  # Its lower 48 rows only: the control centre's bottom edge may reach into the top ones, and where the
  # mug stood must show the plain desktop again once it has gone.
  if [ "$centre" -lt "$x" ]; then half_x=$((x + 2)); else half_x=$((x - 28)); fi
  python3 "$support/x11_tool.py" digest-times "$half_x" $((800 - 48)) 26 48 40000 > "$work/mug-changes" &
  watcher=$!
  place_with_ghost "$x" 56 64
  mug=$placed
  m=($mug)
  [ $((m[2] + 64)) = 800 ] || fail "the mug does not stand on his floor line ($mug)"
  # The farther of where he stood as the mug was asked for and where he is now: under load he may
  # already have set off for it by the time the mug's place is read.
  start_gap=$(( centre - (m[1] + 28) )); start_gap=${start_gap#-}
  now_gap=$(( $(kaiju_centre) - (m[1] + 28) )); now_gap=${now_gap#-}
  [ "$now_gap" -le "$start_gap" ] || start_gap=$now_gap
  echo "OK: Objects ▸ Place Coffee Mug… and a click left a 56 x 64 mug at x ${m[1]} (attempt $attempt)"

  # Does he go for it? Then within a few seconds he stops beside it, on the side he came from: his
  # mayhem has begun. Walking past it he never stops.
  from=$(kaiju_centre)
  before=$from
  before_at=$(now_ms)
  # Still means in one place for 300 ms at least: at his 28 points a second, reads closer together
  # than that may find a walking kaiju within a point of where he was.
  stopped_by_mug() {
    local c gap still=no; c=$(kaiju_centre) || return 1
    if [ $((c - before)) -le 1 ] && [ $((before - c)) -le 1 ]; then
      [ $(( $(now_ms) - before_at )) -ge 300 ] && still=yes
    else
      before=$c; before_at=$(now_ms)
    fi
    gap=$(( c - (m[1] + 28) )); gap=${gap#-}
    [ $still = yes ] && [ "$gap" -le 96 ] && [ $(( (from - m[1] - 28) * (c - m[1] - 28) )) -gt 0 ]
  }
  if wait_until 6 stopped_by_mug; then met=yes; break; fi
  kill $watcher 2>/dev/null; wait $watcher 2>/dev/null
  echo "   he passed this mug by; its own menu's Remove Object"
  # Once he is off it, so that the click reaches the mug.
  clear_of_mug() { local k; k=($(kaiju_geometry)) && { [ $((k[0] + k[2])) -lt "${m[1]}" ] || [ "${k[0]}" -gt $((m[1] + 56)) ]; }; }
  wait_until 10 clear_of_mug || fail "Vodizada stays on the mug"
  before_ids=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | tr '\n' ' ')
  xdotool mousemove $((m[1] + 28)) $((m[2] + 40)) click 3
  wait_until 5 menus_open 1 || fail "no menu on the mug"
  xdotool key Down Return
  wait_until 5 no_prop 56 64 || fail "Remove Object left the mug"
done
[ -n "$met" ] || fail "in 20 mugs Vodizada never went for one"
met_at=$(now_ms)

# He walked up to it from the side he stood on and stands still there while its picture shifts back and
# forth (the half of it away from him, so that none of his frames is in the way).
c=$(kaiju_centre)
gap=$(( c - (m[1] + 28) )); gap=${gap#-}
[ "$gap" -lt "$start_gap" ] || fail "Vodizada did not walk up to the mug (from $start_gap to $gap points off its centre)"
[ "$gap" -le $(( 52 + 12 + 28 + 2 )) ] || fail "the mayhem began with Vodizada $gap points off the mug's centre"
[ $(( (from - m[1] - 28) * (c - m[1] - 28) )) -gt 0 ] || fail "Vodizada passed the mug's centre"
echo "OK: Vodizada walked up to the mug ($start_gap → $gap points between centres) and stopped for his mayhem"
# Its picture's changes in the first 1.8 s of the mayhem (it lasts 2 s at least), up to the mug going.
mug_shifts() {
  awk -v from="$met_at" -v to=$((met_at + 1800)) 'NR == 1 || $1 < from { next } $2 == 1 { exit } $1 <= to { n++ }
    END { print n + 0 }' "$work/mug-changes"
}
while [ $(( $(now_ms) - met_at )) -lt 1200 ]; do
  # Only a place read before the mayhem's end counts (a look may take long on a busy machine).
  now=$(kaiju_centre); [ $(( $(now_ms) - met_at )) -lt 1200 ] || break
  [ $((now - c)) -le 1 ] && [ $((c - now)) -le 1 ] || fail "Vodizada moved during his mayhem ($c → $now)"
done
wait_until 5 eval '[ "$(mug_shifts)" -ge 2 ]'
changes=$(mug_shifts)
[ "$changes" -ge 2 ] || fail "the mug's picture changed only $changes times in the first 1.8 s of the mayhem"
echo "OK: he stands still while the mug's picture shifts back and forth ($changes changes)"

wait_until 8 no_prop 56 64 || fail "the mug is still there after the mayhem"
# The watcher's last two changes are the mug's last shake back to rest and its going. The shaking ends
# 1.16 s into the 2.48 s mayhem and the mug goes only after it: it rests about 1.3 s after its last
# shake. Both times come from the one watcher, so a slow look at the windows here does not shorten it.
gone_plain() { [ "$(tail -n 1 "$work/mug-changes" | cut -d ' ' -f 2)" = 1 ]; }
wait_until 5 gone_plain || fail "the watcher never saw the mug's place plain again ($(tail -n 3 "$work/mug-changes" | tr '\n' ';'))"
kill $watcher 2>/dev/null; wait $watcher 2>/dev/null
read -r last_shake gone_at < <(tail -n 2 "$work/mug-changes" | cut -d ' ' -f 1 | tr '\n' ' ')
rested=$((gone_at - last_shake))
[ "$rested" -ge 900 ] || fail "the mug went $rested ms after its last shake, before the mayhem was over"
# From before the click that placed it, so that this can only overstate how long it stayed.
[ $((gone_at - clicked_at)) -ge 3480 ] || fail "the mug lasted only $((gone_at - clicked_at)) ms"
echo "OK: the mug stayed $((gone_at - clicked_at)) ms, rested $rested ms after its last shake, and then went"
stop_app $pid "vodizada" || fail "no clean stop"
exit 0
fi

# ---- Vaziver and his pencil ----
"$binary" --glimmet vaziver > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 find_kaiju || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vaziver is not on the floor"; }
objects_item 2 0
k=($(kaiju_geometry)) || fail "no Vaziver"
centre=$(( k[0] + k[2] / 2 ))
if [ "$centre" -lt 640 ]; then x=$(( k[0] + k[2] + 80 + 36 )); else x=$(( k[0] - 80 - 36 )); fi
place_with_ghost "$x" 72 24
p=($placed)
echo "OK: Objects ▸ Place Pencil… and a click left a 72 x 24 pencil at x ${p[1]}"
wait_until 30 no_prop 72 24 || fail "the pencil is still there ($(windows | tr '\n' ';'))"
c=$(kaiju_centre)
gap=$(( c - (p[1] + 36) )); gap=${gap#-}
[ "$gap" -le $(( 52 + 12 + 36 + 2 )) ] || fail "the pencil went with Vaziver $gap points off its centre"
echo "OK: Vaziver walked up to the pencil and bit it: its panel is gone ($gap points between centres)"
stop_app $pid "vaziver" || fail "no clean stop"
SCRIPT
