#!/usr/bin/env bash
# Abuela on a virtual X display with a compositor (her panel is translucent). The app started with
# --glimmet abuela shows her in a 104 x 80 panel on the floor in her art's colours. Then the kit's
# end-to-end case: with Grandson beside her, "Throw sandal" from her real menu sends the sandal in a
# click-through window of its own past him and back into her hand, they hug facing each other, and a
# second throw within the cooldown is refused. Set GLIMMETS_E2E_SCREENSHOT to a path to keep the
# screen capture.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/abuela/species.txt" ] || { echo "missing $art/abuela/species.txt"; exit 1; }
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

# Her panel as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
colours=$(art_colours "$art/abuela/species.txt")
art_pixels() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$colours" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
# Her standing art covers about 2,000 of the panel's pixels; some poses fewer.
shows_art() { [ "$(art_pixels)" -ge 900 ]; }

"$binary" --glimmet abuela > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "abuela is not in the catalogue"
wait_until 15 shows_art || fail "her art is not on the screen ($(art_pixels) pixels, panel $(panel))"
[ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "$keep" >/dev/null
echo "OK: Abuela stands on the floor in her art"
stop_app $pid "abuela" || fail "no clean stop"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'AbuelaSandalThrowEndToEndX11.*'
