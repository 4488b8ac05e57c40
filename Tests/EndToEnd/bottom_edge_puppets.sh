#!/usr/bin/env bash
# The bottom-edge puppets on a virtual X display with a compositor (their panels are translucent): each of
# Princess Ravever, Professor Scribbles, Rex Tape and Sir Ludwig, started with --glimmet <id>, shows a
# 120 x 180 panel half sunk below the screen's bottom (its bottom 50 to 62 pixels below it), drawn in its
# art and bobbing. A click on Princess Ravever plays her dazovov in a taller panel for about 3.2 s; dragged
# up and let go, she falls, lands on the floor and sinks back below it. Captain Crayon and Ghostie rest
# the same way; Captain Crayon strolls along the edge and plays his power burst in his resting panel, and
# a click on Ghostie plays its boo in a wider panel for about 3.1 s, and it too moves along the edge.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen is kept there with -<id>, -dazovov and -boo before the .png.
# Usage: bottom_edge_puppets.sh <app binary> [princess|trio|captain|ghostie]: Princess Ravever (the
# default), the three that only rest, Captain Crayon or Ghostie; bottom_edge_puppet_trio.sh,
# bottom_edge_puppet_captain.sh and bottom_edge_puppet_ghostie.sh run the other parts,
# so that the four run side by side.
set -u
binary="$1"
part="${2:-princess}"
case "$part" in princess|trio|captain|ghostie) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.activityMode": "quiet"
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; part="$6"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The puppet's panel as "x y width height" (at least 120 wide and 180 high: it grows during a gag).
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null |
    awk '$3 >= 120 && $3 <= 200 && $4 >= 180 && $4 <= 240 { print; found = 1; exit } END { exit !found }'
}
# Homed: the resting 120 x 180 panel with its bottom 50 to 62 pixels below the screen's.
homed() {
  local p; p=($(panel)) || return 1
  local below=$((p[1] + p[3] - floor))
  [ "${p[2]}" = 120 ] && [ "${p[3]}" = 180 ] && [ $below -ge 50 ] && [ $below -le 62 ]
}
taller() { local p; p=($(panel)) && [ "${p[3]}" -gt 180 ]; }
not_taller() { ! taller; }
# Standing on the floor (its bottom on the screen's bottom) or above it.
above_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -le $((floor + 2)) ]; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ] && [ $((p[1] + p[3])) -le $((floor + 2)) ]; }
# The top of the drawing on the screen: the bob lifts and lowers it, a walk along the edge does not.
art_top() {
  local p b
  p=($(panel)) || return 1
  b=($(python3 "$support/x11_tool.py" bounds "${p[0]}" "${p[1]}" "${p[2]}" $((floor - p[1])) \
    "$(art_colours "$art/$1/species.txt")" 2>/dev/null)) || return 1
  echo "${b[1]}"
}
top_moved() { local t; t=$(art_top "$1") && [ "$t" != "$2" ]; }
# How many pixels of the panel's visible part show the colours of the species' art (the screen cannot
# be read below its bottom).
art_pixels() {
  local p
  p=($(panel)) || { echo 0; return; }
  python3 "$support/x11_tool.py" count "${p[0]}" "${p[1]}" "${p[2]}" $((floor - p[1])) \
    "$(art_colours "$art/$1/species.txt")" 2>/dev/null || echo 0
}
shows_art() { [ "$(art_pixels "$1")" -ge "$2" ]; }
keep_screen() { [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
control_centre_gone() { [ "$(normal_window_count $pid)" = 0 ]; }
# Closes the control centre, which opens over the bottom of the screen and shows the species' icon.
close_control_centre() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" &&
      python3 "$support/x11_tool.py" close "$w"
  done
}

start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 homed || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no homed 120 x 180 panel (panel $(panel))"; }
  log_has "$work/app.log" "unknown Glimmet|cannot make $1|$1 could not be made" && fail "$1 was not made"
  wait_until 20 control_centre_up || fail "$1: the control centre never opened"
  close_control_centre
  wait_until 5 control_centre_gone || fail "$1: the control centre did not close"
}

