#!/usr/bin/env bash
# The penguins' joyrides on a virtual X display. Vuzi's "Joyride", chosen from his menu with xdotool,
# sends him off the nearer screen side; his panel goes, a 156 x 96 kart window crosses the screen on the
# floor line, and he stands again 48 points inside the side he left by. Zeviriz's does the same with a
# 180 x 126 plane window 36 points under the top of the screen.
# Usage: penguin_joyrides.sh <app binary> [vuzi|zeviriz]: Vuzi's ride (the default) or Zeviriz's, each in
# a launch of its own; penguin_zeviriz_joyride.sh runs the second, so that the two run side by side.
set -u
binary="$1"
part="${2:-vuzi}"
case "$part" in vuzi|zeviriz) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.windowInteractionsEnabled": false,
  "desktopglimmets.settings.pack.silly-penguins.automaticJoyridesEnabled": false
}
JSON

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; part="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: joyride: $*"; cat "$work/app.log"; exit 1; }
# The app's visible windows other than the control centre: "x y width height" (y down).
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
sized() { windows | awk -v w="$1" -v h="$2" '$3 == w && $4 == h { print $1, $2; found = 1 } END { exit !found }'; }
penguin() { sized 104 80; }
on_floor() { local p; p=($(penguin)) && [ $((p[1] + 80)) -eq 800 ]; }
gone() { ! penguin >/dev/null; }
menus_open() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -gt "$before" ]; }

ride() {
  local species=$1 vw=$2 vh=$3 vy=$4 downs=$5
  "$binary" --glimmet "$species" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no $species on the floor"; }
  local p side inside
  p=($(penguin))
  # The nearer side (a tie goes left) and where the penguin stands again.
  if [ $((p[0])) -le $((1280 - p[0] - 104)) ]; then side=left; inside=48; else side=right; inside=$((1280 - 104 - 48)); fi
  before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  xdotool mousemove $((p[0] + 52)) $((p[1] + 50)) click 3
  wait_until 5 menus_open || fail "no context menu on $species"
  # "Joyride": after the window-peek "Attach" submenu in Vuzi's menu, first in Zeviriz's.
  for ((i = 0; i < downs; i++)); do xdotool key Down; done
  xdotool key Return
  wait_until 40 gone || fail "$species never left the screen ($(windows | tr '\n' ';'))"
  echo "OK: $species left by the $side side"
  vehicle() { sized "$vw" "$vh"; }
  wait_until 10 vehicle || fail "no $vw x $vh window crossed ($(windows | tr '\n' ';'))"
  local a b
  a=($(vehicle))
  [ "${a[1]}" -eq "$vy" ] || fail "the $vw x $vh window is at y ${a[1]}, not $vy"
  moved() { local v; v=($(vehicle)) && [ "${v[0]}" != "${a[0]}" ]; }
  wait_until 5 moved || fail "the $vw x $vh window does not move"
  b=($(vehicle))
  if [ $side = left ]; then [ "${b[0]}" -gt "${a[0]}" ] || fail "it does not fly left to right"; fi
  if [ $side = right ]; then [ "${b[0]}" -lt "${a[0]}" ] || fail "it does not fly right to left"; fi
  echo "OK: a $vw x $vh window crosses the screen from the $side at y $vy"
  back() { local q; q=($(penguin)) && [ "${q[0]}" -eq "$inside" ] && on_floor; }
  wait_until 20 back || fail "$species is not back 48 points inside the $side side ($(windows | tr '\n' ';'))"
  vehicle >/dev/null && fail "the $vw x $vh window is still shown"
  echo "OK: $species stands again 48 points inside the $side side"
  stop_app $pid "$species" || fail "no clean stop"
}

case "$part" in
  vuzi) ride vuzi 156 96 $((800 - 96)) 2 ;;
  zeviriz) ride zeviriz 180 126 36 1 ;;
esac
SCRIPT
