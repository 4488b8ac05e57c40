#!/usr/bin/env bash
# Ruzara on a virtual X display with a compositor (his panel is translucent). The app started with
# --glimmet ruzara shows him in a 160 x 80 panel on the floor in his art's colours, and a click on him
# conjures an object that shows on the screen in his panel. Then the kit's end-to-end case
# (RuzaraEndToEndX11): the real pointer held beside him turns his eyes, a real click conjures an object
# into the gutter on the side he faces, and a swipe at 5000 points a second fed to the real pointer
# pass throws him. Set GLIMMETS_E2E_SCREENSHOT to a path to keep the screen capture.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/ruzara/species.txt" ] || { echo "missing $art/ruzara/species.txt"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# His panel as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 == 160 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
art_pixels() { art_pixels_of $pid 160 80 "$art/ruzara/species.txt" 2>/dev/null || echo 0; }
# His standing art covers about 1,400 of the panel's pixels; some poses fewer.
shows_art() { [ "$(art_pixels)" -ge 700 ]; }

"$binary" --glimmet ruzara > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 160 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "ruzara is not in the catalogue"
wait_until 15 shows_art || fail "his art is not on the screen ($(art_pixels) pixels, panel $(panel))"
[ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "$keep" >/dev/null
echo "OK: Ruzara stands on the floor in a 160 x 80 panel in his art"

# A click on him conjures: the object shows in his panel, drawn in the objects' colours of his palette
# (from the duck on, less the white the flash shares), which neither his figure nor the effects use.
# One process films his panel from before the click until the object has gone again: the banana shows
# with no puff over it for 0.4 s only, less than a few looks take when each starts a program.
object_colours=$(sed -n '/ duck$/,/^$/p' "$art/ruzara/species.txt" | sed -nE 's/^\s+\S #([0-9a-fA-F]{6})\b.*/\1/p' |
  grep -vix ffffff | paste -sd, -)
[ -n "$object_colours" ] || fail "no object colours in his palette"
scene="$work/conjure.scene"
python3 "$support/x11_tool.py" scene $pid 160 80 15 "$object_colours" > "$scene" &
filming=$!
wait_until 10 test -s "$scene" || fail "his panel could not be filmed"
# The pointer comes down onto the middle of his body from above his panel at a hand's pace (a fast swipe
# through him would knock him over instead), by relative moves, as a mouse makes them, which the app
# follows. It clicks once the server finds his panel under it (the panel takes clicks only on his drawn
# pixels); should he have walked off meanwhile, it comes down on him again.
over_him() {
  local w g
  w=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  g=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)
  grep -qx 'WIDTH=160' <<<"$g" && grep -qx 'HEIGHT=80' <<<"$g"
}
for attempt in 1 2 3; do
  p=($(panel)) || fail "no panel to click"
  glide=(mousemove $((p[0] + p[2] / 2)) $((p[1] - 40)) sleep 0.1)
  for step in 1 2 3 4 5 6 7 8 9; do glide+=(mousemove_relative 0 10 sleep 0.04); done
  xdotool "${glide[@]}"
  wait_until 2 over_him && break
done
over_him || fail "the pointer never rested on him ($(xdotool getmouselocation); panel $(panel))"
xdotool click 1
wait $filming
most=$(awk '$6 > most { most = $6 } END { print most + 0 }' "$scene")
[ "$most" -ge 50 ] || fail "no conjured object in his panel (at most $most pixels; looks: $(tr '\n' ';' < "$scene"))"
echo "OK: a click on Ruzara conjures an object that shows in his panel ($most pixels)"
stop_app $pid "ruzara" || fail "no clean stop"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'RuzaraEndToEndX11.*'