# Started alone: homed in its art, its drawing bobbing.
resting_in_the_edge() {
  start $1
  wait_until 5 shows_art $1 700 || fail "$1: its art is not on the screen ($(art_pixels $1) pixels)"
  keep_screen $1
  local top; top=$(art_top $1) || fail "$1: no drawing on the screen"
  # One look takes a second or more on a busy machine, near the bob's 1.35 s period: looks that land on
  # the same phase see the same top, so the looks go on long enough for their phase to drift round.
  wait_until 20 top_moved $1 "$top" || fail "$1: the puppet does not bob (its top stays at $top)"
  homed || fail "$1: the bob moved the panel (panel $(panel))"
  echo "OK: $1 rests half sunk below the screen's bottom in its art, bobbing"
}

# The last window recorder started has ended.
recorded() { ! kill -0 $recorder 2>/dev/null; }

if [ "$part" = princess ]; then
resting_in_the_edge princess-dazovov

# A click on her visible part plays the dazovov in a taller panel for about 3.2 s. Her windows are
# recorded with the time of each change while it plays, so slow polls cannot stretch or shorten it.
p=($(panel))
python3 "$support/x11_tool.py" watch $pid 8 | while read -r line; do echo "$(now_ms) $line"; done > "$work/dazovov" &
recorder=$!
recording() { [ -s "$work/dazovov" ]; }
wait_until 30 recording || fail "the window recorder did not start"
xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 1
# The screen while it plays, for a look (the recording decides).
wait_until 3 taller && keep_screen dazovov
wait_until 12 recorded || fail "the window recorder did not end"
# The first change to a taller panel, and the first one back to 180 after it.
lasted=$(awk '$5 > 180 && !start { start = $1 } start && $5 == 180 { print $1 - start; exit }' "$work/dazovov")
[ -n "$lasted" ] || fail "the click did not grow her panel, or it did not shrink back: $(cat "$work/dazovov")"
[ "$lasted" -ge 2700 ] && [ "$lasted" -le 3800 ] || fail "the dazovov lasted $lasted ms, not about 3200"
wait_until 3 homed || fail "she is not back in the edge after the dazovov (panel $(panel))"
echo "OK: a click plays her dazovov in a taller panel for $lasted ms"

# Dragged 300 pixels up and let go: she falls, lands on the floor and sinks back below it, recorded as
# it happens (the fall takes a fraction of a second).
p=($(panel))
x=$((p[0] + p[2] / 2)); y=$((p[1] + p[3] / 2))
python3 "$support/x11_tool.py" watch $pid 6 > "$work/throw" &
recorder=$!
wait_until 30 eval '[ -s "$work/throw" ]' || fail "the window recorder did not start"
xdotool mousemove $x $y sleep 0.1 mousedown 1 mousemove $x $((y - 10)) sleep 0.05 mousemove $x $((y - 100)) \
  sleep 0.05 mousemove $x $((y - 200)) sleep 0.05 mousemove $x $((y - 300)) sleep 0.2 mouseup 1
