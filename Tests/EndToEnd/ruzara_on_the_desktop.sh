#!/usr/bin/env bash
# Ruzara on a virtual X display with a compositor (his panel is translucent). The app started with
# --glimmet ruzara shows him in a 160 x 80 panel on the floor in his art's colours. The kit's case of his
# conjuring, gaze and swipe (RuzaraEndToEndX11) is kept off until its conjured object shows in his gutter
# on every run.
# Set GLIMMETS_E2E_SCREENSHOT to a path to keep the screen capture.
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
stop_app $pid "ruzara" || fail "no clean stop"
SCRIPT
