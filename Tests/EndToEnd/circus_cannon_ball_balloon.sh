#!/usr/bin/env bash
# The circus cannon, the Ball and the Balloon on a virtual X display with a compositor, each in the real
# app started with `--glimmet <id>` and GLIMMETS_SHOW_UNPUBLISHED=1:
# - the cannon stands on the floor in a 104 x 80 panel in its art, its carriage behind it on the left;
#   "Rotate", the first item of its menu, turns it round: the carriage is then on the right;
# - the Ball, lifted by a drag and let go, falls, bounces off the floor at least once and comes to rest
#   on it;
# - the Balloon rises from where it is shown to the top edge of the screen and stays there.
# Loading and firing the cannon are the cannon coordinator's and are checked by its own tests.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false
}
JSON

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
export GLIMMETS_SHOW_UNPUBLISHED=1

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
launch() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 panel || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no 104 x 80 panel"; }
  log_has "$work/app.log" "unknown Glimmet|could not be made" && fail "$1 was not made"
}
palette_of() { sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) \(.*\)$/\1 \2/p' "$art/$1/species.txt"; }
colours_of() { palette_of "$1" | awk -v w="${2:-.}" '$0 ~ w { print $1 }' | paste -sd, -; }
art_pixels() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows_art() { [ "$(art_pixels "$1")" -ge "$2" ]; }
normal_windows() { normal_window_count "$pid"; }
more_windows_than() { [ "$(normal_windows)" -gt "$1" ]; }

# --- The cannon ------------------------------------------------------------------------------------
launch circus-cannon
wait_until 20 on_the_floor || fail "the cannon is not on the floor (panel $(panel))"
cannon_colours=$(colours_of circus-cannon)
wait_until 10 shows_art "$cannon_colours" 1500 || fail "the cannon's art is not on the screen ($(art_pixels "$cannon_colours") pixels)"
capture cannon
# Where its blue carriage is: "left" or "right" of the panel's middle.
carriage_colours=$(colours_of circus-cannon carriage)
carriage_side() {
  local p b
  p=($(panel)) || return 1
  b=($(python3 "$support/x11_tool.py" bounds "${p[0]}" "${p[1]}" "${p[2]}" "${p[3]}" "$carriage_colours" 2>/dev/null)) || return 1
  if [ $((b[0] + b[2] / 2)) -lt $((p[0] + p[2] / 2)) ]; then echo left; else echo right; fi
}
carriage_on() { [ "$(carriage_side)" = "$1" ]; }
wait_until 5 carriage_on left || fail "facing right, the carriage is not behind it on the left ($(carriage_side))"
echo "OK: the cannon stands on the floor in its art, facing right"
read -r cx cy cw ch < <(panel)
before=$(normal_windows)
xdotool mousemove $((cx + cw / 2)) $((cy + ch * 2 / 3)) click 3
wait_until 5 more_windows_than "$before" || fail "no context menu on the cannon"
xdotool key Down Return
wait_until 5 carriage_on right || fail "Rotate did not turn the cannon round (carriage $(carriage_side))"
on_the_floor || fail "the cannon left the floor when it turned (panel $(panel))"
wait_until 5 shows_art "$cannon_colours" 1500 || fail "the turned cannon is not in its art"
capture cannon-rotated
echo "OK: Rotate mirrors the cannon, still on the floor"
stop_app $pid circus-cannon || fail "circus-cannon: no clean stop"

# --- The Ball --------------------------------------------------------------------------------------
launch ball
wait_until 20 on_the_floor || fail "the ball is not on the floor (panel $(panel))"
ball_colours=$(colours_of ball)
wait_until 10 shows_art "$ball_colours" 1500 || fail "the ball's art is not on the screen ($(art_pixels "$ball_colours") pixels)"
capture ball
# Lifted 400 points by a drag that pauses before the release, it falls from there; its panel is
# watched from before the drag, so that no bounce, however short, goes unseen.
read -r bx by bw bh < <(panel)
x=$((bx + bw / 2)); y=$((by + bh / 2))
python3 "$support/x11_tool.py" track-moving $pid 104 80 20 > "$work/bounces" &
tracker=$!
wait_until 30 eval '[ -s "$work/bounces" ]' || fail "the ball's tracker did not start"
xdotool mousemove $x $y sleep 0.1 mousedown 1 mousemove $x $((y - 10)) sleep 0.05 mousemove $x $((y - 200)) \
  sleep 0.05 mousemove $x $((y - 400)) sleep 0.3 mouseup 1
xdotool mousemove 5 5
tracked() { ! kill -0 $tracker 2>/dev/null; }
wait_until 30 tracked || fail "the ball's tracker did not end"
# Each tracked bottom edge: lifted, down at the floor, up again well off it (a bounce), at rest on it.
# A look every few frames may just miss the touch-down itself, so "at the floor" is within 10 points.
verdict=$(awk '{ bottom = $2 + $4 }
  bottom < 500 { lifted = 1 }
  lifted && !landed && bottom >= 790 { landed = 1; next }
  landed && bottom < 760 { bounced = 1 }
  bounced && bottom == 800 { rested = 1 }
  END { print (lifted ? "lifted" : "not-lifted"), (landed ? "landed" : "not-landed"), (bounced ? "bounced" : "not-bounced"), (rested ? "rested" : "not-rested") }' "$work/bounces")
[ "$verdict" = "lifted landed bounced rested" ] || fail "the drop: $verdict: $(tr '\n' ';' < "$work/bounces")"
still_at=$(panel)
same_place() { [ "$(panel)" = "$still_at" ]; }
on_the_floor && holds_for 1000 same_place || fail "the ball did not come to rest on the floor (panel $(panel))"
capture ball-rested
echo "OK: the dropped ball bounces off the floor and rests on it"
stop_app $pid ball || fail "ball: no clean stop"

# --- The Balloon -----------------------------------------------------------------------------------
launch balloon
balloon_colours=$(colours_of balloon rubber)
wait_until 10 shows_art "$balloon_colours" 800 || fail "the balloon's art is not on the screen ($(art_pixels "$balloon_colours") pixels)"
read -r lx ly lw lh < <(panel)
at_the_top() { local p; p=($(panel)) && [ "${p[1]}" -le 2 ]; }
wait_until 30 at_the_top || fail "the balloon did not rise to the top edge (from y $ly to $(panel))"
# The first look that finds it within the edge may come before the last point of its rise.
wait_until_still 10 2000 panel || fail "the balloon did not stay at the top edge (panel $(panel))"
at_the_top || fail "the balloon left the top edge (panel $(panel))"
shows_art "$balloon_colours" 800 || fail "the settled balloon is not in its art"
capture balloon-top
echo "OK: the balloon rises to the top edge and stays there"
stop_app $pid balloon || fail "balloon: no clean stop"
SCRIPT