wait_until 12 recorded || fail "the window recorder did not end"
# Each recorded bottom edge: lifted well above the floor, then standing on it, then back in the edge.
verdict=$(awk -v floor=$floor '{ bottom = $2 + $4 }
  bottom < floor - 100 { lifted = 1 }
  lifted && bottom >= floor - 2 && bottom <= floor + 2 { landed = 1 }
  landed && bottom >= floor + 50 && bottom <= floor + 62 { sank = 1 }
  END { print (lifted ? "lifted" : "not-lifted"), (landed ? "landed" : "not-landed"), (sank ? "sank" : "not-sunk") }' "$work/throw")
[ "$verdict" = "lifted landed sank" ] || fail "the throw: $verdict: $(cat "$work/throw")"
wait_until 5 homed || fail "she did not sink back into the edge (panel $(panel))"
holds_for 1500 homed || fail "she left the edge again (panel $(panel))"
echo "OK: thrown, she lands on the floor and sinks back below it"
stop_app $pid princess-dazovov || fail "princess-dazovov: no clean stop"
exit 0
fi

if [ "$part" = trio ]; then
for id in professor-scribbles rex-tape sir-ludwig; do
  resting_in_the_edge $id
  stop_app $pid $id || fail "$id: no clean stop"
done
exit 0
fi

strolled() { local p; p=($(panel)) && [ "${p[0]}" != "$x0" ] && homed; }

if [ "$part" = captain ]; then
# Captain Crayon strolls along the edge; a click plays his power burst inside his resting panel: the
# picture changes frame by frame (watched by one process from before the click) and the panel keeps its size.
resting_in_the_edge captain-crayon
read -r x0 _ < <(panel)
wait_until 40 strolled || fail "captain-crayon: he does not stroll along the edge (panel $(panel))"
echo "OK: captain-crayon strolls sideways along the edge"
p=($(panel))
python3 "$support/x11_tool.py" watch-times $pid 4 > "$work/burst-panel" &
recorder=$!
python3 "$support/x11_tool.py" digest-times "${p[0]}" "${p[1]}" "${p[2]}" $((floor - p[1])) 2500 > "$work/burst" &
pictures=$!
started() { [ -s "$work/burst" ] && [ -s "$work/burst-panel" ]; }
wait_until 30 started || fail "captain-crayon: the recorders did not start"
xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 1
ended() { ! kill -0 $pictures 2>/dev/null && ! kill -0 $recorder 2>/dev/null; }
wait_until 20 ended || fail "captain-crayon: the recorders did not end"
changes=$(($(wc -l < "$work/burst") - 1))
# The burst's six frames come within 0.4 s; the bob alone changes the picture only every few frames.
[ "$changes" -ge 4 ] || fail "captain-crayon: a click changed his picture $changes times, not a power burst's"
sizes=$(awk '{ line = $0; gsub(";", " ", line); n = split(line, f, " ")
  for (i = 2; i + 3 <= n; i += 4) if (f[i + 2] != 120 || f[i + 3] != 180) print f[i + 2] "x" f[i + 3] }' "$work/burst-panel")
[ -z "$sizes" ] || fail "captain-crayon: his panel changed size during the burst ($sizes)"
echo "OK: a click plays Captain Crayon's power burst in his resting 120 x 180 panel ($changes picture changes)"
stop_app $pid captain-crayon || fail "captain-crayon: no clean stop"
exit 0
fi

# Ghostie: a click plays the boo in a wider panel for about 3.1 s, timed where each change is seen.
resting_in_the_edge ghostie
p=($(panel))
python3 "$support/x11_tool.py" watch-times $pid 8 > "$work/boo" &
recorder=$!
wait_until 30 eval '[ -s "$work/boo" ]' || fail "ghostie: the window recorder did not start"
xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) click 1
wider() { local p; p=($(panel)) && [ "${p[2]}" -gt 120 ]; }
wait_until 3 wider && keep_screen boo
wait_until 15 recorded || fail "ghostie: the window recorder did not end"
lasted=$(awk '{ line = $0; gsub(";", " ", line); n = split(line, f, " ")
  for (i = 2; i + 3 <= n; i += 4) if (f[i + 3] == 180) {
    if (f[i + 2] > 120 && !start) start = f[1]
    else if (start && f[i + 2] == 120) { print f[1] - start; exit }
  } }' "$work/boo")
[ -n "$lasted" ] || fail "ghostie: the click did not widen the panel, or it did not shrink back: $(cat "$work/boo")"
[ "$lasted" -ge 2600 ] && [ "$lasted" -le 3700 ] || fail "ghostie: the boo lasted $lasted ms, not about 3100"
wait_until 3 homed || fail "ghostie: not back in the edge after the boo (panel $(panel))"
echo "OK: a click plays Ghostie's boo in a wider panel for $lasted ms"
read -r x0 _ < <(panel)
wait_until 40 strolled || fail "ghostie: it does not move sideways along the edge (panel $(panel))"
echo "OK: ghostie moves sideways along the edge"
stop_app $pid ghostie || fail "ghostie: no clean stop"
SCRIPT
