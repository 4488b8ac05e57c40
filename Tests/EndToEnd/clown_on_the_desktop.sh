#!/usr/bin/env bash
# The Clown on a virtual X display with a compositor (his panel is translucent), in the real app started with
# --glimmet clown:
# - he stands on the floor in a 104 x 80 panel in his art's colours, none of his placeholder's, holding the
#   balloon (its red, blue and yellow rubber in his panel);
# - a click without moving lets the balloon go: its colours leave his panel and he is sad (the tear of his
#   sad pose shows), then the tear is gone again;
# - later he walks: with ground gravity on, his panel moves along the floor.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb xcompmgr python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
art="$here/../../Art/clown"
balloon_art="$here/../../Art/balloon"
[ -f "$art/species.txt" ] || { echo "missing $art/species.txt"; exit 1; }
[ -f "$balloon_art/species.txt" ] || { echo "missing $balloon_art/species.txt"; exit 1; }
source "$here/support/app_on_virtual_display.sh"
fresh_home
# Ground gravity on, so that he walks along the floor; the guide stays away.
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON
# A palette colour by its name in a species.txt.
colour() { sed -nE "s/^\s+\S #([0-9a-f]{6}) $2\$/\1/p" "$1/species.txt"; }
suit=$(colour "$art" suit),$(colour "$art" "suit shadow"),$(colour "$art" "suit light"),$(colour "$art" face)
tear=$(colour "$art" tear)
rubber=$(colour "$balloon_art" "blue rubber"),$(colour "$balloon_art" "blue rubber light"),$(colour "$balloon_art" "yellow rubber"),$(colour "$balloon_art" "yellow rubber light")
for c in "$suit" "$tear" "$rubber"; do
  case "$c" in ,*|*,|*,,*|"") echo "FAIL: a colour is missing from the art's species.txt"; exit 1 ;; esac
done

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$suit" "$tear" "$rubber" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; suit="$4"; tear="$5"; rubber="$6"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: clown: $*"; cat "$work/app.log"; exit 1; }
# The placeholder's pink body and red head.
placeholder=ff2d55,ff3b30

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

capture() {
  [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] || return 0
  python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$1.png" >/dev/null
}
# The creature's 104 x 80 panel as "x y width height" (y down).
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null |
    awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'
}
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) = 800 ]; }
# How many of the panel's pixels have one of the colours, the panel found and read at one moment.
pixels_of() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
in_his_art() { [ "$(pixels_of "$suit")" -ge 1000 ] && [ "$(pixels_of "$placeholder")" = 0 ]; }
holds_the_balloon() { [ "$(pixels_of "$rubber")" -ge 40 ]; }
balloon_gone() { [ "$(pixels_of "$rubber")" = 0 ]; }
sad() { [ "$(pixels_of "$tear")" -ge 4 ]; }

"$binary" --glimmet clown > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet|could not be made|cannot make" && fail "the clown was not made"
wait_until 20 in_his_art || fail "the art is not on the screen (art $(pixels_of "$suit"), placeholder $(pixels_of "$placeholder") pixels)"
wait_until 20 holds_the_balloon || fail "he does not hold the balloon ($(pixels_of "$rubber") rubber pixels)"
sad && fail "he is sad before the click"
capture idle
echo "OK: the clown stands on the floor in his art holding the balloon"

# The click. The sad pose lasts under two seconds, so a scene is filmed from before the click until the tear
# has shown and gone; a click the app took late on a busy machine (or one that missed a walking Clown) is
# sent again.
saddened=""
for attempt in 1 2 3; do
  python3 "$support/x11_tool.py" scene $pid 104 80 12 "$tear" > "$work/scene" 2>&1 &
  scene=$!
  wait_until 20 eval '[ -s "$work/scene" ]' || fail "the scene did not start"
  read -r px py pw ph < <(panel) || fail "no panel to click"
  xdotool mousemove $((px + 52)) $((py + 40)) click 1
  xdotool mousemove 1270 10
  if wait $scene; then saddened=yes; break; fi
  echo "no sad pose after click $attempt: $(tr '\n' ';' < "$work/scene")"
done
[ -n "$saddened" ] || fail "a click did not make him sad"
on_the_floor || fail "the click moved him off the floor (panel $(panel))"
wait_until 10 in_his_art || fail "his art is not on the screen after the sad pose"
holds_for 1000 balloon_gone || fail "the balloon is still in his hand ($(pixels_of "$rubber") rubber pixels)"
capture released
echo "OK: a click lets the balloon go and he is sad for a moment"

# A wander comes within the longest pause (9 s) with four chances in five; a generous deadline covers a
# blink or two first on a slow machine.
read -r x0 _ < <(panel) || fail "no panel"
moved() { local p; p=($(panel)) && [ "${p[0]}" != "$x0" ] && on_the_floor; }
wait_until 90 moved || fail "he never walked (panel $(panel))"
wait_until 10 in_his_art || fail "his art is not on the screen while he walks"
capture walked
echo "OK: later he walks along the floor"
stop_app $pid clown || fail "no clean stop"
SCRIPT
