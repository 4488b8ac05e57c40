#!/usr/bin/env bash
# Vizud on a virtual X display with a compositor (his panel is translucent): the app started with
# --glimmet vizud shows him on the floor in his art and he walks off after an idle or two; "Drink"
# from his menu stops him for the drink, and once it is over his panel is at its standing size again,
# with him drawn in his art. The thermos frames and the panel fitted to them are checked by the kit
# test VizudView. His snow toss at a Zavo is checked by the kit test
# VizudSnowTossCoordinator (two hosts 200 points apart), which this script runs too.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there with -walk and -after
# before the .png.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
palette="$(cd "$(dirname "$0")/../.." && pwd)/Art/vizud/species.txt"
[ -f "$palette" ] || { echo "missing $palette"; exit 1; }
kit_tests="$(dirname "$binary")/Tests/DesktopGlimmetsKitCharactersTests"
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.activityMode": "quiet"
}
JSON
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$palette" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# Vizud's panel, as "x y width height": standing 104 x 80, a little wider and taller while he drinks.
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null |
    awk '$3 >= 104 && $3 <= 160 && $4 >= 80 && $4 <= 120 { print; found = 1; exit } END { exit !found }'
}
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge 798 ]; }
standing() { local p; p=($(panel)) && [ "${p[2]}" = 104 ] && [ "${p[3]}" = 80 ]; }
normal_windows() {
  local w n=0
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && n=$((n + 1))
  done
  echo $n
}
menus_open() { [ "$(normal_windows)" -ge "$((normal_before + $1))" ]; }
menus_closed() { [ "$(normal_windows)" -le "$normal_base" ]; }
# Right-clicks his panel once the last menu has gone and presses the keys given in the menu that opens.
menu_keys() {
  wait_until 5 menus_closed || fail "a menu stayed open"
  normal_before=$(normal_windows)
  local p
  p=($(panel)) || fail "no Vizud panel"
  xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] * 2 / 3)) click 3
  wait_until 3 menus_open 1 || fail "no context menu"
  xdotool key "$@"
}
# How many pixels of his panel on the screen have one of the colours; the screen is kept as "$keep"
# with the given suffix.
colours_of() { grep -E "^\s+\S #[0-9a-fA-F]{6} $1" "$palette" | grep -oE '#[0-9a-fA-F]{6}' | tr -d '#' | paste -sd, -; }
art_colours=$(grep -oE '^\s+\S #[0-9a-fA-F]{6}' "$palette" | grep -oE '[0-9a-fA-F]{6}$' | paste -sd, -)
thermos_colours=$(colours_of thermos)
pixels() {
  if [ -n "$keep" ]; then python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; fi
  local p c
  p=($(panel)) || { echo 0; return; }
  c=($(python3 "$support/x11_tool.py" window-count $pid "${p[2]}" "${p[3]}" "$2" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels "$1" "$2")" -ge "$3" ]; }

"$binary" --glimmet vizud > "$work/app.log" 2>&1 &
pid=$!
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vizud is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make vizud|vizud could not be made" && fail "vizud was not made"
echo "OK: Vizud stands on the floor"
wait_until 20 control_centre_up || fail "the control centre never opened"
normal_base=$(normal_windows)

# He idles for 8 to 22 s, then walks along the floor in his sprites; an idle may end in a drink and
# another idle instead (quiet mode halves that chance), so the walk may take a few idles.
read -r fx fy fw fh < <(panel)
moved() { local p; p=($(panel)) && [ "${p[0]}" != "$fx" ] && on_floor; }
wait_until 100 moved || fail "Vizud does not walk (panel $(panel))"
wait_until 5 shows walk "$art_colours" 800 || fail "Vizud's art is not on the screen ($(pixels walk "$art_colours") pixels)"
echo "OK: Vizud walks in his art"

# Drink: Lounge, Chill left, Chill right, then Drink. The thermos sheet plays in a panel fitted to it.
# Offered while he walks to an edge for a chill of his own, the drink turns straight back into that
# walk, so it is offered while he stands still, and once more should he have set off just then. The
# drink lasts 1.7 s, less than a few looks take when each starts a program on a busy machine, so one
# process films it from before the keys until his thermos has gone again.
same_place() { [ "$(panel)" = "$still_at" ]; }
standing_still() { standing && still_at=$(panel) && holds_for 600 same_place; }
drank=""
for attempt in 1 2 3; do
  wait_until 60 standing_still || fail "Vizud does not stand still for his drink (panel $(panel))"
  scene="$work/drink-$attempt.scene"
  python3 "$support/x11_tool.py" scene $pid 104-160 80-120 15 "$thermos_colours" > "$scene" &
  filming=$!
  wait_until 10 test -s "$scene" || fail "his panel could not be filmed"
  menu_keys Down Down Down Down Return
  if wait $filming; then drank=yes; break; fi
done
[ -n "$drank" ] || fail "Vizud's thermos never showed for his drink (panel $(panel); looks: $(tr '\n' ';' < "$scene"))"
# From the first look with his thermos to the first without it: the drink panel grows about his bottom
# centre, so that centre must not move, and the thermos stays on the screen for most of the drink.
read -r moved shown < <(awk '$6 > 0 && !on { on = 1; t = $1; c = ($2 * 2 + $4) " " ($3 + $5) }
  on { if ((($2 * 2 + $4) " " ($3 + $5)) != c) m = 1; e = $1 }
  END { print m + 0, e - t }' "$scene")
[ "$moved" = 0 ] || fail "Vizud moved during his drink (looks: $(tr '\n' ';' < "$scene"))"
[ "$shown" -ge 1000 ] || fail "his thermos showed for $shown ms only (looks: $(tr '\n' ';' < "$scene"))"
echo "OK: Drink holds him still for his thermos, on the screen for $shown ms"
wait_until 5 standing || fail "his panel is not back at its standing size (panel $(panel))"
wait_until 5 shows after "$art_colours" 800 || fail "his art is not on the screen after the drink ($(pixels after "$art_colours") pixels)"
no_thermos() { [ "$(pixels after "$thermos_colours")" -eq 0 ]; }
wait_until 5 no_thermos || fail "the thermos stayed on the screen ($(pixels after "$thermos_colours") pixels)"
echo "OK: after the drink his panel is 104 x 80 and he stands in his art, thermos away"
stop_app $pid "vizud" || fail "no clean stop"
SCRIPT

# The toss itself, between two hosts on a desktop of fakes.
[ -x "$kit_tests" ] || { echo "missing $kit_tests"; exit 1; }
QT_QPA_PLATFORM=offscreen GLIMMETS_RESOURCE_DIR="$(dirname "$binary")/Resources" "$kit_tests" \
  --gtest_filter='VizudSnowTossCoordinator.*' --gtest_brief=1 || { echo "FAIL: the snow-toss kit case"; exit 1; }
echo "OK: Vizud's toss begins and Zavo shows his snowball sheet about 1.8 s later"
